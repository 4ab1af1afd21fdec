#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace vorn {

/// Drops the fraction. Unlike a cast it is defined for every value: one out of range saturates and NaN gives 0.
template <typename Integer>
Integer ToWhole(double value) {
  using Limits = std::numeric_limits<Integer>;
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  return static_cast<Integer>(value);
}

inline int TruncToInt(double value) { return ToWhole<int>(value); }
inline int FloorToInt(double value) { return ToWhole<int>(std::floor(value)); }

/// A sum that stops at the ends of the range rather than wrapping.
inline int SaturatedSum(int first, int64_t second) { return ToWhole<int>(first + static_cast<double>(second)); }

/// A difference that stops at the ends of the range rather than wrapping, and is exact within it.
inline int64_t SaturatedDifference(int64_t first, int64_t second) {
  using Limits = std::numeric_limits<int64_t>;
  return static_cast<int64_t>(std::clamp<__int128>(__int128{first} - second, Limits::min(), Limits::max()));
}

/// The difference as an int: exact within its range, and stopping at its ends beyond them.
inline int IntDifference(int64_t first, int64_t second) {
  return ToWhole<int>(static_cast<double>(SaturatedDifference(first, second)));
}

/// Whether a number from outside, counted from 1, names one of `count` places: its place is then `number - 1`.
inline bool IsCountedFromOneWithin(int number, size_t count) {
  return number >= 1 && static_cast<size_t>(number) <= count;
}

/// The opposite of a number from outside, which may be the least of its type: that one, which has no opposite, gives
/// the greatest.
template <typename Integer>
Integer Negated(Integer value) {
  using Limits = std::numeric_limits<Integer>;
  return value == Limits::min() ? Limits::max() : -value;
}

}  // namespace vorn
