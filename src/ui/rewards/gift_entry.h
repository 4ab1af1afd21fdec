#pragma once

#include <string>
#include <string_view>

#include "core/holdings.h"
#include "core/json.h"
#include "engine/base/shared.h"

namespace vorn {

struct ItemData;

/// A single-item entry taken apart into what the item widgets are given.
struct GiftEntry {
  explicit GiftEntry(const JsonMap& entry);

  /// Pieces of a grade and an element, whose value is a record with "type", "branch" and "quantity".
  static bool IsGradedPiece(std::string_view kind);
  /// Pieces that are counted by element, and that look and are named alike for all of them.
  static bool IsSuperPiece(std::string_view kind);
  /// The number that is the first key of an id-keyed value; 0 when it is none.
  static int IdOf(const JsonMap& value);

  std::string Kind;
  /// The kind's row of the item table; empty for an unknown kind.
  Shared<ItemData> Row;
  /// `{id: count}` or a record; absent for a kind that is a plain count.
  JsonMap Value;
  /// What the entry adds to its holding and what its card shows; nothing for a pet.
  HoldingCount Count;
};

}  // namespace vorn
