#include "engine/render/turned_copy.h"

#include <immintrin.h>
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
  int64_t first = std::clamp<int64_t>(PixelsUp(std::min(a, b)) - 1, 0, count);
  int64_t end = std::clamp<int64_t>(PixelsUp(std::max(a, b)) + 1, first, count);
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

#define VORN_AVX2 [[gnu::target("avx2"), gnu::always_inline]] inline

/// A weight per pixel spread over its four channels, for the pixels that unpacking puts in the low or high half.
VORN_AVX2 __m256i Spread(__m256i weights, bool high) {
  const __m256i doubled = _mm256_or_si256(weights, _mm256_slli_epi32(weights, 16));
  return high ? _mm256_unpackhi_epi32(doubled, doubled) : _mm256_unpacklo_epi32(doubled, doubled);
}

/// The channels of the low or high half of the pixels, in 16 bits.
VORN_AVX2 __m256i Unpack(__m256i texels, bool high) {
  return high ? _mm256_unpackhi_epi8(texels, _mm256_setzero_si256())
              : _mm256_unpacklo_epi8(texels, _mm256_setzero_si256());
}

/// Each 16-bit channel times an alpha, rounded as pixman rounds it.
VORN_AVX2 __m256i TimesLanes(__m256i channels, __m256i alphas) {
  const __m256i product = _mm256_add_epi16(_mm256_mullo_epi16(channels, alphas), _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(product, _mm256_srli_epi16(product, 8)), 8);
}

/// What shows of the low or high half of `before` under texels whose channels are given in 16 bits.
VORN_AVX2 __m256i KeptUnder(__m256i before, bool high, __m256i channels) {
  const __m256i alphas = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(channels, 0xff), 0xff);
  return TimesLanes(Unpack(before, high), _mm256_sub_epi16(_mm256_set1_epi16(255), alphas));
}

/// The sample points of eight pixels of a row, in 16.16 fixed point, and where their texels lie.
struct EightSamples {
  VORN_AVX2 EightSamples(int32_t x, int32_t y, int32_t stepX, int32_t stepY, int stride)
      : xs(_mm256_add_epi32(_mm256_set1_epi32(x), _mm256_mullo_epi32(Lanes(), _mm256_set1_epi32(stepX)))),
        ys(_mm256_add_epi32(_mm256_set1_epi32(y), _mm256_mullo_epi32(Lanes(), _mm256_set1_epi32(stepY)))),
        eightX(_mm256_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(stepX) * 8))),
        eightY(_mm256_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(stepY) * 8))),
        stride32(_mm256_set1_epi32(stride)) {}

  /// The index of each sample's top-left texel.
  VORN_AVX2 __m256i Index() const {
    return _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(ys, 16), stride32), _mm256_srai_epi32(xs, 16));
  }
  /// On to the next eight pixels.
  VORN_AVX2 void Advance() {
    xs = _mm256_add_epi32(xs, eightX);
    ys = _mm256_add_epi32(ys, eightY);
  }

  /// The lane numbers, 0 to 7.
  VORN_AVX2 static __m256i Lanes() { return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7); }

  __m256i xs, ys;
  const __m256i eightX, eightY, stride32;
};

/// The middle of a row, where all four texels of every pixel lie inside, eight pixels at a time: the same sums and
/// roundings as `Mixed` and `Put`, in 16-bit lanes. Gives the first column that it left.
[[gnu::target("avx2")]] int DrawMiddleEights(const uint32_t* texels, int stride, int32_t x, int32_t y, int32_t stepX,
                                             int32_t stepY, int first, int end, uint8_t fade, bool adds,
                                             uint32_t* pixels) {
  EightSamples samples(x, y, stepX, stepY, stride);
  const __m256i weightMask = _mm256_set1_epi32(0x7f);
  const __m256i whole = _mm256_set1_epi16(128);
  const __m256i fades = _mm256_set1_epi16(fade);
  const auto* base = reinterpret_cast<const int*>(texels);
  int column = first;
  for (; column + 8 <= end; column += 8) {
    const __m256i index = samples.Index();
    const __m256i topLeft = _mm256_i32gather_epi32(base, index, 4);
    const __m256i topRight = _mm256_i32gather_epi32(base + 1, index, 4);
    const __m256i bottomLeft = _mm256_i32gather_epi32(base + stride, index, 4);
    const __m256i bottomRight = _mm256_i32gather_epi32(base + stride + 1, index, 4);
    const __m256i across = _mm256_and_si256(_mm256_srli_epi32(samples.xs, 9), weightMask);
    const __m256i down = _mm256_and_si256(_mm256_srli_epi32(samples.ys, 9), weightMask);
    __m256i halves[2];
    for (int h = 0; h < 2; ++h) {
      const __m256i downs = Spread(down, h);
      const __m256i ups = _mm256_sub_epi16(whole, downs);
      const __m256i left = _mm256_add_epi16(_mm256_mullo_epi16(Unpack(topLeft, h), ups),
                                            _mm256_mullo_epi16(Unpack(bottomLeft, h), downs));
      const __m256i right = _mm256_add_epi16(_mm256_mullo_epi16(Unpack(topRight, h), ups),
                                             _mm256_mullo_epi16(Unpack(bottomRight, h), downs));
      const __m256i acrosses = Spread(across, h);
      const __m256i lefts = _mm256_sub_epi16(whole, acrosses);
      // Left and right of each channel side by side, and summed by their weights into 32 bits.
      const __m256i even =
          _mm256_madd_epi16(_mm256_unpacklo_epi16(left, right), _mm256_unpacklo_epi16(lefts, acrosses));
      const __m256i odd = _mm256_madd_epi16(_mm256_unpackhi_epi16(left, right), _mm256_unpackhi_epi16(lefts, acrosses));
      __m256i shown = _mm256_packs_epi32(_mm256_srli_epi32(even, 14), _mm256_srli_epi32(odd, 14));
      if (fade != 255) shown = TimesLanes(shown, fades);
      halves[h] = shown;
    }
    auto* target = reinterpret_cast<__m256i*>(pixels + column);
    const __m256i before = _mm256_loadu_si256(target);
    __m256i after;
    if (adds) {
      after = _mm256_adds_epu8(_mm256_packus_epi16(halves[0], halves[1]), before);
    } else {
      __m256i kept[2];
      for (int h = 0; h < 2; ++h) kept[h] = KeptUnder(before, h, halves[h]);
      after = _mm256_adds_epu8(_mm256_packus_epi16(halves[0], halves[1]), _mm256_packus_epi16(kept[0], kept[1]));
    }
    _mm256_storeu_si256(target, after);
    samples.Advance();
  }
  return column;
}

/// A sharp copy's row, eight pixels at a time: the texel under each sample point, laid on as `Put` lays it. Gives the
/// first column that it left.
[[gnu::target("avx2")]] int DrawSharpEights(const uint32_t* texels, int stride, int32_t x, int32_t y, int32_t stepX,
                                            int32_t stepY, int first, int end, uint32_t* pixels) {
  EightSamples samples(x, y, stepX, stepY, stride);
  const auto* base = reinterpret_cast<const int*>(texels);
  int column = first;
  for (; column + 8 <= end; column += 8) {
    const __m256i index = samples.Index();
    const __m256i shown = _mm256_i32gather_epi32(base, index, 4);
    auto* target = reinterpret_cast<__m256i*>(pixels + column);
    const __m256i before = _mm256_loadu_si256(target);
    __m256i kept[2];
    for (int h = 0; h < 2; ++h) kept[h] = KeptUnder(before, h, Unpack(shown, h));
    _mm256_storeu_si256(target, _mm256_adds_epu8(shown, _mm256_packus_epi16(kept[0], kept[1])));
    samples.Advance();
  }
  return column;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

}  // namespace

void DrawTurned(const Bitmap& source, PixelArea part, const FixedMap& map, uint8_t fade, bool adds, Bitmap& target,
                PixelArea reach, bool sharp) {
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
    uint32_t* pixels = reinterpret_cast<uint32_t*>(&target.At(reach.x, reach.y + row));
    if (sharp) {
      const auto [firstX, endX] = StepsWithin(start.vector[0], stepX, 0, int64_t{width} * pixman_fixed_1, reach.width);
      const auto [firstY, endY] = StepsWithin(start.vector[1], stepY, 0, int64_t{height} * pixman_fixed_1, reach.width);
      const int first = std::max(firstX, firstY);
      const int end = std::max(std::min(endX, endY), first);
      const auto at = [&](int column) {
        return std::pair{static_cast<pixman_fixed_t>(start.vector[0] + int64_t{column} * stepX),
                         static_cast<pixman_fixed_t>(start.vector[1] + int64_t{column} * stepY)};
      };
      int column = first;
      if (plain && HasAvx2() && end - first >= 8) {
        const auto [x, y] = at(first);
        column = DrawSharpEights(texels, stride, x, y, stepX, stepY, first, end, pixels);
      }
      for (; column < end; ++column) {
        const auto [x, y] = at(column);
        Put(texels[(y >> 16) * stride + (x >> 16)], pixels[column], fade, adds);
      }
      continue;
    }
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
    int column = middle;
    if (HasAvx2() && middleEnd - middle >= 8) {
      column = DrawMiddleEights(texels, stride, x, y, stepX, stepY, middle, middleEnd, fade, adds, pixels);
      x = static_cast<pixman_fixed_t>(startX + int64_t{column} * stepX);
      y = static_cast<pixman_fixed_t>(startY + int64_t{column} * stepY);
    }
    for (; column < middleEnd; ++column, x += stepX, y += stepY) {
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
