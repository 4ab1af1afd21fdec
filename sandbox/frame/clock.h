#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace vorn::sandbox {

inline constexpr int kMinute = 60;
inline constexpr int kHour = 60 * kMinute;
inline constexpr int kDay = 24 * kHour;
inline constexpr int kWeek = 7 * kDay;

/// Server time in seconds since 1970. Always ask this clock, never the system's: tests drive it.
int64_t Now();
double PreciseNow();
/// The number of the current day since 1970; days end at midnight UTC.
int Today();
/// The number of the current week; weeks begin on Monday.
int ThisWeek();
int64_t EndOfToday();
int64_t EndOfThisWeek();
/// The number of the current calendar month since 1970, and the server time at which it ends.
int ThisMonth();
int64_t EndOfThisMonth();

/// While one lives, the day, the week and the month, and their ends, are those of an earlier time: what an act of then
/// counts is counted in its periods, though it is told only now.
class PeriodsOf {
 public:
  explicit PeriodsOf(int64_t time);
  PeriodsOf(const PeriodsOf&) = delete;
  ~PeriodsOf();

 private:
  std::optional<int64_t> outer_;
};

/// Runs the action later, as a command of its own, in the zone of the command that sets it (`TransactInZone`,
/// frame/zone.h). Timers do not survive a restart.
void After(double seconds, std::function<void()> action);
/// The same, but set even if the current command is refused: for a timer that waits on state that a refusal does not
/// undo.
void AfterEvenIfRefused(double seconds, std::function<void()> action);

// For the server.

/// Stops the clock at the time, until it is set again.
void SetClock(double time);
/// Sets the clock to the time and lets it run on from there, as fast as the system's.
void StartClockAt(double time);
void RunDueTimers();

}  // namespace vorn::sandbox
