/*
 * Runs tweens and sequences on one list of shared states, which the handles given to callers only
 * point to weakly. A factory puts its state on the list at once, so it plays from the next step
 * without being started. The step adds frame time to each outermost state and seeks it there; a
 * sequence passes the time on to its parts, minus their start. Killing and finishing only set
 * flags, and the step removes flagged states after its loop, so callbacks may start or kill tweens
 * while the list is being walked.
 */
#include "engine/anim/tween.h"

#include <functional>

#include "engine/scene/clock.h"
#include "engine/ui/image.h"

namespace vorn {

/// A tween, or a sequence of them.
struct TweenState {
  // Holds its tween strongly, because the step drops nested tweens from `running` and the sequence
  // must keep them alive. `start` comes before the tween's own delay.
  struct Part {
    double start;
    std::shared_ptr<TweenState> tween;
  };

  // A delay of 0.5, a duration of 1 and 3 loops make 3.5. Loop counts below 1 count as one.
  double Length() const { return delay + duration * std::max(loops, 1); }
  // A tween made without a target has no lifeline attached and is never cut short by this.
  bool TargetGone() const { return target.Attached() && !target.Alive(); }
  /// Moves on to `time` since the tween was made, running what is due on the way.
  void Seek(double time);
  void Show(double timeInLoop);
  void Rewind();

  Lifeline target;
  // Only compared, in KillOf, and never followed.
  const Object* targetAddress = nullptr;
  std::string id;
  double duration = 0;
  double delay = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;

  /// Reads the start value and gives the function that shows the eased progress.
  std::function<std::function<void(float)>()> begin;
  // Survives Rewind, so the start value is read once even when a sequence repeats the tween.
  std::function<void(float)> apply;
  std::vector<Part> parts;
  double lastAppendedAt = 0;
  Action<> onStart, onUpdate, onStepComplete, onComplete;

  // Counts for outermost tweens only; nested ones get their time from the sequence.
  double elapsed = 0;
  int loopsDone = 0;
  bool started = false;
  bool paused = false;
  bool nested = false;
  bool finished = false;
  bool killed = false;
};

namespace {

// Sums of frame times and differences of start times can land just short of an end; this lets such
// a tween finish.
constexpr double kTimeTolerance = 1e-6;

std::vector<std::shared_ptr<TweenState>> running;

std::shared_ptr<TweenState> start(const Object* target, float duration) {
  auto state = std::make_shared<TweenState>();
  if (target) state->target = target->Life();
  state->targetAddress = target;
  // Negative durations become 0, which completes the tween on its first seek past the delay.
  state->duration = duration > 0 ? duration : 0;
  return running.emplace_back(std::move(state));
}

template <class Target, class Value, class Getter, class Setter>
Tween change(const Ref<Target>& target, Value to, float duration, Getter get, Setter set) {
  const auto state = start(&*target, duration);
  // The start value is read when the tween first shows, not when it is made, so a delayed or
  // appended tween sets out from wherever its target is by then.
  state->begin = [=] {
    return [=, from = std::invoke(get, *target)](float t) { std::invoke(set, *target, Lerp(from, to, t)); };
  };
  return Tween(state);
}

using NodeGetter = Vec2 (Node::*)() const;
using NodeSetter = void (Node::*)(Vec2);

Tween changeAxis(const Ref<Node>& node, int axis, float to, float duration, NodeGetter get, NodeSetter set) {
  const auto getAxis = [=](Node& target) { return (target.*get)()[axis]; };
  const auto setAxis = [=](Node& target, float value) {
    // Reads both axes afresh each time, so that tweens of x and y can run on one node together.
    Vec2 both = (target.*get)();
    both[axis] = value;
    (target.*set)(both);
  };
  return change(node, to, duration, getAxis, setAxis);
}

/// A Catmull-Rom curve through the points.
Vec2 pointOnPath(const std::vector<Vec2>& points, float progress) {
  // Needs at least one point. Eases that overshoot 1 stay on the last point, and the clamp below
  // does the same at the first.
  if (progress >= 1 || points.size() < 2) return points.back();
  const int last = static_cast<int>(points.size()) - 1;
  // With 5 points, progress 0.6 gives 2.4: the stretch after point 2, at t = 0.4.
  const float along = std::max(progress, 0.0f) * static_cast<float>(last);
  const int index = static_cast<int>(along);
  const float t = along - static_cast<float>(index);
  // Beyond either end the end point is repeated, since the curve needs a neighbour on both sides.
  const auto at = [&](int offset) { return points[std::clamp(index + offset, 0, last)]; };
  const Vec2 square = at(-1) * 2 - at(0) * 5 + at(1) * 4 - at(2);
  const Vec2 cube = at(0) * 3 - at(-1) - at(1) * 3 + at(2);
  return at(0) + ((at(1) - at(-1)) * t + square * (t * t) + cube * (t * t * t)) / 2;
}

template <class Change>
Tween configure(const std::weak_ptr<TweenState>& state, Change change) {
  // Does nothing once the state is gone, yet still returns a handle, so chained calls keep
  // working.
  if (const auto locked = state.lock()) change(*locked);
  return Tween(state);
}

template <class Test>
void killWhere(bool complete, Test test) {
  // The count is fixed up front: completing a tween can run callbacks that add new ones, and those
  // are spared. Parts are left to their sequence.
  for (size_t i = 0, count = running.size(); i < count; ++i) {
    if (!running[i]->nested && test(*running[i])) Tween(running[i]).Kill(complete);
  }
}

}  // namespace

// Goes to an absolute time, so one long step runs the start, each loop end and the completion that
// lie on the way. With a duration of 0.5 and 3 loops, an active time of 1.2 ends two loops and
// then shows 0.2 of the third.
void TweenState::Seek(double time) {
  const double active = time - delay + kTimeTolerance;
  if (finished || killed || TargetGone() || active < 0) return;
  // After a Rewind onStart runs again, but `begin` does not, as `apply` is already set.
  if (!std::exchange(started, true)) {
    if (begin && !apply) apply = begin();
    onStart();
  }
  while (!killed && !finished && active >= duration * (loopsDone + 1)) {
    // Shows the exact end before the loop is counted, since Show uses `loopsDone` to pick the
    // direction.
    Show(duration);
    if (killed) return;
    // Set before the callbacks, so that IsActive is already false in them after the last loop.
    finished = ++loopsDone >= loops && loops != Tween::kForever;
    onStepComplete();
    if (finished) return onComplete();
    for (const Part& part : parts) part.tween->Rewind();
    // With no length the loop condition would hold forever; an endless tween thus does one round
    // per seek.
    if (duration == 0) return;
  }
  if (!killed && !finished) Show(active - duration * loopsDone);
}

void TweenState::Show(double timeInLoop) {
  // Parts lie in order of their start, so this runs them in that order; a callback that kills the
  // sequence stops the rest.
  for (size_t i = 0; i < parts.size() && !killed; ++i) parts[i].tween->Seek(timeInLoop - parts[i].start);
  const float progress = duration > 0 ? static_cast<float>(timeInLoop / duration) : 1;
  // Every second loop runs backwards: a quarter into it, the ease gets 0.75.
  const bool backward = loopType == LoopType::Yoyo && loopsDone % 2 == 1;
  if (apply) apply(Eased(ease, backward ? 1 - progress : progress));
  if (!killed) onUpdate();
}

void TweenState::Rewind() {
  started = finished = false;
  loopsDone = 0;
  // Lets callbacks and tweens inside nested sequences run again in the next loop.
  for (const Part& part : parts) part.tween->Rewind();
}

Tween Tween::SetEase(Ease ease) const {
  return configure(state, [&](TweenState& tween) { tween.ease = ease; });
}

Tween Tween::SetDelay(float seconds) const {
  return configure(state, [&](TweenState& tween) { tween.delay = seconds; });
}

Tween Tween::SetLoops(int loops, LoopType type) const {
  return configure(state, [&](TweenState& tween) {
    tween.loops = loops;
    tween.loopType = type;
  });
}

Tween Tween::SetUnscaled() const {
  return configure(state, [](TweenState& tween) { tween.unscaled = true; });
}

Tween Tween::SetId(std::string id) const {
  return configure(state, [&](TweenState& tween) { tween.id = id; });
}

Tween Tween::OnStart(Action<> action) const {
  return configure(state, [&](TweenState& tween) { tween.onStart = action; });
}

Tween Tween::OnUpdate(Action<> action) const {
  return configure(state, [&](TweenState& tween) { tween.onUpdate = action; });
}

Tween Tween::OnStepComplete(Action<> action) const {
  return configure(state, [&](TweenState& tween) { tween.onStepComplete = action; });
}

// Replaces the earlier action. For a tween made by Delay, that is the action it was waiting to
// run.
Tween Tween::OnComplete(Action<> action) const {
  return configure(state, [&](TweenState& tween) { tween.onComplete = action; });
}

// A paused tween still counts as active.
bool Tween::IsActive() const {
  const auto tween = state.lock();
  return tween && !tween->finished && !tween->killed && !tween->TargetGone();
}

void Tween::Pause() const {
  configure(state, [](TweenState& tween) { tween.paused = true; });
}

void Tween::Resume() const {
  configure(state, [](TweenState& tween) { tween.paused = false; });
}

void Tween::Kill(bool complete) const {
  configure(state, [&](TweenState& tween) {
    // Seeks through everything that is left, callbacks included. An endless tween has no end to
    // show and is just stopped.
    if (complete && tween.loops != kForever) tween.Seek(tween.Length());
    tween.killed = true;
  });
}

Sequence Sequence::Append(const Tween& tween) const {
  // Moves the insertion point to the current end. After appending 1 s and joining 2 s, the next
  // append starts at 2.
  configure(state, [](TweenState& sequence) { sequence.lastAppendedAt = sequence.duration; });
  return Join(tween);
}

Sequence Sequence::Join(const Tween& tween) const {
  const auto sequence = state.lock();
  return sequence ? Insert(static_cast<float>(sequence->lastAppendedAt), tween) : *this;
}

Sequence Sequence::Insert(float at, const Tween& tween) const {
  const auto sequence = state.lock();
  const auto part = tween.state.lock();
  if (!sequence || !part) return *this;
  part->nested = true;
  // Goes in front of the first part that starts later, so parts with equal starts keep the order
  // in which they were added.
  const auto later = std::find_if(sequence->parts.begin(), sequence->parts.end(),
                                  [at](const TweenState::Part& other) { return other.start > at; });
  sequence->parts.insert(later, {at, part});
  // The part is measured now, so its delay and loops must be set before it is inserted.
  sequence->duration = std::max(sequence->duration, at + part->Length());
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const { return Append(Tweens::Delay(nullptr, seconds, {})); }

// A tween of no length completes as soon as the sequence reaches it, which runs the action.
Sequence Sequence::AppendCallback(Action<> action) const { return Append(Tweens::Delay(nullptr, 0, action)); }

Sequence Sequence::InsertCallback(float at, Action<> action) const {
  return Insert(at, Tweens::Delay(nullptr, 0, action));
}

Tween Tweens::Move(const Ref<Node>& node, Vec2 to, float duration) {
  return change(node, to, duration, &Node::Position, &Node::SetPosition);
}

Tween Tweens::MoveX(const Ref<Node>& node, float to, float duration) {
  return changeAxis(node, 0, to, duration, &Node::Position, &Node::SetPosition);
}

Tween Tweens::MoveY(const Ref<Node>& node, float to, float duration) {
  return changeAxis(node, 1, to, duration, &Node::Position, &Node::SetPosition);
}

Tween Tweens::MoveLocal(const Ref<Node>& node, Vec2 to, float duration) {
  return change(node, to, duration, &Node::LocalPosition, &Node::SetLocalPosition);
}

Tween Tweens::MoveLocalX(const Ref<Node>& node, float to, float duration) {
  return changeAxis(node, 0, to, duration, &Node::LocalPosition, &Node::SetLocalPosition);
}

Tween Tweens::MoveLocalY(const Ref<Node>& node, float to, float duration) {
  return changeAxis(node, 1, to, duration, &Node::LocalPosition, &Node::SetLocalPosition);
}

Tween Tweens::MoveAnchored(const Ref<Node>& node, Vec2 to, float duration) {
  return change(node, to, duration, &Node::AnchoredPosition, &Node::SetAnchoredPosition);
}

Tween Tweens::Path(const Ref<Node>& node, std::vector<Vec2> waypoints, float duration) {
  const auto state = start(&*node, duration);
  state->begin = [node, points = std::move(waypoints)]() mutable {
    // Puts the node's own position first, unless the path begins there, which also means the path
    // is never empty.
    if (points.empty() || points.front() != node->Position()) points.insert(points.begin(), node->Position());
    return [node, points](float t) { node->SetPosition(pointOnPath(points, t)); };
  };
  return Tween(state);
}

Tween Tweens::Scale(const Ref<Node>& node, Vec2 to, float duration) {
  return change(node, to, duration, &Node::Scale, static_cast<NodeSetter>(&Node::SetScale));
}

Tween Tweens::Scale(const Ref<Node>& node, float to, float duration) { return Scale(node, Vec2{to, to}, duration); }

Tween Tweens::ScaleX(const Ref<Node>& node, float to, float duration) {
  return changeAxis(node, 0, to, duration, &Node::Scale, &Node::SetScale);
}

Tween Tweens::ScaleY(const Ref<Node>& node, float to, float duration) {
  return changeAxis(node, 1, to, duration, &Node::Scale, &Node::SetScale);
}

Tween Tweens::Rotate(const Ref<Node>& node, float degrees, float duration) {
  // Blends the plain number, so going from 350 to 10 turns back through 340 degrees.
  return change(node, degrees, duration, &Node::Rotation, &Node::SetRotation);
}

Tween Tweens::Resize(const Ref<Node>& node, Vec2 to, float duration) {
  return change(node, to, duration, &Node::Size, &Node::SetSize);
}

Tween Tweens::Shake(const Ref<Node>& node, float strength, float duration) {
  constexpr Vec2 kRadiansPerSecond{71, 93};
  const auto state = start(&*node, duration);
  state->begin = [=] {
    return [=, rest = node->AnchoredPosition()](float t) {
      const Vec2 phase = kRadiansPerSecond * (t * duration);
      // The axes swing at different rates so the node does not just slide along a line. The factor
      // 1 - t brings it back to rest at the end.
      node->SetAnchoredPosition(rest + Vec2{std::sin(phase.x), std::sin(phase.y)} * (strength * (1 - t)));
    };
  };
  // The default ease would bend time and with it the rate of the swings.
  return Tween(state).SetEase(Ease::Linear);
}

Tween Tweens::Fade(const Ref<Graphic>& graphic, float alpha, float duration) {
  return change(graphic, alpha, duration, &Graphic::Alpha, &Graphic::SetAlpha);
}

Tween Tweens::Fade(const Ref<FadeGroup>& group, float alpha, float duration) {
  return change(group, alpha, duration, &FadeGroup::Alpha, &FadeGroup::SetAlpha);
}

Tween Tweens::Tint(const Ref<Graphic>& graphic, Color to, float duration) {
  return change(graphic, to, duration, &Graphic::GetColor, &Graphic::SetColor);
}

Tween Tweens::Fill(const Ref<Image>& image, float amount, float duration) {
  return change(image, amount, duration, &Image::FillAmount, &Image::SetFillAmount);
}

Tween Tweens::Value(const Object* owner, double from, double to, float duration, Action<double> setter) {
  const auto state = start(owner, duration);
  // Sets `apply` directly, as the start value is given. At the end it passes `to` itself, free of
  // rounding.
  state->apply = [=](float t) { setter(t == 1 ? to : from + (to - from) * t); };
  return Tween(state);
}

Tween Tweens::Delay(const Object* owner, float seconds, Action<> action) {
  return Tween(start(owner, seconds)).OnComplete(std::move(action));
}

// Starts with no length and grows with each insert. Without a delay, an empty one finishes in the
// next step, so its parts have to be added before that.
Sequence Tweens::NewSequence(const Object* owner) { return Sequence(start(owner, 0)); }

void Tweens::KillOf(const Ref<Object>& target, bool complete) {
  // Tests the target of outermost tweens only: a sequence is found by its owner, not by what its
  // parts move.
  if (target) killWhere(complete, [&](const TweenState& tween) { return tween.targetAddress == target.Get(); });
}

void Tweens::KillById(std::string_view id, bool complete) {
  killWhere(complete, [&](const TweenState& tween) { return tween.id == id; });
}

void Tweens::KillAll() {
  killWhere(false, [](const TweenState&) { return true; });
}

void Tweens::step() {
  // Tweens started by callbacks lie past the fixed count and wait for the next step.
  for (size_t i = 0, count = running.size(); i < count; ++i) {
    // Refers to the state itself, so it stays valid when a callback makes `running` grow.
    TweenState& tween = *running[i];
    // Pausing and the choice of clock are looked at only here, so inside a sequence the sequence's
    // own settings count.
    if (tween.nested || tween.paused) continue;
    tween.elapsed += tween.unscaled ? Clock::UnscaledDeltaTime() : Clock::DeltaTime();
    try {
      tween.Seek(tween.elapsed);
    } catch (const std::exception& error) {
      // A tween that throws is dropped, and the others go on.
      tween.killed = true;
      Faults::Report("tween", error.what());
    }
  }
  // Nested tweens leave the list here and live on in their sequence.
  std::erase_if(running, [](const auto& tween) {
    return tween->nested || tween->finished || tween->killed || tween->TargetGone();
  });
}

}  // namespace vorn
