/*
 * Turns lengths into bounded whole pixels, and builds, inverts and measures affine transforms.
 */
#include "engine/base/geometry.h"

#include <numbers>

namespace vorn {
namespace {

int Bounded(double whole) {
  // NaN would pass through the clamp, and converting it to int is undefined.
  if (std::isnan(whole)) return 0;
  return static_cast<int>(std::clamp(whole, -double{kMostPixels}, double{kMostPixels}));
}

}  // namespace

int Pixels(double length) { return Bounded(std::round(length)); }

int PixelsDown(double length) { return Bounded(std::floor(length)); }

int PixelsUp(double length) { return Bounded(std::ceil(length)); }

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
  if (degrees == 0) return {scale.x, 0, 0, scale.y, position.x, position.y};
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  const float cos = std::cos(radians);
  const float sin = std::sin(radians);
  return {cos * scale.x, sin * scale.x, -sin * scale.y, cos * scale.y, position.x, position.y};
}

Affine Affine::Inverse() const {
  const float determinant = Determinant();
  if (determinant == 0) return {0, 0, 0, 0, 0, 0};
  Affine inverse{d / determinant, -b / determinant, -c / determinant, a / determinant, 0, 0};
  // The translation is still 0 here, so this applies just the inverted scale and turn to the
  // reversed move. For scale 2 and move 6, the inverse is 0.5 and -3, which takes 8 back to 1.
  const Vec2 origin = inverse.Apply({-tx, -ty});
  inverse.tx = origin.x;
  inverse.ty = origin.y;
  return inverse;
}

Rect Affine::Bounds(const Rect& rect) const {
  const Vec2 center = Apply(rect.Center());
  // Absolute values keep the size positive under turns and flips: 4 by 2 turned by 90 degrees
  // gives 2 by 4.
  const Vec2 size{std::abs(a * rect.width) + std::abs(c * rect.height),
                  std::abs(b * rect.width) + std::abs(d * rect.height)};
  return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}

}  // namespace vorn
