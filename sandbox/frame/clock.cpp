#include "sandbox/frame/clock.h"

#include <chrono>
#include <map>
#include <optional>
#include <vector>

#include "sandbox/frame/store.h"

namespace vorn::sandbox {
namespace {

/// 1 January 1970 was a Thursday.
constexpr int kFirstDaySinceMonday = 3;
constexpr int kDaysPerWeek = 7;

std::optional<double> stoppedAt;
std::multimap<double, std::function<void()>> timers;

}  // namespace

double PreciseNow() {
  if (stoppedAt) return *stoppedAt;
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int64_t Now() { return static_cast<int64_t>(PreciseNow()); }
int Today() { return static_cast<int>(Now() / kDay); }
int ThisWeek() { return (Today() + kFirstDaySinceMonday) / kDaysPerWeek; }
int64_t EndOfToday() { return int64_t{Today() + 1} * kDay; }
int64_t EndOfThisWeek() { return int64_t{ThisWeek() + 1} * kWeek - kFirstDaySinceMonday * kDay; }

void After(double seconds, std::function<void()> action) {
  AfterCommit([due = PreciseNow() + seconds, action = std::move(action)] { timers.emplace(due, action); });
}

void SetClock(double time) { stoppedAt = time; }

void RunDueTimers() {
  std::vector<std::function<void()>> due;
  const auto firstNotDue = timers.upper_bound(PreciseNow());
  for (auto timer = timers.begin(); timer != firstNotDue; timer = timers.erase(timer)) due.push_back(timer->second);
  for (const auto& action : due) TransactOrLog("timer", action);
}

}  // namespace vorn::sandbox
