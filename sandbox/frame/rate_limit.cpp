/*
 * Each take moves its key's one stored time on by a step, and is refused if that would lie too far
 * ahead.
 */
#include "sandbox/frame/rate_limit.h"

#include <algorithm>

namespace vorn::sandbox {

RateLimit::RateLimit(int atOnce, Clock::duration every) : atOnce_(atOnce), every_(every) {}

bool RateLimit::Take(const std::string& key) {
  const Clock::time_point now = Clock::now();
  std::erase_if(fullAgainAt_, [&](const auto& entry) { return entry.second <= now; });
  const auto known = fullAgainAt_.find(key);
  const Clock::time_point full = std::max(known == fullAgainAt_.end() ? now : known->second, now) + every_;
  // With 3 at once and 10 seconds each, three immediate takes reach 30 seconds; a fourth would
  // reach 40, and leaves the time unmoved.
  if (full - now > atOnce_ * every_) return false;
  fullAgainAt_[key] = full;
  return true;
}

}  // namespace vorn::sandbox
