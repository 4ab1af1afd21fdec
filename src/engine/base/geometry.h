#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorn {

/// A point, size or scale. The engine is flat: there is no z, and sorting decides what is in front.
struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
  constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(Vec2 other) const { return {x * other.x, y * other.y}; }
  constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
  constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
  constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
  constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
  constexpr bool operator==(const Vec2&) const = default;

  /// Axis 0 is x, axis 1 is y.
  constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
  constexpr float operator[](int axis) const { return axis == 0 ? x : y; }

  float Length() const { return std::hypot(x, y); }
};

/// Distances from the four edges of a rectangle.
struct Insets {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;

  constexpr Vec2 Total() const { return {left + right, bottom + top}; }
  constexpr bool operator==(const Insets&) const = default;
};

/// An upright rectangle; (x, y) is its lower-left corner.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  static constexpr Rect FromCorners(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + width, y + height}; }
  constexpr Vec2 Size() const { return {width, height}; }
  constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool Empty() const { return width <= 0 || height <= 0; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;

  constexpr Rect Shrunk(const Insets& by) const {
    return {x + by.left, y + by.bottom, width - by.Total().x, height - by.Total().y};
  }
  /// The common part, which is `Empty` when there is none.
  constexpr Rect Intersection(const Rect& other) const {
    return FromCorners({std::max(x, other.x), std::max(y, other.y)},
                       {std::min(Max().x, other.Max().x), std::min(Max().y, other.Max().y)});
  }
};

/// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  /// Scales, then turns counter-clockwise, then moves.
  static Affine From(Vec2 position, float degrees, Vec2 scale);

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vec2 Translation() const { return {tx, ty}; }
  constexpr float Determinant() const { return a * d - b * c; }

  /// `inner` first, then this.
  constexpr Affine operator*(const Affine& inner) const {
    const Vec2 origin = Apply(inner.Translation());
    return {a * inner.a + c * inner.b,
            b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,
            b * inner.c + d * inner.d,
            origin.x,
            origin.y};
  }

  /// A flattened transform has no inverse; it gives one that maps everything to the origin.
  Affine Inverse() const;
  /// The upright rectangle around the transformed `rect`.
  Rect Bounds(const Rect& rect) const;
};

constexpr float Lerp(float from, float to, float t) { return t == 1 ? to : from + (to - from) * t; }
constexpr Vec2 Lerp(Vec2 from, Vec2 to, float t) { return {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)}; }
constexpr float Clamp01(float value) { return value > 0 ? (value < 1 ? value : 1) : 0; }

/// The most whole pixels that a length or coordinate becomes, either way: far beyond any screen or picture, and small
/// enough that a hundred such lengths added up, or one in the 64ths of a pixel that fonts are sized in, fit in an int.
constexpr int kMostPixels = 1 << 24;
static_assert(kMostPixels <= std::numeric_limits<int>::max() / 100, "a hundred of the longest lengths fit in an int");
static_assert(kMostPixels <= std::numeric_limits<int>::max() / 64, "the longest length in 64ths fits in an int");

/// A length or coordinate rounded to whole pixels, halves away from zero. Any number gives one: what lies beyond
/// `kMostPixels` either way is held there, and NaN is 0.
int Pixels(double length);
/// Likewise, rounded down and up.
int PixelsDown(double length);
int PixelsUp(double length);

/// Steps toward `target` by at most `step`.
constexpr float MoveTowards(float value, float target, float step) {
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace vorn
