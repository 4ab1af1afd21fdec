#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>

namespace vorn {

/// Refuses the answer that brought a count which its holding cannot take, as a broken answer is refused.
void RefuseCountBeyondWidth(std::string_view holding, int64_t held, int64_t amount);

/// Adds what a grant or an answer brings to one of the player's holdings: a stock, a currency, a collection's count or
/// an event's tally. The server keeps each within its width, so a sum beyond that can only come of a garbled answer,
/// which is refused; the holding keeps its value. Returns whether the count was added.
template <std::integral Whole>
bool AddToHolding(Whole& holding, int64_t amount, std::string_view name = "a count") {
  Whole sum{};
  if (__builtin_add_overflow(holding, amount, &sum)) {
    RefuseCountBeyondWidth(name, holding, amount);
    return false;
  }
  holding = sum;
  return true;
}

/// The same for a holding that is kept obscured or capped, and written whole.
template <typename Holding>
  requires requires(const Holding& holding) {
    { holding.Value() } -> std::integral;
  }
bool AddToHolding(Holding& holding, int64_t amount, std::string_view name = "a count") {
  auto value = holding.Value();
  if (!AddToHolding(value, amount, name)) return false;
  holding = value;
  return true;
}

}  // namespace vorn
