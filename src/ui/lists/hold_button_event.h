#pragma once

#include "core/json.h"
#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

/// A button that tells a short click from a hold.
class HoldButtonEvent : public Component, public PointerHandler {
 public:
  /// Is given `CustomData`.
  using Handler = Action<JsonValue>;

  Handler OnNormalClick;
  /// Once, when the press has become a hold.
  Handler OnLongClick;
  /// On every frame of a hold.
  Handler OnMouseDown;
  Handler OnMouseUp;
  JsonValue CustomData;

  /// Adds to the handlers that it has.
  void AddEventListener(const Handler& normalClick, const Handler& longClick, const Handler& held = {},
                        JsonValue data = {}, const Handler& release = {});
  void SetTimeRequireHold(float seconds) { requiredHoldTime = seconds; }
  void reset();

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

 private:
  void Update() override;
  void OnDisable() override { reset(); }

  float requiredHoldTime = 0.5f;
  FIELDS(requiredHoldTime)

  bool pointerDown = false;
  float pointerDownTimer = 0;
  bool allowLongClick = true;
  bool isLong = false;
};

}  // namespace vorn
