#pragma once

#include <cstdint>

namespace vorn {

/// A source of uniform random numbers. The same seed gives the same numbers on every machine.
class Random {
 public:
  explicit Random(uint64_t seed = 0) : state(seed) {}
  virtual ~Random() = default;

  /// The source that screens draw from. A battle has its own.
  static Random& Global();

  void Seed(uint64_t seed) { state = seed; }

  /// From `min` up to but not including `max`; `min` when the range is empty.
  virtual int Range(int min, int max);
  /// From `min` to `max`, both included.
  virtual float Range(float min, float max);

  uint64_t NextBits();

 private:
  uint64_t state;
};

}  // namespace vorn
