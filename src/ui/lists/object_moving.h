#pragma once

#include "engine/scene/component.h"

namespace vorn {

/// Flies effects across the screen. Positions and speeds are in world units.
class ObjectMoving : public Component {
 public:
  /// While a homing flight or a noisy path runs, another is refused and its completion never runs.
  bool IsBusy = false;

  // Homing flights: `moved` goes along its own right-hand direction, and turns toward the target.
  void MovingToTarget(Vec2 target, const Ref<Node>& moved, float speed, Action<> onComplete, Action<> onFrame = {});
  void MovingToTarget(Vec2 target, const Ref<Node>& moved, Action<> onComplete, Action<> onFrame = {});
  void MovingToTarget(const Ref<Node>& target, const Ref<Node>& moved, Action<> onComplete, Action<> onFrame = {});

  /// Along a curve with some jitter, to somewhere near the target.
  void MovingNoise(Vec2 target, float duration, Action<> onComplete);
  void Moving(Vec2 target, float duration, Action<> onComplete);
  /// Unlike the others, leaves the node's running tweens alone.
  void MovingX(float x, float duration, Action<> onComplete);
  void MovingY(float y, float duration, Action<> onComplete, Action<> onFrame = {});
};

}  // namespace vorn
