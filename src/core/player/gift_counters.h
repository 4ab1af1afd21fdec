#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/enums.h"
#include "core/holdings.h"

namespace vorn {

/// Whether the bag's answer carries a counter. One that it carries it sets, to 0 when the answer lacks its key; one
/// that it lacks it leaves alone.
enum class Bag { Carries, Lacks };

/// A gift kind that raises one of the player's counters by its whole count. A kind may raise several.
struct GiftCounter {
  std::string_view kind;
  HeldInt* counter;
  Bag bag;
  /// The top bar's reading of the counter, refreshed when a gift has raised it.
  std::optional<Enums::InfoUserView> view;
  /// A currency is added through its own adder, which reports what was earned; any other counter takes the count
  /// straight.
  void (*asCurrency)(HoldingCount quantity, const std::string& position) = nullptr;
};

/// Every gift kind that raises a counter of the player's record: the one table that gifts and the bag's answer read.
std::span<const GiftCounter> GiftCounters();

}  // namespace vorn
