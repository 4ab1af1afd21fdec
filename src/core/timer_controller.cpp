/*
 * Counts down in whole real seconds with a routine owned by the component, and offers helpers that
 * run an action after a delay. `timePause` links hiding and showing: it is set when counting
 * stops, or never starts, and restart() clears it, so OnEnable() catches up only when a pause is
 * pending. A restart stops the previous routine first, so a timer has one countdown at a time.
 */
#include "core/timer_controller.h"

#include <algorithm>

#include "core/whole_numbers.h"
#include "engine/scene/clock.h"

namespace vorn {
namespace {

/// Keeps a pause of exactly n seconds from counting as n - 1 through rounding.
constexpr double kClockTolerance = 1e-4;

Routine afterFrames(int frames, Action<> action) {
  for (int frame = 0; frame < frames; ++frame) co_await EndOfFrame();
  action();
}

}  // namespace

REGISTER_COMPONENT(TimerController)
REGISTER_COMPONENT(TimerManager)

void TimerController::InitTimer(int remainTime, Action<int> timeTick, Action<> end, bool isActive) {
  maxTime = timer = remainTime;
  handleEnd = std::move(end);
  handleTimetick = std::move(timeTick);
  // A start without `isActive` never reaches restart(), so without this an earlier countdown would
  // go on.
  destroyRunner();
  report();
  if (isActive && ActiveInTree()) {
    restart();
  } else {
    timePause = Clock::UtcNow();
  }
}

void TimerController::DestroyTimer() {
  destroyRunner();
  GetNode()->Destroy();
}

void TimerController::OnEnable() {
  if (!timePause) return;
  // A device clock that was set back gives a negative difference, which counts as 0 instead of
  // adding time.
  const int elapsed = std::max(TruncToInt(Clock::UtcNow() - *timePause + kClockTolerance), 0);
  // With 10 left and 12 seconds hidden this gives -2: report() shows 0, and countDown() treats it
  // as 0 and ends after one more second.
  timer = std::max(timer, 0) - elapsed;
  report();
  if (ActiveInTree()) restart();
}

void TimerController::OnDisable() {
  destroyRunner();
  timePause = Clock::UtcNow();
}

void TimerController::report() { handleTimetick(std::max(timer, 0)); }

// Forgetting the pause matters when a screen starts its countdown while being shown, before this component is enabled.
void TimerController::restart() {
  timePause.reset();
  destroyRunner();
  enumerator = StartRoutine(countDown());
}

Routine TimerController::countDown() {
  // A frame ends a little after the second does. Carrying that over keeps the game clock from falling behind.
  double lateness = 0;
  bool ended = false;
  while (!ended) {
    const double due = Clock::RealTime() + 1 - lateness;
    co_await RealSeconds(1 - lateness);
    // Due at 101.00 but resumed at 101.02, the next wait is 0.98. A delay of a second or more is
    // dropped, as it would leave nothing to wait for.
    lateness = Clock::RealTime() - due < 1 ? Clock::RealTime() - due : 0;
    timer = std::max(timer, 0) - 1;
    // Settled before the report, so a tick handler that calls ResetTime() on the last second does
    // not cancel the end.
    ended = timer <= 0;
    Guarded("countdown", [this] { report(); });
  }
  handleEnd();
}

Ref<TimerController> GameUtilities::CreateTimer(const Ref<Node>& parent) {
  const Ref<Node> node = Node::Create("Timer", parent);
  node->SetPlacement({.ignoreLayout = true});
  return node->Add<TimerController>();
}

Routine GameUtilities::DelayFunction(Action<> callback) {
  co_await NextFrame();
  callback();
}

Routine GameUtilities::DelayFunction(Routine callback) {
  co_await NextFrame();
  co_await callback;
}

Routine GameUtilities::DelayFunction(float delay, Action<> callback) {
  co_await Seconds(delay);
  callback();
}

Routine GameUtilities::DelayFunction(float delay, Action<bool> callback, bool param) {
  co_await Seconds(delay);
  callback(param);
}

void GameExtension::Wait(const Ref<Component>& component, float delay, Action<> action) {
  component->StartRoutine(GameUtilities::DelayFunction(delay, std::move(action)));
}

void GameExtension::WaitEndFrame(const Ref<Component>& component, Action<> action, int frames) {
  component->StartRoutine(afterFrames(frames, std::move(action)));
}

}  // namespace vorn
