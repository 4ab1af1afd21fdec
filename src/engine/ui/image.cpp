#include "engine/ui/image.h"

#include <cmath>
#include <numbers>

#include "engine/scene/clock.h"
#include "engine/scene/draw_list.h"

namespace vorn {

REGISTER_COMPONENT(Image)
REGISTER_COMPONENT(SpriteRenderer)

namespace {

constexpr float kCanvasUnitsPerWorldUnit = 100;
/// A picture that turns or moves by this much from one frame to the next is a blur to the eye.
constexpr float kFastDegreesPerFrame = 2;
constexpr float kFastUnitsPerFrame = 8;
constexpr float kDegreesPerRadian = 180 / std::numbers::pi_v<float>;

/// The largest rectangle of `shape`'s proportions inside `box`, standing at `pivot`.
Rect fitInto(const Rect& box, Vec2 shape, Vec2 pivot) {
  if (shape.x <= 0 || shape.y <= 0) return box;
  const Vec2 size = shape * std::min(box.width / shape.x, box.height / shape.y);
  const Vec2 corner = box.Min() + (box.Size() - size) * pivot;
  return {corner.x, corner.y, size.x, size.y};
}

/// The smallest rectangle of `shape`'s proportions that covers `box`, around its centre.
Rect coverOf(const Rect& box, Vec2 shape) {
  if (shape.x <= 0 || shape.y <= 0) return box;
  const Vec2 size = shape * std::max(box.width / shape.x, box.height / shape.y);
  const Vec2 corner = box.Center() - size / 2;
  return {corner.x, corner.y, size.x, size.y};
}

}  // namespace

void Image::SetNativeSize() {
  if (picture) GetNode()->SetSize(picture.Size());
}

void Image::SetFillAmount(float fraction) {
  amount = Clamp01(fraction);
  if (filled == FillMethod::None) filled = FillMethod::Horizontal;
}

void Image::SetFill(FillMethod method, FillOrigin from) {
  filled = method;
  origin = from;
}

bool Image::movesFast(const DrawState& state) {
  const int64_t frame = Clock::FrameCount();
  // A frame that must paint something new is drawn twice, and the second time is the one shown.
  if (frame == lastDrawnFrame) return wasFast;
  const float turn = std::atan2(state.matrix.b, state.matrix.a) * kDegreesPerRadian;
  const Vec2 centre = state.matrix.Apply(state.rect.Center());
  wasFast = frame == lastDrawnFrame + 1 && (std::abs(std::remainder(turn - lastTurn, 360.0f)) >= kFastDegreesPerFrame ||
                                            (centre - lastCentre).Length() >= kFastUnitsPerFrame);
  lastTurn = turn;
  lastCentre = centre;
  lastDrawnFrame = frame;
  return wasFast;
}

void Image::Draw(Renderer& renderer, const DrawState& state) {
  if (!picture && !solid) return;
  const SpriteDraw draw{color * state.tint, grey || state.grey, sliced,          filled, origin, amount,
                        clockwise,          additive,           movesFast(state)};
  if (cover && picture) {
    const Rect box = state.matrix.Bounds(state.rect);
    renderer.SetClip(state.clip ? box.Intersection(*state.clip) : box);
    renderer.DrawSprite(picture, coverOf(state.rect, picture.Size()), state.matrix, draw);
    renderer.SetClip(state.clip);
    return;
  }
  const Rect rect = keepAspect ? fitInto(state.rect, picture.Size(), {0.5f, 0.5f}) : state.rect;
  renderer.DrawSprite(picture, rect, state.matrix, draw);
}

Rect SpriteRenderer::Area(const Rect& nodeRect) const {
  const Vec2 pivot = GetNode()->GetPlacement().pivot;
  if (!nodeRect.Empty()) return keepAspect ? fitInto(nodeRect, picture.Size(), pivot) : nodeRect;
  const Vec2 size = picture.Size() / kCanvasUnitsPerWorldUnit;
  return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

// Drawn at its native size and scaled down, because corner radii and borders are in the picture's own units.
void SpriteRenderer::Draw(Renderer& renderer, const DrawState& state) {
  const Vec2 native = picture.Size();
  if (native.x <= 0 || native.y <= 0) return;
  const Rect area = Area(state.rect);
  const Vec2 scale{area.width / native.x * (flipX ? -1 : 1), area.height / native.y};
  renderer.DrawSprite(picture, Rect::FromCorners(-native / 2, native / 2),
                      state.matrix * Affine::From(area.Center(), 0, scale),
                      {.tint = color * state.tint, .grey = grey || state.grey, .additive = additive});
}

}  // namespace vorn
