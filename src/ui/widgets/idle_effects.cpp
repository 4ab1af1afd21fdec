/*
 * Small animations that keep themselves going. EffectFadeLoop and FlyFloatingEffect chain tweens,
 * where the end of one starts the next, so killing the current one ends the loop. EffectFusion and
 * ShakeObject use routines that wait between steps. Rotate only advances an angle each frame,
 * which AdjustDrawing turns into a matrix.
 */
#include "ui/widgets/idle_effects.h"

#include <numbers>
#include "engine/base/random.h"
#include "engine/scene/clock.h"
#include "engine/scene/draw_list.h"
#include "engine/ui/image.h"

namespace vorn {

REGISTER_COMPONENT(EffectFadeLoop)
REGISTER_COMPONENT(EffectFusion)
REGISTER_COMPONENT(ShakeObject)
REGISTER_COMPONENT(FlyFloatingEffect)
REGISTER_COMPONENT(Rotate)

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;
constexpr float kFloatDelay = 0.5f;
constexpr float kDegreesPerSecond = 100;

}  // namespace

void EffectFadeLoop::OnFirstFrame() {
  if (isRuning) StartEffect();
}

void EffectFadeLoop::StartEffect() {
  const Ref<Graphic> graphic = GetComponent<Graphic>();
  if (!graphic) return;
  isRuning = true;
  // A second start would otherwise leave two chains fading the same graphic.
  fade.Kill();
  graphic->SetAlpha(minFade);
  fadeUp();
}

// One round up and down takes secondLoop, half of it each way, and then calls this again.
void EffectFadeLoop::fadeUp() {
  const Ref<Graphic> graphic = GetComponent<Graphic>();
  fade = Tweens::Fade(graphic, maxFade, secondLoop / 2).OnComplete(Bind(this, [this, graphic] {
    fade = Tweens::Fade(graphic, minFade, secondLoop / 2).OnComplete(Bind(this, &EffectFadeLoop::fadeUp));
  }));
}

void EffectFadeLoop::StopEffect() {
  isRuning = false;
  fade.Kill();
  if (const Ref<Graphic> graphic = GetComponent<Graphic>()) graphic->SetAlpha(maxFade);
}

void EffectFusion::OnCreate() { spriteRenderer->SetSortingLayer("Effect"); }

void EffectFusion::OnEnable() { StartRoutine(play()); }

Routine EffectFusion::play() {
  const Ref<Node> sprite = spriteRenderer->GetNode();
  // Reset on each showing, since the last run left the sprite enlarged and lifted.
  sprite->SetScale(0);
  sprite->SetLocalPosition({});
  co_await Seconds(0.3);
  Tweens::Scale(sprite, 2, 0.3f).SetEase(Ease::OutBack).OnComplete([sprite] { Tweens::MoveLocalY(sprite, 1, 0.4f); });
}

void ShakeObject::OnEnable() {
  if (isAutoShake) StartShake(0);
}

void ShakeObject::StartShake(float delay) {
  // Ends a shake that is still running, so that one routine at a time turns the node, and starts
  // from upright.
  StopShake();
  shaking = StartRoutine(shake(delay));
}

void ShakeObject::StopShake() {
  shaking.Stop();
  swing.Kill();
  GetNode()->SetRotation(0);
}

Routine ShakeObject::shake(float delay) {
  co_await Seconds(delay);
  while (true) {
    // A duration of 0.5 and a vibrato of 15 give 7.5, cut to 7 swings of about 0.07 seconds. At
    // least two are needed, one out and one home.
    const int swings = std::max(static_cast<int>(duration * static_cast<float>(vibrato)), 2);
    const float seconds = duration / static_cast<float>(swings);
    for (int left = swings - 1; left >= 0; --left) {
      const float stray = static_cast<float>(Random::Global().Range(-random, random + 1)) * kRadiansPerDegree;
      // The stray only shortens a swing: 40 degrees off a strength of 15 leaves about 11.5. The
      // last swing goes to 0, so the node rests upright.
      const float reach = left == 0 ? 0 : strength * std::cos(stray);
      // The parity of the swings left alternates the side.
      swing = Tweens::Rotate(GetNode(), left % 2 == 0 ? reach : -reach, seconds);
      co_await Seconds(seconds);
    }
    co_await Seconds(timeLoop);
  }
}

void FlyFloatingEffect::OnCreate() { oldPos = GetNode()->LocalPosition(); }

void FlyFloatingEffect::OnEnable() { rise(delayStart > 0 ? kFloatDelay : 0); }

void FlyFloatingEffect::OnDisable() {
  // The tweens go first, or they would move the node away from the restored position.
  Tweens::KillOf(GetNode());
  GetNode()->SetLocalPosition(oldPos);
}

void FlyFloatingEffect::rise(float delay) {
  Tweens::MoveLocalY(GetNode(), static_cast<float>(strength), time)
      .SetEase(Ease::InOutQuad)
      .SetDelay(delay)
      .OnComplete(Bind(this, &FlyFloatingEffect::fall));
}

void FlyFloatingEffect::fall() {
  // Rises again without a delay, so the delay of OnEnable counts once for each showing.
  Tweens::MoveLocalY(GetNode(), static_cast<float>(-strength), time)
      .SetEase(Ease::InOutSine)
      .OnComplete(Bind(this, &FlyFloatingEffect::rise, 0.0f));
}

// Wrapped at 360 to keep the angle small; a full turn takes 3.6 seconds.
void Rotate::Update() { angle = std::fmod(angle + kDegreesPerSecond * Clock::DeltaTime(), 360.0f); }

void Rotate::AdjustDrawing(DrawState& state) {
  // The cosine is the width seen from the front: 1 at 0 degrees, 0 at 90, and -1, mirrored, at
  // 180.
  state.matrix = state.matrix * Affine::From({}, 0, {std::cos(angle * kRadiansPerDegree), 1});
}

}  // namespace vorn
