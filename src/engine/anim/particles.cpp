/*
 * Draws an effect as copies of one picture, with no state kept for a single particle. Update moves
 * one shared clock and ends an effect that does not loop; Draw derives each copy's age from that
 * clock and its index, and placeOf turns the two into a place.
 */
#include "engine/anim/particles.h"

#include <numbers>

#include "engine/anim/tween.h"
#include "engine/render/renderer.h"
#include "engine/scene/clock.h"
#include "engine/scene/draw_list.h"

namespace vorn {

REGISTER_COMPONENT(Particles)

namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

/// Evenly scattered numbers from 0 to 1. Drawing must not use up the game's random numbers.
float scatter(int index) { return std::fmod(static_cast<float>(index + 1) * std::numbers::phi_v<float>, 1.0f); }

Vec2 direction(float turns) { return {std::cos(turns * kTurn), std::sin(turns * kTurn)}; }

}  // namespace

void Particles::Play() {
  time = 0;
  playing = true;
}

void Particles::Update() {
  time += Clock::DeltaTime();
  if (!playing || loop || time < life) return;
  // Cleared before the call, so that a listener may call Play again.
  playing = false;
  OnEnd();
}

Vec2 Particles::placeOf(int index, float age) const {
  // Draw calls this only for indices below `count`, so `count` is not 0 here.
  const float share = static_cast<float>(index) / static_cast<float>(count);
  const float reach = 0.55f + 0.45f * scatter(index);
  const float lane = 2 * scatter(index) - 1 + 0.05f * std::sin((age + share) * kTurn);
  switch (flow) {
    case ParticleFlow::Burst:
      // Looping particles are born one after another; evenly spaced directions would make the
      // burst sweep round like a clock hand.
      return direction(loop ? scatter(index) : share) * (reach * Eased(Ease::OutCubic, age));
    case ParticleFlow::Gather:
      return direction(scatter(index)) * (reach * (1 - age));
    case ParticleFlow::Rise:
      return {lane, 2 * age * reach - 1};
    case ParticleFlow::Fall:
      return {lane, 1 - 2 * age};
    case ParticleFlow::Orbit:
      // In a loop the age already holds the particle's head start, so adding `share` would count
      // the spacing twice.
      return direction(loop ? age : age + share);
  }
  return {};
}

void Particles::Draw(Renderer& renderer, const DrawState& state) {
  const Vec2 native = picture.Size();
  if (!playing || life <= 0 || native.y <= 0) return;
  // In a 200 by 100 rectangle, a size of 0.25 and a picture 50 high give 100 * 0.25 / 50 = 0.5.
  const float scale = std::min(state.rect.width, state.rect.height) * particleSize / native.y;
  for (int i = 0; i < count; ++i) {
    const float headStart = static_cast<float>(i) / static_cast<float>(count);
    const float age = loop ? std::fmod(time / life + headStart, 1.0f) : Clamp01(time / life);
    const bool steady = loop && flow == ParticleFlow::Orbit;
    // Fades in over the first eighth of the life and out over the last 0.4; a looping orbit has no
    // end to hide.
    const float alpha = steady ? 1 : Clamp01(age * 8) * Clamp01((1 - age) * 2.5f);
    const Vec2 position = state.rect.Center() + placeOf(i, age) * state.rect.Size() / 2;
    renderer.DrawSprite(picture, Rect::FromCorners(-native / 2, native / 2),
                        state.matrix * Affine::From(position, 0, {scale, scale}),
                        {.tint = color * state.tint * Color::White().WithAlpha(alpha), .additive = additive});
  }
}

}  // namespace vorn
