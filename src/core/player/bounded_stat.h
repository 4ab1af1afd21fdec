#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorn {

/// A pet's stat as the screens show it: within a float's range, however far the counts that grew it lie. A growth
/// beyond the range gives the range's end, and times a nil base gives nil rather than NaN.
inline float BoundedStat(float value) {
  if (std::isnan(value)) return 0;
  return std::clamp(value, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
}

}  // namespace vorn
