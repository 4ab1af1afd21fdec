#include "engine/scene/clock.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace vorn {
namespace {

// After a stall, animations go on from where they were while countdowns keep real time.
constexpr double kLongestScaledFrame = 1.0 / 3;

std::optional<double> virtualUtcAtStart;

}  // namespace

double Clock::UtcNow() {
  if (virtualUtcAtStart) return *virtualUtcAtStart + realTime;
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void Clock::SetUtcNow(double utc) { virtualUtcAtStart = utc - realTime; }

void Clock::Advance(double seconds) {
  const double scaled = std::min(seconds, kLongestScaledFrame) * timeScale;
  unscaledDelta = static_cast<float>(seconds);
  delta = static_cast<float>(scaled);
  realTime += seconds;
  time += scaled;
  ++frameCount;
}

}  // namespace vorn
