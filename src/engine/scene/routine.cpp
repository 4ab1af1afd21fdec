/*
 * Runs coroutines as tasks in one shared list. Starting a routine runs it to its first wait at
 * once; later calls of step resume the tasks whose wait is over. A routine that awaits another
 * hands it control and its task, and Wait::await_suspend records in that task which coroutine to
 * resume and when. Stopped tasks stay listed until step sweeps them out or clear empties the list.
 */
#include "engine/scene/routine.h"

#include <vector>

#include "engine/base/faults.h"
#include "engine/scene/clock.h"

namespace vorn {

/// A started routine with the routines that it awaits.
struct RoutineTask {
  RoutineTask(Routine routine, const Component* owner) : root(std::move(routine)), owner(owner) {
    // The promise keeps this raw pointer, so a task must stay at one address; the list therefore
    // holds shared pointers.
    root.coroutine.promise().task = this;
    innermost = root.coroutine;
  }

  bool IsDue(bool endOfFrame) const;
  void Resume();
  void Stop();

  Routine root;
  const Component* owner;  // only compared: a component stops its routines before it goes
  // The coroutine that reached the last wait, which may be several awaits below root.
  std::coroutine_handle<> innermost;
  Wait wait;
  double dueTime = 0;
  int64_t waitingSinceFrame = 0;
  bool executing = false;
  bool ended = false;
};

namespace {

// Sixty sixtieths of a second do not quite add up to one.
constexpr double kTimeTolerance = 1e-6;

std::vector<std::shared_ptr<RoutineTask>> tasks;

}  // namespace

bool RoutineTask::IsDue(bool endOfFrame) const {
  if (ended || executing || endOfFrame != (wait.kind == Wait::Kind::EndOfFrame)) return false;
  if (endOfFrame) return true;
  // Even Seconds(0) lasts into a later frame, whereas an end-of-frame wait, handled above, can
  // finish in the frame that began it.
  if (waitingSinceFrame == Clock::FrameCount()) return false;
  switch (wait.kind) {
    case Wait::Kind::Seconds:
      return Clock::Time() + kTimeTolerance >= dueTime;
    case Wait::Kind::RealSeconds:
      return Clock::RealTime() + kTimeTolerance >= dueTime;
    case Wait::Kind::Condition:
      return wait.condition();
    default:
      return true;
  }
}

void RoutineTask::Resume() {
  executing = true;
  innermost.resume();
  executing = false;
  // Copied out before Stop, which destroys the coroutine frame that holds the promise.
  const std::exception_ptr error = root.coroutine.promise().error;
  if (ended || root.coroutine.done()) Stop();
  if (error) std::rethrow_exception(error);
}

void RoutineTask::Stop() {
  ended = true;
  // A running coroutine must not be destroyed under itself, so only the flag is set here; Resume
  // calls Stop again once control is back.
  if (executing) return;
  wait = {};
  root = {};
}

std::coroutine_handle<> Routine::Return::await_suspend(Coroutine finished) noexcept {
  // Without a caller this was the root routine, and the no-op coroutine returns control to
  // RoutineTask::Resume.
  return finished.promise().caller ? finished.promise().caller : std::noop_coroutine();
}

Routine& Routine::operator=(Routine other) noexcept {
  std::swap(coroutine, other.coroutine);
  // The old coroutine leaves in the by-value parameter, whose destructor destroys it.
  return *this;
}

Routine::~Routine() {
  if (coroutine) coroutine.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Coroutine caller) {
  // Sharing the caller's task lets a wait at any depth be recorded where the scheduler looks.
  coroutine.promise().task = caller.promise().task;
  coroutine.promise().caller = caller;
  return coroutine;
}

void Routine::await_resume() const {
  // Carries a failure of the awaited routine into the one that awaited it, which may catch it.
  if (coroutine && coroutine.promise().error) std::rethrow_exception(coroutine.promise().error);
}

void Wait::await_suspend(Routine::Coroutine waiting) {
  RoutineTask& task = *waiting.promise().task;
  task.innermost = waiting;
  task.waitingSinceFrame = Clock::FrameCount();
  task.dueTime = seconds + (kind == Kind::Seconds ? Clock::Time() : Clock::RealTime());
  task.wait = std::move(*this);
}

Wait NextFrame() { return {Wait::Kind::Frame}; }
Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }
Wait Seconds(double seconds) { return {Wait::Kind::Seconds, seconds}; }
Wait RealSeconds(double seconds) { return {Wait::Kind::RealSeconds, seconds}; }
Wait Until(std::function<bool()> condition) { return {Wait::Kind::Condition, 0, std::move(condition)}; }

bool RoutineHandle::IsRunning() const {
  const auto locked = task.lock();
  return locked && !locked->ended;
}

void RoutineHandle::Stop() {
  if (const auto locked = task.lock()) locked->Stop();
}

Wait RoutineHandle::operator co_await() const {
  return Until([handle = *this] { return !handle.IsRunning(); });
}

RoutineHandle Routines::Start(Routine routine) { return start(std::move(routine), nullptr); }

RoutineHandle Routines::start(Routine routine, const Component* owner) {
  if (!routine) return {};
  const auto task = std::make_shared<RoutineTask>(std::move(routine), owner);
  // Listed before its first step, so that a stopAllOf call made during that step finds it.
  tasks.push_back(task);
  Guarded("routine", [&] { task->Resume(); });
  return RoutineHandle(task);
}

void Routines::stopAllOf(const Component* owner) {
  for (size_t i = 0, count = tasks.size(); i < count; ++i) {
    if (tasks[i]->owner == owner) tasks[i]->Stop();
  }
}

void Routines::step(bool endOfFrame) {
  // Resumed code may start routines and so grow the list: indices survive that, and the fixed
  // count leaves newcomers to the next pass.
  for (size_t i = 0, count = tasks.size(); i < count; ++i) {
    RoutineTask& task = *tasks[i];
    try {
      if (task.IsDue(endOfFrame) && !task.ended) task.Resume();
    } catch (const std::exception& error) {
      task.Stop();
      Faults::Report("routine", error.what());
    }
  }
  std::erase_if(tasks, [](const auto& task) { return task->ended; });
}

void Routines::clear() {
  // The list is emptied first, so code that runs while frames are destroyed cannot change the one
  // being walked.
  for (const auto& task : std::exchange(tasks, {})) task->Stop();
}

}  // namespace vorn
