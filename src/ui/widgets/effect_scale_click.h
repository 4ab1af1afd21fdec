#pragma once

#include "core/utilities/views.h"
#include "engine/anim/tween.h"
#include "engine/scene/input.h"

namespace vorn {

/// Shrinks its node while it is pressed. Every button of the kit has one.
class EffectScaleClick : public PressEffect, public PointerHandler {
 public:
  /// Runs only while `AllowPointer` is set.
  Action<> HandleClick;
  Action<PointerEvent> HandleDown;
  bool AllowPointer = true;

  /// The scale at rest, which is otherwise that of the first frame.
  void SetOldScale(float scale) { oldScale = scale; }
  /// There and back.
  void RunEffectPointClick(float factor, float time);
  void RunEffectPointDown(float factor, float time);
  void RunEffectPointUp(float time);

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  void AdjustDrawing(DrawState& state) override;

 private:
  void OnFirstFrame() override;
  void OnDisable() override;
  Tween scaleTo(float factor, float time);

  FIELDS(AllowPointer)

  float oldScale = 1;
  bool isPointerDown = false;
  Tween motion;
};

}  // namespace vorn
