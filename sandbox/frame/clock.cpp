/*
 * Gives the sandbox its time, stopped or running at an offset from the system's, and derives days,
 * weeks and months from it. Timers wait in one map by due time until RunDueTimers runs each in the
 * zone that set it. PeriodsOf shifts only the periods, not Now() or the timers.
 */
#include "sandbox/frame/clock.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/frame/store.h"
#include "sandbox/frame/zone.h"

namespace vorn::sandbox {
namespace {

/// 1 January 1970 was a Thursday.
constexpr int kFirstDaySinceMonday = 3;
constexpr int kDaysPerWeek = 7;

std::optional<double> stoppedAt;
/// The time whose periods are reckoned with, while a PeriodsOf lives.
std::optional<int64_t> periodsAt;
/// How far the running clock is ahead of the system's.
double ahead = 0;

double systemNow() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

/// Each runs in the zone of the command that set it.
struct Timer {
  std::string zone;
  std::function<void()> action;
};

// Timers due at the same moment keep the order in which they were added.
std::multimap<double, Timer> timers;

}  // namespace

double PreciseNow() {
  if (stoppedAt) return *stoppedAt;
  return systemNow() + ahead;
}

int64_t Now() { return static_cast<int64_t>(PreciseNow()); }
int Today() { return static_cast<int>(periodsAt.value_or(Now()) / kDay); }
// Day 3, a Sunday, gives 6 / 7 = week 0, and day 4, a Monday, gives 7 / 7 = week 1.
int ThisWeek() { return (Today() + kFirstDaySinceMonday) / kDaysPerWeek; }
// Widened before the product, which no longer fits an int from day 24856 on.
int64_t EndOfToday() { return int64_t{Today() + 1} * kDay; }
int64_t EndOfThisWeek() { return int64_t{ThisWeek() + 1} * kWeek - kFirstDaySinceMonday * kDay; }

int ThisMonth() {
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{Today()}}};
  return (static_cast<int>(date.year()) - 1970) * 12 + static_cast<int>(static_cast<unsigned>(date.month())) - 1;
}

int64_t EndOfThisMonth() {
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{Today()}}};
  // Counts from the first of the month, since a month added to 31 January would name a day that
  // does not exist.
  const std::chrono::sys_days next{(date.year() / date.month() / 1) + std::chrono::months{1}};
  return int64_t{next.time_since_epoch().count()} * kDay;
}

// Keeps the time set before, so that these can nest; they must end in the reverse order.
PeriodsOf::PeriodsOf(int64_t time) : outer_(periodsAt) { periodsAt = time; }
PeriodsOf::~PeriodsOf() { periodsAt = outer_; }

void After(double seconds, std::function<void()> action) {
  // Due time and zone are taken now, at the call, while the timer itself is added only once the
  // command commits.
  AfterCommit(
      [due = PreciseNow() + seconds, timer = Timer{ZoneUnderWay(), std::move(action)}] { timers.emplace(due, timer); });
}

void AfterEvenIfRefused(double seconds, std::function<void()> action) {
  AfterCommand(
      [due = PreciseNow() + seconds, timer = Timer{ZoneUnderWay(), std::move(action)}] { timers.emplace(due, timer); });
}

void SetClock(double time) { stoppedAt = time; }

void StartClockAt(double time) {
  stoppedAt.reset();
  ahead = time - systemNow();
}

void RunDueTimers() {
  std::vector<Timer> due;
  const auto firstNotDue = timers.upper_bound(PreciseNow());
  // Takes all due timers out before running one, so a timer that an action sets, even for 0
  // seconds, waits for the next call.
  for (auto timer = timers.begin(); timer != firstNotDue; timer = timers.erase(timer)) due.push_back(timer->second);
  for (const Timer& timer : due) TransactInZoneOrLog("timer", timer.zone, timer.action);
}

}  // namespace vorn::sandbox
