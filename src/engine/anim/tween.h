#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/action.h"
#include "engine/base/color.h"
#include "engine/scene/node.h"

namespace vorn {

class FadeGroup;
class Graphic;
class Image;
struct TweenState;

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// Maps progress from 0 to 1 through the curve.
float Eased(Ease ease, float progress);

enum class LoopType { Restart, Yoyo };

/// A handle to a running change. It starts with the next step of the loop, reads its start value then, keeps running on
/// hidden nodes, dies with its target and ends on the exact value. Calls on an empty or ended handle do nothing.
class Tween {
 public:
  static constexpr int kForever = -1;

  Tween() = default;
  explicit Tween(std::weak_ptr<TweenState> state) : state(std::move(state)) {}

  /// The default is out-quad.
  Tween SetEase(Ease ease) const;
  Tween SetDelay(float seconds) const;
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  /// Runs on real time, whatever the time scale.
  Tween SetUnscaled() const;
  /// A name for `Tweens::KillById`.
  Tween SetId(std::string id) const;
  Tween OnStart(Action<> action) const;
  Tween OnUpdate(Action<> action) const;
  Tween OnStepComplete(Action<> action) const;
  Tween OnComplete(Action<> action) const;

  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }
  void Pause() const;
  void Resume() const;
  /// With `complete`, jumps to the end and runs the completion first.
  void Kill(bool complete = false) const;

 protected:
  friend class Sequence;
  std::weak_ptr<TweenState> state;
};

/// Tweens and callbacks on one time line. Build it in the frame in which it is made.
class Sequence : public Tween {
 public:
  using Tween::Tween;

  /// After everything so far.
  Sequence Append(const Tween& tween) const;
  /// Together with the last one appended.
  Sequence Join(const Tween& tween) const;
  Sequence Insert(float at, const Tween& tween) const;
  Sequence AppendInterval(float seconds) const;
  Sequence AppendCallback(Action<> action) const;
  Sequence InsertCallback(float at, Action<> action) const;
};

/// Starts tweens. Durations are seconds of scaled time.
class Tweens {
 public:
  /// To a position in the world.
  static Tween Move(const Ref<Node>& node, Vec2 to, float duration);
  static Tween MoveX(const Ref<Node>& node, float to, float duration);
  static Tween MoveY(const Ref<Node>& node, float to, float duration);
  static Tween MoveLocal(const Ref<Node>& node, Vec2 to, float duration);
  static Tween MoveLocalX(const Ref<Node>& node, float to, float duration);
  static Tween MoveLocalY(const Ref<Node>& node, float to, float duration);
  static Tween MoveAnchored(const Ref<Node>& node, Vec2 to, float duration);
  /// From where it is, smoothly through the waypoints in the world.
  static Tween Path(const Ref<Node>& node, std::vector<Vec2> waypoints, float duration);
  static Tween Scale(const Ref<Node>& node, Vec2 to, float duration);
  static Tween Scale(const Ref<Node>& node, float to, float duration);
  static Tween ScaleX(const Ref<Node>& node, float to, float duration);
  static Tween ScaleY(const Ref<Node>& node, float to, float duration);
  /// To exactly that angle, however many turns away it is.
  static Tween Rotate(const Ref<Node>& node, float degrees, float duration);
  static Tween Resize(const Ref<Node>& node, Vec2 to, float duration);
  /// Trembles by up to `strength` local units and comes back to rest.
  static Tween Shake(const Ref<Node>& node, float strength, float duration);
  static Tween Fade(const Ref<Graphic>& graphic, float alpha, float duration);
  static Tween Fade(const Ref<FadeGroup>& group, float alpha, float duration);
  static Tween Tint(const Ref<Graphic>& graphic, Color to, float duration);
  static Tween Fill(const Ref<Image>& image, float amount, float duration);

  /// Feeds `setter` the values between two numbers. It dies with `owner`, which may be null; so do the two below.
  static Tween Value(const Object* owner, double from, double to, float duration, Action<double> setter);
  static Tween Delay(const Object* owner, float seconds, Action<> action);
  static Sequence NewSequence(const Object* owner);

  /// Kills the tweens of a node or component.
  static void KillOf(const Ref<Object>& target, bool complete = false);
  static void KillById(std::string_view id, bool complete = false);
  static void KillAll();

 private:
  friend class Application;
  static void step();
};

}  // namespace vorn
