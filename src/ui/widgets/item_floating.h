#pragma once

#include "engine/scene/component.h"

namespace vorn {

class Canvas;

/// Reports the end of the clip that the animator on its node plays.
class HandleEventAnimation : public Component {
 public:
  Action<> HandleEnd;

  void EndFrame() { HandleEnd(); }

 private:
  void OnCreate() override;
};

/// A dropped item that tells its owner when its child's animation is over.
class ItemFloating : public Component {
 public:
  /// Is given this node.
  Action<Ref<Node>> HandleAction;

 private:
  void OnCreate() override;
  void OnDestroy() override { HandleAction.Clear(); }

  Ref<HandleEventAnimation> handleEventAnimation;
  Ref<Canvas> canvas;
  FIELDS(handleEventAnimation, canvas)
};

}  // namespace vorn
