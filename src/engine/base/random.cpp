/*
 * Turns one 64-bit counter into ints and floats; each Range here advances it by exactly one step.
 */
#include "engine/base/random.h"

#include <random>

namespace vorn {

Random& Random::Global() {
  static Random instance(std::random_device{}());
  return instance;
}

int Random::Range(int min, int max) {
  // Drawn before the empty check, so Range(5, 5) moves the sequence on as any other call does.
  const uint64_t bits = NextBits();
  if (max <= min) return min;
  const auto span = static_cast<uint64_t>(int64_t{max} - min);
  return static_cast<int>(min + static_cast<int64_t>(bits % span));
}

float Random::Range(float min, float max) {
  // 24 bits fit a float exactly, so the highest draw gives exactly 1.
  constexpr uint64_t kSteps = (1 << 24) - 1;
  return min + (max - min) * (static_cast<float>(NextBits() & kSteps) / kSteps);
}

// SplitMix64: the standard distributions differ between libraries, and a battle's log must not.
uint64_t Random::NextBits() {
  uint64_t bits = state += 0x9e3779b97f4a7c15;
  bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
  bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
  return bits ^ (bits >> 31);
}

}  // namespace vorn
