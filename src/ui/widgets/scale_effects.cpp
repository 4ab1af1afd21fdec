/*
 * Scale animations on the component's own node. EffectScale pops on request or from a routine,
 * EffectScaleAlways chains tweens between two sizes, and EffectScalePopup plays once on each
 * showing. The last two note the node's scale in OnCreate, before an effect changes it, and return
 * to it.
 */
#include "ui/widgets/scale_effects.h"

#include "engine/anim/tween.h"

namespace vorn {

REGISTER_COMPONENT(EffectScale)
REGISTER_COMPONENT(EffectScaleAlways)
REGISTER_COMPONENT(EffectScalePopup)

namespace {

constexpr float kPopScale = 1.1f;
constexpr float kNudgeScale = 1.05f;
constexpr float kNudgeSeconds = 0.1f;

// Starts from a scale of 1 whatever the rest scale is, so a repeated call does not build on a
// half-finished one.
void scaleThereAndBack(const Ref<Node>& node, Vec2 peak, float toPeak, Vec2 rest, float toRest) {
  node->SetScale(1);
  Tweens::Scale(node, peak, toPeak).OnComplete([=] { Tweens::Scale(node, rest, toRest); });
}

}  // namespace

void EffectScale::OnFirstFrame() {
  if (!isLoop) return;
  // Replaces the configured valueZoom, but only for a node that loops by itself.
  valueZoom = isZoomOut ? scaleZoomOut : scaleZoomIn;
  RunEffectLoop();
}

void EffectScale::RunEffect() { popTo(kPopScale); }

void EffectScale::RunZoomEffect(float from, float to, float time) {
  GetNode()->SetScale(from);
  Tweens::Scale(GetNode(), to, time);
}

void EffectScale::repeatEffect(float delay) { StartRoutine(pulse(delay)); }

Routine EffectScale::pulse(float delay) {
  co_await Seconds(delay);
  while (true) {
    popTo(valueZoom);
    // Waits out both halves of the pop and then the pause: 0.2 + 0.2 + 0.5 is 0.9 seconds from
    // pulse to pulse.
    co_await Seconds(timeZoomIn + timeZoomOut + timeRepeatLoop);
  }
}

void EffectScale::popTo(float scale) { scaleThereAndBack(GetNode(), {scale, scale}, timeZoomIn, {1, 1}, timeZoomOut); }

void EffectScaleAlways::OnCreate() {
  if (customTime != 0) timeScale = customTime;
  oldScale = GetNode()->Scale();
}

void EffectScaleAlways::OnEnable() {
  IsAuto = true;
  breathe(true);
}

void EffectScaleAlways::OnDisable() {
  // Killed before the scale is restored, or a running tween would overwrite it.
  Tweens::KillOf(GetNode());
  IsAuto = false;
  GetNode()->SetScale(oldScale);
}

void EffectScaleAlways::breathe(bool out) {
  if (!IsAuto) return;
  // Each end starts the opposite half, so a full breath takes twice timeScale.
  Tweens::Scale(GetNode(), out ? Vec2{startScale, startScale} : oldScale, timeScale)
      .OnComplete(Bind(this, &EffectScaleAlways::breathe, !out));
}

void EffectScalePopup::OnCreate() { oldScale = GetNode()->Scale(); }

void EffectScalePopup::OnEnable() {
  if (!IsAuto) return;
  if (typeEff == TYPE_EFF::SCALE) return RunEffectScale();
  RunEffectShake();
}

void EffectScalePopup::RunEffectShake() {
  // Starts at 0.85 of the noted scale; OutBack runs slightly past the goal before settling, which
  // gives the spring.
  GetNode()->SetScale(oldScale * startScale);
  Tweens::Scale(GetNode(), oldScale, timeScale).SetEase(Ease::OutBack);
}

void EffectScalePopup::RunEffectScale() {
  scaleThereAndBack(GetNode(), oldScale * kNudgeScale, kNudgeSeconds, oldScale, kNudgeSeconds);
}

}  // namespace vorn
