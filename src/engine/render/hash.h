#pragma once

#include <cstddef>
#include <functional>

namespace vorn {

/// Mixes values into one hash that is good enough to stand for them as a cache key.
template <typename... Values>
size_t HashOf(const Values&... values) {
  size_t hash = 0;
  const auto mix = [&hash](size_t value) {
    hash = (hash + value + 1) * 0x9E3779B97F4A7C15ULL;
    hash ^= hash >> 29;
  };
  (mix(std::hash<Values>()(values)), ...);
  return hash;
}

}  // namespace vorn
