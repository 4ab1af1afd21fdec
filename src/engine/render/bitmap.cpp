/*
 * Holds the pixel work done on the processor: taking in SDL surfaces, cropping, resizing,
 * compositing, recolouring and painting rounded boxes. Texels keep straight alpha throughout,
 * apart from what Premultiply leaves behind. Sums of several colours go through Blend, which
 * weights each by its alpha in floating point and rounds to bytes once, at the end. Resizing first
 * works out which source pixels each output pixel covers, then blends rows and after them columns.
 */
#include "engine/render/bitmap.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

namespace vorn {
namespace {

// The four channels side by side, for the processor to work on at once.
using Packed = uint8_t __attribute__((vector_size(4)));

constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;

uint8_t ToByte(float unit) { return static_cast<uint8_t>(Clamp01(unit) * 255 + 0.5f); }
// Divides by 255 with rounding to the nearest, so 255 acts as one: 255 times x gives exactly x.
uint8_t Multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

Texel Tinted(Texel texel, Texel tint) {
  using Words = uint16_t __attribute__((vector_size(8)));
  const auto widen = [](Texel narrow) { return __builtin_convertvector(std::bit_cast<Packed>(narrow), Words); };
  // Sixteen bits are enough: the largest value is 255 * 255 + 127 = 65152.
  return std::bit_cast<Texel>(__builtin_convertvector((widen(texel) * widen(tint) + 127) / 255, Packed));
}

Texel Over(Texel above, Texel below) {
  // The second test also keeps alpha below from being zero: past it, a clear pixel above leaves
  // rest equal to below.a, which is at least 1.
  if (above.a == 255 || below.a == 0) return above;
  const int rest = Multiply(below.a, 255 - above.a);
  const int alpha = above.a + rest;
  // Dividing by the joint alpha makes the colour straight again. White at alpha 128 over opaque
  // black has rest 127 and alpha 255, and gives 255 * 128 / 255 = 128.
  const auto mix = [&](int top, int bottom) { return static_cast<uint8_t>((top * above.a + bottom * rest) / alpha); };
  return {mix(above.b, below.b), mix(above.g, below.g), mix(above.r, below.r), static_cast<uint8_t>(alpha)};
}

/// A weighted sum of colours, premultiplied so that transparent ones do not darken it.
class Blend {
 public:
  void Add(Texel texel, float weight) {
    // With 1 in place of the alpha, the multiplication below leaves colour times alpha in three
    // lanes and the weighted alpha itself in the fourth.
    const Channels channels =
        __builtin_convertvector(std::bit_cast<Packed>(Texel{texel.b, texel.g, texel.r, 1}), Channels);
    sum += channels * (texel.a * weight);
  }

  void Add(const Blend& other, float weight) { sum += other.sum * weight; }

  Texel Result() const {
    const float alpha = sum[3];
    // Too faint to round to an alpha of 1, and possibly zero, by which the colours must not be
    // divided.
    if (alpha < 0.5f) return {};
    Channels channels = sum / alpha;
    channels[3] = alpha;
    // The conversion does not clamp, so the weights added up must not exceed 1. Half opaque red
    // and half clear black give red 255 at alpha 128, not a darker red.
    return std::bit_cast<Texel>(__builtin_convertvector(channels + 0.5f, Packed));
  }

 private:
  using Channels = float __attribute__((vector_size(16)));

  Channels sum{};
};

/// The source pixels that make up one resized pixel.
struct Footprint {
  // The weights belong to consecutive source pixels, starting with this one.
  int first = 0;
  std::vector<float> weights;
};

/// Shrinking averages the area covered; growing interpolates linearly.
std::vector<Footprint> Footprints(int from, int to) {
  const float step = static_cast<float>(from) / to;
  // A window at least one source pixel wide makes growing a linear mix. From 2 to 4 pixels, output
  // 1 covers 0.25 to 1.25 and takes 0.75 of pixel 0 and 0.25 of pixel 1; from 4 to 2, each output
  // takes two halves.
  const float half = std::max(step, 1.0f) / 2;
  std::vector<Footprint> footprints(to);
  for (int i = 0; i < to; ++i) {
    const float low = std::max((i + 0.5f) * step - half, 0.0f);
    const float high = std::min((i + 0.5f) * step + half, static_cast<float>(from));
    footprints[i].first = PixelsDown(low);
    for (int source = footprints[i].first; source < high; ++source) {
      // Dividing by the clamped width makes the weights add up to 1 at the borders too, so edges
      // do not fade.
      footprints[i].weights.push_back((std::min(high, source + 1.0f) - std::max<float>(low, source)) / (high - low));
    }
  }
  return footprints;
}

/// How far a point lies inside a rounded box, given its distances from the nearest two sides.
float DepthInBox(float fromSide, float fromEnd, float radius) {
  if (fromSide >= radius || fromEnd >= radius) return std::min(fromSide, fromEnd);
  // In a corner the depth is measured from the arc and is negative outside it: with radius 10, the
  // outermost pixel at 0.5 and 0.5 gets about -3.4.
  return radius - std::hypot(radius - fromSide, radius - fromEnd);
}

}  // namespace

Texel Texel::From(Color color) { return {ToByte(color.b), ToByte(color.g), ToByte(color.r), ToByte(color.a)}; }

Bitmap::Bitmap(int width, int height)
    : width(std::max(width, 0)), height(std::max(height, 0)), texels(static_cast<size_t>(this->width) * this->height) {}

Bitmap Bitmap::Adopt(SDL_Surface* surface) {
  if (!surface) return {};
  // Only a palette or a colour key needs the slow way, with a copy in between.
  if (surface->format->BytesPerPixel != sizeof(Texel) || SDL_HasColorKey(surface)) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_BGRA32, 0);
    // Frees the original even when the conversion failed; surface is then null.
    SDL_FreeSurface(std::exchange(surface, converted));
    if (!surface) return {};
  }
  Bitmap bitmap(surface->w, surface->h);
  const bool isLittleEndian = std::endian::native == std::endian::little;
  if (!bitmap.Empty() && surface->format->format == SDL_PIXELFORMAT_RGBA32 && isLittleEndian) {
    // What the vector decoder gives. Swapping red and blue here is a few instructions a pixel, against some fifteen for
    // the general conversion.
    const int columns = surface->w;
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
      // Rows may be padded, so they are stepped by the pitch and not by the width.
      const uint8_t* from = pixels + static_cast<ptrdiff_t>(y) * surface->pitch;
      Texel* to = &bitmap.At(0, y);
      for (int x = 0; x < columns; ++x) {
        uint32_t pixel = 0;
        std::memcpy(&pixel, from + 4 * x, sizeof pixel);
        // Green and alpha stay in place while the outer two colours trade bytes: 0x80112233
        // becomes 0x80332211.
        to[x] = std::bit_cast<Texel>((pixel & 0xff00ff00) | ((pixel >> 16) & 0xff) | ((pixel & 0xff) << 16));
      }
    }
  } else if (!bitmap.Empty()) {
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_BGRA32, &bitmap.At(0, 0), bitmap.Pitch());
  }
  SDL_FreeSurface(surface);
  return bitmap;
}

bool Bitmap::Opaque() const {
  // An empty bitmap counts as opaque.
  return std::all_of(texels.begin(), texels.end(), [](Texel texel) { return texel.a == 255; });
}

Bitmap Bitmap::Cropped(PixelArea area) const {
  Bitmap result(area.width, area.height);
  const int left = std::max(area.x, 0);
  // Zero or negative when the area misses the bitmap, which stops the loop below. An area at x =
  // -2 of width 5 copies 3 pixels, into columns 2 to 4 of the result.
  const int count = std::min(area.x + area.width, width) - left;
  for (int y = std::max(area.y, 0); count > 0 && y < std::min(area.y + area.height, height); ++y) {
    std::copy_n(&At(left, y), count, &result.At(left - area.x, y - area.y));
  }
  return result;
}

Bitmap Bitmap::Resized(int newWidth, int newHeight) && {
  if (newWidth == width && newHeight == height) return std::move(*this);
  // Here *this is an lvalue, so this calls the const& overload and does not recurse.
  return Resized(newWidth, newHeight);
}

Bitmap Bitmap::Resized(int newWidth, int newHeight) const& {
  if (newWidth == width && newHeight == height) return *this;
  Bitmap result(newWidth, newHeight);
  // Footprints divides by the new size and needs at least one source pixel.
  if (Empty() || result.Empty()) return result;
  const std::vector<Footprint> columns = Footprints(width, newWidth);
  const std::vector<Footprint> rows = Footprints(height, newHeight);
  std::vector<Blend> line;
  for (int y = 0; y < newHeight; ++y) {
    // One unrounded sum per source column, holding this output row's mix of source rows; the
    // columns are then mixed from it.
    line.assign(width, {});
    int sourceY = rows[y].first;
    for (const float weight : rows[y].weights) {
      const Texel* source = &At(0, sourceY++);
      for (int x = 0; x < width; ++x) {
        if (source[x].a > 0) line[x].Add(source[x], weight);
      }
    }
    for (int x = 0; x < newWidth; ++x) {
      Blend blend;
      const Blend* source = &line[columns[x].first];
      for (const float weight : columns[x].weights) blend.Add(*source++, weight);
      result.At(x, y) = blend.Result();
    }
  }
  return result;
}

void Bitmap::Draw(const Bitmap& source, int x, int y, Color tint) {
  const Texel factor = Texel::From(tint);
  const int right = std::min(x + source.width, width);
  const int bottom = std::min(y + source.height, height);
  for (int row = std::max(y, 0); row < bottom; ++row) {
    for (int column = std::max(x, 0); column < right; ++column) {
      const Texel texel = source.At(column - x, row - y);
      if (texel.a > 0) At(column, row) = Over(Tinted(texel, factor), At(column, row));
    }
  }
}

void Bitmap::Tint(Color tint) {
  const Texel factor = Texel::From(tint);
  for (Texel& texel : texels) texel = Tinted(texel, factor);
}

void Bitmap::Premultiply() {
  const auto premultiply = [](Texel& texel) {
    // Clear pixels lose their colour, which a premultiplied blend would otherwise add to the
    // picture. Calling this twice darkens translucent pixels twice.
    if (texel.a < 255) texel = texel.a == 0 ? Texel{} : Tinted(texel, {texel.a, texel.a, texel.a, 255});
  };
  // Most of a picture is wholly opaque or wholly clear, so four pixels at a time are first looked at together.
  constexpr uint32_t kAlpha = std::bit_cast<uint32_t>(Texel{0, 0, 0, 255});
  Texel* const pixels = texels.data();
  const size_t count = texels.size();
  size_t at = 0;
  for (; at + 4 <= count; at += 4) {
    std::array<uint32_t, 4> words{};
    std::memcpy(words.data(), pixels + at, sizeof words);
    if ((words[0] & words[1] & words[2] & words[3] & kAlpha) == kAlpha) continue;
    if (((words[0] | words[1] | words[2] | words[3]) & kAlpha) == 0) {
      std::fill_n(pixels + at, 4, Texel{});
      continue;
    }
    for (size_t i = at; i < at + 4; ++i) premultiply(pixels[i]);
  }
  // The up to three pixels left over.
  for (; at < count; ++at) premultiply(pixels[at]);
}

void Bitmap::MakeGrey() {
  for (Texel& texel : texels) {
    // The weights add up to 256, so white stays 255.
    const auto luma = static_cast<uint8_t>((texel.r * 77 + texel.g * 150 + texel.b * 29) / 256);
    texel = {luma, luma, luma, texel.a};
  }
}

void Bitmap::FlipHorizontally() {
  for (auto row = texels.begin(); row != texels.end(); row += width) std::reverse(row, row + width);
}

void Bitmap::FlipVertically() {
  // Reversing everything turns the picture by half a turn; mirroring the rows then leaves only the
  // vertical flip.
  std::reverse(texels.begin(), texels.end());
  FlipHorizontally();
}

void Bitmap::KeepSector(float start, float sweep) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float right = x + 0.5f - width / 2.0f;
      const float up = height / 2.0f - y - 0.5f;
      // The distance in turns from the sector's middle, taken the short way round, so a sector may
      // cross the top: with start 0.9 and sweep 0.2, a pixel at 0.05 is 0.05 away and inside.
      const float fromMiddle = std::abs(std::remainder(std::atan2(right, up) / kFullTurn - start - sweep / 2, 1.0f));
      // As an arc length in pixels, the distance gives an edge of the same softness at any radius;
      // a pixel right on it keeps half its alpha.
      const float pixelsInside = (sweep / 2 - fromMiddle) * kFullTurn * std::hypot(right, up);
      At(x, y).a = Multiply(At(x, y).a, ToByte(pixelsInside + 0.5f));
    }
  }
}

Bitmap PaintBox(int width, int height, const BoxLook& look) {
  Bitmap box(width, height);
  const float radius = std::min(look.radius, std::min(width, height) / 2.0f);
  // Past the rim a row is one colour. An edge at least half as wide as the box leaves no such middle.
  const int rim = PixelsUp(std::max(radius, look.edgeWidth)) + 1;
  const Texel edge = Texel::From(look.edge);
  for (int y = 0; y < height; ++y) {
    const float down = (y + 0.5f) / height;
    Blend gradient;
    gradient.Add(Texel::From(look.top), 1 - down);
    gradient.Add(Texel::From(look.bottom), down);
    const Texel fill = gradient.Result();
    // Only the left half is worked out and then mirrored; rounding up includes the middle column
    // of an odd width.
    for (int x = 0; x < (width + 1) / 2; ++x) {
      const float depth = DepthInBox(x + 0.5f, std::min(y, height - 1 - y) + 0.5f, radius);
      const float inner = Clamp01(depth - look.edgeWidth + 0.5f);
      Blend blend;
      blend.Add(fill, inner);
      // The edge gets what the box covers and the fill does not. With an edge 2 wide, depth 0.5 is
      // all edge and depth 2.5 all fill; coverage below 1 leaves the rim translucent.
      blend.Add(edge, Clamp01(depth + 0.5f) - inner);
      if (x == rim) {
        // Stops x pixels short of the right side, whose mirror pixels are already painted: width
        // 20 and x = 6 fill columns 6 to 13.
        std::fill_n(&box.At(x, y), width - 2 * x, blend.Result());
        break;
      }
      box.At(x, y) = box.At(width - 1 - x, y) = blend.Result();
    }
  }
  return box;
}

}  // namespace vorn
