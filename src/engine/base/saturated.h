#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

namespace vorn {

// The saturating step from one width to another: every range-safe sum, difference and product is worked out wide and
// brought back by these, so that one that goes beyond its width stops at the nearest end rather than wrapping.

/// A whole number within 128 bits, in `Target`: exact within its range and the nearest end beyond it.
template <std::integral Target>
constexpr Target FromWide(__int128 wide) {
  using Limits = std::numeric_limits<Target>;
  if (wide > static_cast<__int128>(Limits::max())) return Limits::max();
  if (wide < static_cast<__int128>(Limits::min())) return Limits::min();
  return static_cast<Target>(wide);
}

/// The value in `Target`: exact within its range, the nearest end beyond it, and 0 for NaN. Unlike a cast it is defined
/// for every value.
template <typename Target, typename Source>
  requires(std::is_arithmetic_v<Target> && std::is_arithmetic_v<Source>)
constexpr Target SaturatedCast(Source value) {
  using Limits = std::numeric_limits<Target>;
  if constexpr (std::same_as<Target, bool>) {
    return value != 0;
  } else if constexpr (std::is_floating_point_v<Target>) {
    return static_cast<Target>(value);
  } else if constexpr (std::is_floating_point_v<Source>) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<Source>(Limits::max())) return Limits::max();
    if (value <= static_cast<Source>(Limits::min())) return Limits::min();
    return static_cast<Target>(value);
  } else {
    return FromWide<Target>(value);
  }
}

}  // namespace vorn
