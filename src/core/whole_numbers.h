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

// Shorthands of the saturating arithmetic for a place that holds its numbers as plain ints; each operand may be
// plain or clamped. Anything longer is written with `Clamped` itself.

/// The sum as an int: exact within its range, and stopping at its ends beyond them.
template <WholeOperand First, WholeOperand Second>
constexpr int SaturatedSum(const First& first, const Second& second) {
  return static_cast<int>(ClampedLong(first) + second);
}

/// The difference as an int: exact within its range, and stopping at its ends beyond them.
template <WholeOperand First, WholeOperand Second>
constexpr int IntDifference(const First& first, const Second& second) {
  return static_cast<int>(ClampedLong(first) - second);
}

/// Whether a number from outside, counted from 1, names one of `count` places: its place is then `number - 1`.
inline bool IsCountedFromOneWithin(int number, size_t count) {
  return number >= 1 && static_cast<size_t>(number) <= count;
}

}  // namespace vorn
