#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/base/geometry.h"

namespace vorn {

/// Red, green, blue and opacity, each from 0 to 1. White by default, which as a tint changes nothing.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Color FromRgb(uint32_t rgb) { return FromBytes(rgb >> 16 & 0xff, rgb >> 8 & 0xff, rgb & 0xff); }

  /// Reads "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a common colour name.
  static std::optional<Color> Parse(std::string_view text);

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
  constexpr bool operator==(const Color&) const = default;
};

constexpr Color Lerp(Color from, Color to, float t) {
  return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

}  // namespace vorn
