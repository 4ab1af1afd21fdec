/*
 * Turns linear progress into eased progress. Only the "in" form of each curve is written out;
 * Eased mirrors it for "out" and joins two halves for "in-out". Bounce alone is defined the other
 * way round, from its "out" form.
 */
#include <numbers>

#include "engine/anim/tween.h"

namespace vorn {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

enum class Curve { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };

// Four parabolas that meet at 1, each hop shallower than the last: their lowest points are 0,
// 0.75, 0.9375 and 0.984375.
float bounceOut(float t) {
  constexpr float kStiffness = 7.5625f;
  constexpr float kSpan = 2.75f;
  const auto hop = [t](float middle, float floor) { return kStiffness * (t - middle) * (t - middle) + floor; };
  if (t < 1 / kSpan) return hop(0, 0);
  if (t < 2 / kSpan) return hop(1.5f / kSpan, 0.75f);
  if (t < 2.5f / kSpan) return hop(2.25f / kSpan, 0.9375f);
  return hop(2.625f / kSpan, 0.984375f);
}

float easeIn(Curve curve, float t) {
  constexpr float kOvershoot = 1.70158f;
  switch (curve) {
    case Curve::Sine:
      return 1 - std::cos(t * kPi / 2);
    case Curve::Quad:
      return t * t;
    case Curve::Cubic:
      return t * t * t;
    case Curve::Quart:
      return t * t * t * t;
    case Curve::Quint:
      return t * t * t * t * t;
    case Curve::Expo:
      return std::exp2(10 * t - 10);
    case Curve::Circ:
      return 1 - std::sqrt(1 - t * t);
    case Curve::Back:
      // Dips below 0 first, to about -0.088 at t = 0.5, so results may leave the range 0 to 1.
      return t * t * ((kOvershoot + 1) * t - kOvershoot);
    case Curve::Elastic:
      return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * 2 * kPi / 3);
    case Curve::Bounce:
      return 1 - bounceOut(1 - t);
  }
  return t;
}

}  // namespace

// After `Linear` the eases come in threes (in, out, in-out), in the order of `Curve`.
float Eased(Ease ease, float progress) {
  // The ends are returned exactly; Expo, for one, would give 2^-10 instead of 0 at the start.
  if (ease == Ease::Linear || progress <= 0 || progress >= 1) return Clamp01(progress);
  const int index = static_cast<int>(ease) - 1;
  // OutCubic is 8, so index 7 gives curve 2 (Cubic) and remainder 1 (out); at progress 0.5 that is
  // 1 - 0.125 = 0.875.
  const auto curve = static_cast<Curve>(index / 3);
  if (index % 3 == 0) return easeIn(curve, progress);
  if (index % 3 == 1) return 1 - easeIn(curve, 1 - progress);
  return progress < 0.5f ? easeIn(curve, 2 * progress) / 2 : 1 - easeIn(curve, 2 - 2 * progress) / 2;
}

}  // namespace vorn
