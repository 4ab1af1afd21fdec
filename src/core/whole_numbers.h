#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "core/clamped.h"

namespace vorn {

/// Drops the fraction. Unlike a cast it is defined for every value: one out of range saturates and NaN gives 0.
template <typename Integer>
Integer ToWhole(double value) {
  return SaturatedCast<Integer>(value);
}

inline int TruncToInt(double value) { return ToWhole<int>(value); }

/// The number of a container's items as an int, which is what the screens and the rules count in; a count beyond an
/// int stops at its end.
template <typename Container>
int IntCount(const Container& items) {
  return SaturatedCast<int>(std::ssize(items));
}
inline int FloorToInt(double value) { return ToWhole<int>(std::floor(value)); }

// The sums and differences of plain numbers that may have come from outside, for a place that holds them plain.

inline int SaturatedSum(int first, int64_t second) { return static_cast<int>(ClampedInt(first) + second); }

inline int64_t SaturatedDifference(int64_t first, int64_t second) { return ClampedLong(first) - second; }

/// The difference as an int: exact within its range, and stopping at its ends beyond them.
inline int IntDifference(int64_t first, int64_t second) { return static_cast<int>(ClampedLong(first) - second); }

/// Whether a number from outside, counted from 1, names one of `count` places: its place is then `number - 1`.
inline bool IsCountedFromOneWithin(int number, size_t count) {
  return number >= 1 && static_cast<size_t>(number) <= count;
}

}  // namespace vorn
