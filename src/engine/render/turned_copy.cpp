#include "engine/render/turned_copy.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vorn {
namespace {

/// The steps `i` from 0 to `count` at which `start + i * step` lies in [low, high).
std::pair<int, int> StepsWithin(int64_t start, int64_t step, int64_t low, int64_t high, int count) {
  const auto inside = [&](int64_t i) { return start + i * step >= low && start + i * step < high; };
  if (step == 0) return inside(0) ? std::pair{0, count} : std::pair{0, 0};
  // Estimated, then put right by exact steps.
  const double a = static_cast<double>(low - start) / static_cast<double>(step);
  const double b = static_cast<double>(high - start) / static_cast<double>(step);
  int64_t first = std::clamp<int64_t>(static_cast<int64_t>(std::ceil(std::min(a, b))) - 1, 0, count);
  int64_t end = std::clamp<int64_t>(static_cast<int64_t>(std::ceil(std::max(a, b))) + 1, first, count);
  while (first < end && !inside(first)) ++first;
  while (end > first && !inside(end - 1)) --end;
  while (first > 0 && inside(first - 1)) --first;
  while (end < count && inside(end)) ++end;
  return {static_cast<int>(first), static_cast<int>(end)};
}

/// Each channel of a texel times an alpha, rounded as pixman rounds it.
uint32_t Times(uint32_t texel, uint32_t alpha) {
  constexpr uint32_t kPair = 0x00ff00ff;
  uint32_t even = (texel & kPair) * alpha + 0x00800080;
  even = ((even + ((even >> 8) & kPair)) >> 8) & kPair;
  uint32_t odd = ((texel >> 8) & kPair) * alpha + 0x00800080;
  odd = (odd + ((odd >> 8) & kPair)) & ~kPair;
  return even | odd;
}

/// Each channel's sum, at most 255.
uint32_t SaturatedSum(uint32_t a, uint32_t b) {
  constexpr uint32_t kPair = 0x00ff00ff;
  const auto pair = [](uint32_t x, uint32_t y) {
    uint32_t sum = x + y;
    sum |= 0x01000100 - ((sum >> 8) & kPair);
    return sum & kPair;
  };
  return pair(a & kPair, b & kPair) | pair((a >> 8) & kPair, (b >> 8) & kPair) << 8;
}

/// Pixman's bilinear mix of four texels by 7-bit weights: each channel the sum of its shares, rounded down.
[[gnu::always_inline]] inline uint32_t Mixed(uint32_t topLeft, uint32_t topRight, uint32_t bottomLeft,
                                             uint32_t bottomRight, int across, int down) {
  if (topLeft == topRight && topLeft == bottomLeft && topLeft == bottomRight) return topLeft;
  const uint64_t x = static_cast<uint64_t>(across) << 1;
  const uint64_t y = static_cast<uint64_t>(down) << 1;
  const uint64_t both = x * y;
  const uint64_t rightOnly = x * (256 - y);
  const uint64_t downOnly = (256 - x) * y;
  const uint64_t neither = (256 - x) * (256 - y);
  const auto sum = [&](auto spread) {
    return spread(topLeft) * neither + spread(topRight) * rightOnly + spread(bottomLeft) * downOnly +
           spread(bottomRight) * both;
  };
  const uint64_t alphaBlue = sum([](uint64_t texel) { return texel & 0xff0000ff; });
  const uint64_t redGreen = sum([](uint64_t texel) { return ((texel << 16) & 0xff00000000) | (texel & 0xff00); });
  const uint64_t mixed =
      (alphaBlue & 0x0000ff0000ff0000) | ((redGreen >> 16) & 0x000000ff00000000) | (redGreen & 0xff000000);
  return static_cast<uint32_t>(mixed >> 16);
}

/// Lays a mixed texel on a pixel, or adds it.
[[gnu::always_inline]] inline void Put(uint32_t shown, uint32_t& pixel, uint8_t fade, bool adds) {
  if (fade != 255) shown = Times(shown, fade);
  if (shown == 0) return;
  if (adds) {
    pixel = SaturatedSum(shown, pixel);
  } else if (shown >> 24 == 255) {
    pixel = shown;
  } else {
    pixel = SaturatedSum(shown, Times(pixel, 255 - (shown >> 24)));
  }
}

}  // namespace

void DrawTurned(const Bitmap& source, PixelArea part, const FixedMap& map, uint8_t fade, bool adds, Bitmap& target,
                PixelArea reach) {
  constexpr pixman_fixed_t kHalf = pixman_fixed_1 / 2;
  const uint32_t* texels = reinterpret_cast<const uint32_t*>(&source.At(0, 0)) + part.y * source.Width() + part.x;
  const int stride = source.Width();
  const int width = part.width;
  const int height = part.height;
  const auto texelAt = [&](int x, int y) {
    return x < 0 || y < 0 || x >= width || y >= height ? 0u : texels[y * stride + x];
  };
  // Pixman finds the first pixel of each row by the transform, then steps by its first column, in 32 bits.
  const pixman_transform transform{{{map.xx, map.xy, map.x0}, {map.yx, map.yy, map.y0}, {0, 0, pixman_fixed_1}}};
  const pixman_fixed_t stepX = map.xx;
  const pixman_fixed_t stepY = map.yx;
  const bool plain = fade == 255 && !adds;
  for (int row = 0; row < reach.height; ++row) {
    pixman_vector start{{kHalf, pixman_int_to_fixed(row) + kHalf, pixman_fixed_1}};
    if (!pixman_transform_point_3d(&transform, &start)) continue;
    // Offset by half a texel, the sample point's integer part is the top-left of the four texels that it mixes.
    const int64_t startX = int64_t{start.vector[0]} - kHalf;
    const int64_t startY = int64_t{start.vector[1]} - kHalf;
    const auto within = [&](int low, int high) {
      const auto [firstX, endX] = StepsWithin(startX, stepX, int64_t{low} * pixman_fixed_1,
                                              int64_t{width + high} * pixman_fixed_1, reach.width);
      const auto [firstY, endY] = StepsWithin(startY, stepY, int64_t{low} * pixman_fixed_1,
                                              int64_t{height + high} * pixman_fixed_1, reach.width);
      return std::pair{std::max(firstX, firstY), std::max(std::min(endX, endY), std::max(firstX, firstY))};
    };
    // Something shows while the top-left texel is at most one outside; all four are inside in the middle.
    const auto [first, end] = within(-1, 0);
    auto [middle, middleEnd] = within(0, -1);
    middle = std::clamp(middle, first, end);
    middleEnd = std::clamp(middleEnd, middle, end);

    uint32_t* pixels = reinterpret_cast<uint32_t*>(&target.At(reach.x, reach.y + row));
    const auto edge = [&](int from, int to) {
      for (int column = from; column < to; ++column) {
        const auto x = static_cast<pixman_fixed_t>(startX + int64_t{column} * stepX);
        const auto y = static_cast<pixman_fixed_t>(startY + int64_t{column} * stepY);
        const int left = pixman_fixed_to_int(x);
        const int top = pixman_fixed_to_int(y);
        Put(Mixed(texelAt(left, top), texelAt(left + 1, top), texelAt(left, top + 1), texelAt(left + 1, top + 1),
                  (x >> 9) & 0x7f, (y >> 9) & 0x7f),
            pixels[column], fade, adds);
      }
    };
    edge(first, middle);
    auto x = static_cast<pixman_fixed_t>(startX + int64_t{middle} * stepX);
    auto y = static_cast<pixman_fixed_t>(startY + int64_t{middle} * stepY);
    for (int column = middle; column < middleEnd; ++column, x += stepX, y += stepY) {
      const uint32_t* upper = texels + (y >> 16) * stride + (x >> 16);
      const uint32_t* lower = upper + stride;
      const uint32_t shown = Mixed(upper[0], upper[1], lower[0], lower[1], (x >> 9) & 0x7f, (y >> 9) & 0x7f);
      if (plain) {
        if (shown >> 24 == 255) {
          pixels[column] = shown;
        } else if (shown != 0) {
          pixels[column] = SaturatedSum(shown, Times(pixels[column], 255 - (shown >> 24)));
        }
      } else {
        Put(shown, pixels[column], fade, adds);
      }
    }
    edge(middleEnd, end);
  }
}

}  // namespace vorn
