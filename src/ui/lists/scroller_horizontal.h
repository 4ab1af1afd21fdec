#pragma once

#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

/// Moves a content node left and right under the finger, between two bounds, and lets it glide on. A tappable child
/// forwards its presses to `OnPointerDown`.
class ScrollerHorizontal : public Component, public PointerHandler, public DragHandler {
 public:
  /// With the new x, after every move.
  Action<float> ActionUpdate;
  Action<> OnActionDrag, OnActionDown;
  /// Never fired by the scroller itself.
  Action<> OnActionUp;

  /// The bounds of the content's local x, and the gain on the pointer's movement. Does not move the content.
  void InitScroller(float maxX, float minX, float gain);
  void SetContainer(const Ref<Node>& content) { transformContainer = content; }
  /// Not held to the bounds.
  void MoveToPosition(float x);
  void MoveToMax();
  void MoveToMin();
  /// The content follows with the next glide.
  void updateLocalPostion(float deltaX, float deltaY = 0);

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override { OnPointerUp(event); }

  Ref<Node> transformContainer;
  float maxWorldX = 0;
  float minWorldX = 0;
  Vec2 localPosition;

 private:
  void Update() override;
  void LateUpdate() override;
  void placeContent();

  float offsetInertia = 5;
  OPTIONAL_FIELDS(transformContainer, maxWorldX, minWorldX, offsetInertia)

  bool isMouseUp = false;  // gliding
  Vec2 pointerPositionDown;
  float avgInertia = 0;
};

/// A marker without behaviour.
class ScrollerVertical : public Component {};

}  // namespace vorn
