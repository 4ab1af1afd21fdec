/*
 * Moves nodes either by a steered flight or by tweens. The MovingToTarget overloads start a
 * routine that steps a Flight once per frame, toward a fixed point or a node that may itself move.
 * These and MovingNoise share IsBusy: a call made while it is set is dropped, callbacks included.
 * The plain moves ignore the flag.
 */
#include "ui/lists/object_moving.h"

#include <numbers>
#include "engine/anim/tween.h"
#include "engine/base/random.h"
#include "engine/scene/clock.h"

namespace vorn {

REGISTER_COMPONENT(ObjectMoving)

namespace {

constexpr float kDefaultSpeed = 8;
constexpr float kTurnRate = 10;
constexpr float kArrivalSteps = 5;
constexpr float kArrivalDistance = 0.5f;
constexpr float kLandingSeconds = 0.1f;
constexpr float kDegreesPerRadian = 180 / std::numbers::pi_v<float>;

/// A node that goes forward and turns toward a target. The turn of one frame shows in the next.
class Flight {
 public:
  Flight(const Ref<Node>& node, float speed)
      : node(node), speed(speed), position(node->Position()), heading(node->Rotation()) {}

  float StepLength() const { return Clock::DeltaTime() * speed; }
  bool Exists() const { return node && !node->IsDestroyed(); }
  float DistanceTo(Vec2 target) const { return (target - node->Position()).Length(); }

  void Step(Vec2 target) {
    node->SetRotation(heading);
    const float radians = heading / kDegreesPerRadian;
    position += Vec2{std::cos(radians), std::sin(radians)} * StepLength();
    node->SetPosition(position);
    const Vec2 way = target - position;
    // The remainder picks the shorter way round: from heading 170 to -170 the difference is -340,
    // which becomes a turn of +20.
    const float turn = std::remainder(std::atan2(way.y, way.x) * kDegreesPerRadian - heading, 360.0f);
    // At 60 frames a second a sixth of the turn is made per frame. The cap of 1 keeps a frame
    // longer than 0.1 seconds from turning past the target.
    heading += turn * std::min(kTurnRate * Clock::DeltaTime(), 1.0f);
  }

 private:
  Ref<Node> node;
  float speed;
  Vec2 position;
  float heading;
};

// Parameters are taken by value because the coroutine lives on after its caller returns.
Routine flyToPoint(Ref<ObjectMoving> mover, Vec2 target, Ref<Node> moved, float speed, Action<> onComplete,
                   Action<> onFrame) {
  Flight flight(moved, speed);
  float lastStep = flight.StepLength();
  // The arrival radius grows with the step, so a fast node isn't left circling its target: speed 8
  // at 60 frames a second steps 0.133 and arrives within 0.67.
  while (flight.Exists() && flight.DistanceTo(target) >= kArrivalSteps * lastStep) {
    lastStep = flight.StepLength();
    flight.Step(target);
    onFrame();
    co_await NextFrame();
  }
  if (flight.Exists() && onComplete) Tweens::Move(moved, target, kLandingSeconds).OnComplete(onComplete);
  if (mover) mover->IsBusy = false;
}

Routine flyToNode(Ref<ObjectMoving> mover, Ref<Node> target, Ref<Node> moved, Action<> onComplete, Action<> onFrame) {
  Flight flight(moved, kDefaultSpeed);
  // The target's position is read anew each frame, so a moving node is followed; the flight also
  // ends if either node goes away.
  while (flight.Exists() && target && flight.DistanceTo(target->Position()) > kArrivalDistance) {
    flight.Step(target->Position());
    onFrame();
    co_await NextFrame();
  }
  if (mover) mover->IsBusy = false;
  onComplete();
}

Vec2 jitter(Vec2 reach) {
  const float x = Random::Global().Range(-reach.x, reach.x);
  return {x, Random::Global().Range(-reach.y, reach.y)};
}

}  // namespace

void ObjectMoving::MovingToTarget(Vec2 target, const Ref<Node>& moved, float speed, Action<> onComplete,
                                  Action<> onFrame) {
  if (std::exchange(IsBusy, true)) return;
  Routines::Start(flyToPoint(this, target, moved, speed, std::move(onComplete), std::move(onFrame)));
}

void ObjectMoving::MovingToTarget(Vec2 target, const Ref<Node>& moved, Action<> onComplete, Action<> onFrame) {
  MovingToTarget(target, moved, kDefaultSpeed, std::move(onComplete), std::move(onFrame));
}

void ObjectMoving::MovingToTarget(const Ref<Node>& target, const Ref<Node>& moved, Action<> onComplete,
                                  Action<> onFrame) {
  if (std::exchange(IsBusy, true)) return;
  Routines::Start(flyToNode(this, target, moved, std::move(onComplete), std::move(onFrame)));
}

void ObjectMoving::MovingNoise(Vec2 target, float duration, Action<> onComplete) {
  if (std::exchange(IsBusy, true)) return;
  Tweens::KillOf(GetNode());
  // From (0, 0) to (4, 2) the path bends through (2, 1), shifted by up to 0.25 on each axis.
  const Vec2 middle = (target + GetNode()->Position()) / 2 + jitter({0.25f, 0.25f});
  const Vec2 end = target + jitter({0.25f, 0.2f});
  // The flag is released by the path's completion, so calls before then are dropped.
  onComplete += Bind(this, [this] { IsBusy = false; });
  Tweens::Path(GetNode(), {middle, end}, duration).OnComplete(std::move(onComplete));
}

void ObjectMoving::Moving(Vec2 target, float duration, Action<> onComplete) {
  // Ends the node's running tweens, so two moves don't pull it in different directions.
  Tweens::KillOf(GetNode());
  Tweens::Move(GetNode(), target, duration).OnComplete(std::move(onComplete));
}

void ObjectMoving::MovingX(float x, float duration, Action<> onComplete) {
  Tweens::MoveX(GetNode(), x, duration).OnComplete(std::move(onComplete));
}

void ObjectMoving::MovingY(float y, float duration, Action<> onComplete, Action<> onFrame) {
  Tweens::KillOf(GetNode());
  Tweens::MoveY(GetNode(), y, duration).OnUpdate(std::move(onFrame)).OnComplete(std::move(onComplete));
}

}  // namespace vorn
