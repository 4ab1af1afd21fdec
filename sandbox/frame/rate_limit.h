#pragma once

#include <chrono>
#include <map>
#include <string>

namespace vorn::sandbox {

/// How often something may happen for each of its keys (a player, a machine): `atOnce` times in a row, and then once
/// every `every`, as each earlier one is that long past. Kept in memory and by the system's clock, which a test's clock
/// does not stop: a flood is bounded in real time.
class RateLimit {
 public:
  using Clock = std::chrono::steady_clock;

  RateLimit(int atOnce, Clock::duration every);

  /// Whether one more may happen now for the key, which then counts.
  bool Take(const std::string& key);

 private:
  const int atOnce_;
  const Clock::duration every_;
  /// When each key that has taken lately will have all its room again; a key that is absent has it now.
  std::map<std::string, Clock::time_point> fullAgainAt_;
};

}  // namespace vorn::sandbox
