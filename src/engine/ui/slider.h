#pragma once

#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

class Image;

/// A handle that the pointer moves along its node. The value runs from 0 at the left or bottom to 1.
class Slider : public Component, public PointerHandler, public DragHandler {
 public:
  /// Fires at once on every change, by the player or by code.
  Action<float> OnValueChanged;

  float Value() const { return value; }
  void SetValue(float newValue);
  void SetValueWithoutNotify(float newValue);
  void SetInteractable(bool isInteractable) { interactable = isInteractable; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

 protected:
  void OnEnable() override { show(); }
  void show();

  Ref<Node> handle;
  float handleShare = 0;  // of the track's length; the handle's own size comes on top

 private:
  int axis() const { return vertical ? 1 : 0; }
  /// The pointer's place along the track, from 0 to 1.
  float along(Vec2 screen) const;

  float value = 0;
  bool vertical = false;
  bool interactable = true;
  Ref<Image> fill;
  float grip = 0;  // from the handle's start to where it is held
  FIELDS(value, vertical, interactable)
  OPTIONAL_FIELDS(handle, fill)
};

/// A slider whose handle is as long as the share of a scroll view's content that is in view.
class ScrollBar : public Slider {
 public:
  /// The handle is hidden when everything is in view.
  void SetVisibleShare(float share);
};

}  // namespace vorn
