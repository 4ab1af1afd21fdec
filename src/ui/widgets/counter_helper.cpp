/*
 * A routine adds one to CounterValue each second and calls tick, which reports the time and then
 * stops or wraps at the target. GoToMaximize adds the seconds missed since lastMinimize and goes
 * through the same tick, so both paths end alike.
 */
#include "ui/widgets/counter_helper.h"

#include "core/whole_numbers.h"
#include "engine/base/log.h"
#include "engine/scene/clock.h"

namespace vorn {

REGISTER_COMPONENT(CounterHelper)

void CounterHelper::AddEventListeners(const Action<int>& tick, const Action<int>& reset) {
  HandleTimeTick += tick;
  HandleTimeReset += reset;
}

void CounterHelper::StartTimer(bool countUp, int start, int goal, bool loop, bool justFinal) {
  increase = countUp;
  CounterValue = start;
  target = goal;
  isLoop = loop;
  justReceiveFinal = justFinal;
  lastMinimize = Clock::UtcNow();
  // Stops the earlier count first, or two routines would add to the same counter.
  enumerator.Stop();
  enumerator = StartRoutine(count());
}

Routine CounterHelper::count() {
  while (true) {
    co_await Seconds(1);
    ++CounterValue;
    tick();
  }
}

void CounterHelper::tick() {
  lastMinimize = Clock::UtcNow();
  // With a target of 10 and a counter of 12, counting up reports 10 and counting down reports 0.
  HandleTimeTick(increase ? std::min(CounterValue, target) : std::max(target - CounterValue, 0));
  if (CounterValue < target) return;
  if (!isLoop) return enumerator.Stop();
  // With a target of 10, 25 wraps to 15 and then 5. A target of 0 would never bring the counter
  // down, hence the first test.
  while (target > 0 && CounterValue > target) {
    CounterValue -= target;
    if (!justReceiveFinal) HandleTimeReset(CounterValue);
  }
  if (justReceiveFinal) HandleTimeReset(CounterValue);
}

void CounterHelper::GoToMinimize() { lastMinimize = Clock::UtcNow(); }

void CounterHelper::GoToMaximize() {
  const double minimizedSeconds = Clock::UtcNow() - lastMinimize;
  Log::Debug("lastMinimize {}", lastMinimize);
  Log::Debug("DateTime.Now {}", Clock::UtcNow());
  Log::Debug("minimizedSeconds {}", minimizedSeconds);
  CounterValue += TruncToInt(minimizedSeconds);
  tick();
}

}  // namespace vorn
