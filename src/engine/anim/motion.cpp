/*
 * Computes the pose of each motion from progress alone, so the same progress gives the same pose
 * and nothing is remembered between frames. PoseOf first prepares a few shared waveforms, then
 * each case mixes them with eased spans of the progress. Motions made purely of the full wave meet
 * themselves at the seam of a loop, while others, such as Fall and Vanish, end displaced or
 * invisible and hold that look at progress 1.
 */
#include "engine/anim/motion.h"

#include <numbers>

#include "engine/anim/tween.h"

namespace vorn {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
/// Across the battlefield, in heights of the pet.
constexpr float kChargeReach = 3.3f;

/// How far `t` has come from `from` to `to`, from 0 to 1.
float span(float t, float from, float to) { return Clamp01((t - from) / (to - from)); }

/// Rises from 0 to 1 at `peak` and falls back.
float strike(float t, float from, float peak) {
  // For a strike from 0.25 to a peak at 0.5, t = 0.375 gives 0.25, t = 0.75 gives 0.5 on the way
  // back, and t = 1 gives 0.
  return t < peak ? Eased(Ease::InQuad, span(t, from, peak)) : 1 - Eased(Ease::InOutQuad, span(t, peak, 1));
}

Vec2 uniform(float scale) { return {scale, scale}; }

Color faded(float alpha) { return Color::White().WithAlpha(alpha); }

}  // namespace

Pose PoseOf(Motion motion, float t) {
  const float wave = std::sin(2 * kPi * t);
  const float arch = std::sin(kPi * t);
  // Five full swings that die away towards the end.
  const float tremble = std::sin(10 * kPi * t) * (1 - t);
  // One arch over the first 35 percent; it overlaps the start of the strikes below, so the pull
  // back blends into the blow.
  const float windUp = std::sin(kPi * span(t, 0, 0.35f));
  switch (motion) {
    case Motion::None:
      return {};
    case Motion::Bob:
      return {.scale = {1 - 0.015f * wave, 1 + 0.03f * wave}};
    case Motion::Lunge: {
      const float reach = strike(t, 0.25f, 0.5f);
      return {.offset = {0.75f * reach - 0.12f * windUp, 0.12f * reach}, .rotation = 8 * windUp - 14 * reach};
    }
    case Motion::Shoot: {
      const float kick = strike(t, 0.3f, 0.45f);
      return {.offset = {0.15f * kick - 0.1f * windUp, 0}, .scale = {1 + 0.1f * kick, 1 - 0.08f * windUp}};
    }
    case Motion::Cast:
      return {.offset = {0, 0.22f * arch}, .scale = uniform(1 + 0.16f * arch), .rotation = 4 * wave};
    case Motion::Flinch:
      return {.offset = {-0.14f * arch + 0.03f * tremble, 0},
              .rotation = 9 * arch,
              .tint = Lerp(Color::White(), Color{1, 0.35f, 0.35f, 1}, arch)};
    case Motion::Fall: {
      const float down = Eased(Ease::OutBounce, t);
      return {.offset = {0, 0.25f * down},
              .rotation = 85 * down,
              .tint = Lerp(Color::White(), {0.6f, 0.6f, 0.7f, 0.6f}, t)};
    }
    case Motion::Sleep:
      return {.scale = {1.02f, 0.93f + 0.015f * wave}, .tint = {0.6f, 0.62f, 0.8f, 1}};
    case Motion::Wobble:
      return {.rotation = 7 * wave, .tint = faded(0.8f + 0.2f * wave)};
    case Motion::Float:
      return {.offset = {0, 0.06f * wave}};
    case Motion::Pulse:
      // The square makes the slope 0 at both ends, so a loop has no visible kink.
      return {.scale = uniform(1 + 0.12f * arch * arch)};
    case Motion::Spin:
      return {.rotation = -360 * t};
    case Motion::Swing:
      return {.rotation = 10 * wave};
    case Motion::Blink:
      return {.tint = faded(1 - 0.7f * arch)};
    case Motion::Hop:
      return {.offset = {0, 0.25f * arch}};
    case Motion::Shake:
      return {.offset = {0.06f * tremble, 0}, .rotation = 6 * tremble};
    case Motion::Appear:
      // OutBack overshoots, so the picture grows past full size, about 1.09 at t = 0.5, before it
      // settles at 1.
      return {.scale = uniform(Eased(Ease::OutBack, t)), .tint = faded(span(t, 0, 0.4f))};
    case Motion::Vanish:
      // InBack goes negative first, so the picture swells slightly before it shrinks to nothing.
      return {.scale = uniform(1 - Eased(Ease::InBack, t)), .tint = faded(1 - span(t, 0.6f, 1))};
    case Motion::Burst:
      return {.scale = uniform(0.4f + Eased(Ease::OutCubic, t)), .tint = faded(1 - span(t, 0.45f, 1))};
    case Motion::Rise:
      // Fades in by 0.1, stays opaque until 0.6 and fades out by the end; at 0.8 the alpha is 1 -
      // 0.5.
      return {.offset = {0, 0.8f * Eased(Ease::OutQuad, t)}, .tint = faded(span(t, 0, 0.1f) - span(t, 0.6f, 1))};
    case Motion::Banner:
      return {.scale = uniform(Eased(Ease::OutBack, span(t, 0, 0.25f))), .tint = faded(1 - span(t, 0.8f, 1))};
    case Motion::Charge: {
      // Reaches 1 at 0.45, stays there until 0.58, and the second term then takes it back to 0.
      const float reach = Eased(Ease::InQuad, span(t, 0.22f, 0.45f)) - Eased(Ease::InOutQuad, span(t, 0.58f, 1));
      const float crouch = std::sin(kPi * span(t, 0, 0.25f));
      const float leapBack = std::sin(kPi * span(t, 0.58f, 1));
      return {.offset = {kChargeReach * reach - 0.15f * crouch, 0.1f * reach + 0.4f * leapBack},
              .scale = {1 + 0.08f * crouch, 1 - 0.12f * crouch},
              .rotation = 14 * leapBack - 12 * reach};
    }
    case Motion::Pop:
      // The two terms add up to 1.35 at t = 0.15, and the bump has gone by 0.3, which leaves 1.
      return {.offset = {0, 1.2f * t},
              .scale = uniform(Eased(Ease::OutBack, span(t, 0, 0.15f)) + 0.35f * std::sin(kPi * span(t, 0, 0.3f))),
              .tint = faded(1 - span(t, 0.7f, 1))};
  }
  return {};
}

}  // namespace vorn
