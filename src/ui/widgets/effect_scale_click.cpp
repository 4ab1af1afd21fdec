/*
 * Pointer events set a target factor, scaleTo moves currentFactor there, and AdjustDrawing applies
 * it to the matrix. isPointerDown remembers an accepted press, so that leaving, entering again and
 * releasing act only on that press.
 */
#include "ui/widgets/effect_scale_click.h"

#include "engine/scene/draw_list.h"
#include "engine/ui/button.h"

namespace vorn {

REGISTER_COMPONENT(EffectScaleClick)

namespace {

constexpr float kPressed = 0.9f;
constexpr float kSeconds = 0.1f;

}  // namespace

void EffectScaleClick::RunEffectPointClick(float factor, float time) {
  if (!AllowPointer) return;
  // The way back starts when the first tween completes, so the whole effect takes twice the time.
  scaleTo(factor, time).SetEase(Ease::OutExpo).OnComplete(Bind(this, [this, time] { scaleTo(1, time); }));
}

void EffectScaleClick::RunEffectPointDown(float factor, float time) { scaleTo(factor, time); }
void EffectScaleClick::RunEffectPointUp(float time) { scaleTo(1, time); }

void EffectScaleClick::OnPointerDown(const PointerEvent& event) {
  const Ref<Pressable> button = GetComponent<Pressable>();
  if (AllowPointer && (!button || button->Interactable())) {
    isPointerDown = true;
    RunEffectPointDown(kPressed, kSeconds);
  }
  // Runs for a refused press too, unlike HandleClick.
  HandleDown(event);
}

void EffectScaleClick::OnPointerUp(const PointerEvent& event) {
  // Reads and clears the flag in one step, so a release without an accepted press changes nothing.
  if (std::exchange(isPointerDown, false)) RunEffectPointUp(kSeconds);
}

void EffectScaleClick::OnPointerClick(const PointerEvent& event) {
  if (AllowPointer) HandleClick();
}

void EffectScaleClick::OnPointerEnter(const PointerEvent& event) {
  if (isPointerDown) scaleTo(kPressed, kSeconds);
}

void EffectScaleClick::OnPointerExit(const PointerEvent& event) {
  if (isPointerDown) scaleTo(1, kSeconds).SetEase(Ease::OutBounce);
}

void EffectScaleClick::OnDisable() {
  // A node hidden in mid-press is back at rest when it is shown again.
  isPointerDown = false;
  motion.Kill();
  currentFactor = 1;
}

// On real time, since buttons also work while the game is paused.
Tween EffectScaleClick::scaleTo(float factor, float time) {
  // Only one tween may write currentFactor. The next starts from the value reached so far, so a
  // quick release does not jump.
  motion.Kill();
  const auto set = [this](double value) { currentFactor = static_cast<float>(value); };
  motion = Tweens::Value(this, currentFactor, factor, time, set).SetUnscaled();
  return motion;
}

void EffectScaleClick::AdjustDrawing(DrawState& state) {
  if (currentFactor == 1 || state.forHitTest) return;
  // Keeps the middle in place: for a centre at 50 and a factor of 0.9 the shift is 5, and 50 * 0.9
  // + 5 is 50 again.
  const Vec2 shift = state.rect.Center() * (1 - currentFactor);
  state.matrix = state.matrix * Affine::From(shift, 0, {currentFactor, currentFactor});
}

}  // namespace vorn
