#pragma once

#include "core/utilities/views.h"
#include "engine/anim/tween.h"
#include "engine/scene/input.h"

namespace vorn {

/// Shrinks its node about the middle while it is pressed. Every button of the kit has one. Only the drawing shrinks, so
/// the node's own scale and the area that takes the release stay as they are.
class EffectScaleClick : public PressEffect, public PointerHandler {
 public:
  /// Runs only while `AllowPointer` is set.
  Action<> HandleClick;
  Action<PointerEvent> HandleDown;
  bool AllowPointer = true;

  /// The scale at rest, which is the node's own.
  void SetOldScale(float scale) { GetNode()->SetScale(scale); }
  /// The size that it is drawn at, as a multiple of that.
  float CurrentFactor() const { return currentFactor; }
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
  void OnDisable() override;
  Tween scaleTo(float factor, float time);

  FIELDS(AllowPointer)

  float currentFactor = 1;
  bool isPointerDown = false;
  Tween motion;
};

}  // namespace vorn
