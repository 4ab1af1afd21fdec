#include "engine/render/bitmap.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorn {
namespace {

constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;

uint8_t ToByte(float unit) { return static_cast<uint8_t>(Clamp01(unit) * 255 + 0.5f); }
uint8_t Multiply(int a, int b) { return static_cast<uint8_t>((a * b + 127) / 255); }

Texel Tinted(Texel texel, Texel tint) {
  return {Multiply(texel.b, tint.b), Multiply(texel.g, tint.g), Multiply(texel.r, tint.r), Multiply(texel.a, tint.a)};
}

Texel Over(Texel above, Texel below) {
  if (above.a == 255 || below.a == 0) return above;
  const int rest = Multiply(below.a, 255 - above.a);
  const int alpha = above.a + rest;
  const auto mix = [&](int top, int bottom) { return static_cast<uint8_t>((top * above.a + bottom * rest) / alpha); };
  return {mix(above.b, below.b), mix(above.g, below.g), mix(above.r, below.r), static_cast<uint8_t>(alpha)};
}

/// A weighted sum of colours, premultiplied so that transparent ones do not darken it.
struct Blend {
  float b = 0, g = 0, r = 0, a = 0;

  void Add(Texel texel, float weight) {
    const float alpha = texel.a * weight;
    b += texel.b * alpha;
    g += texel.g * alpha;
    r += texel.r * alpha;
    a += alpha;
  }

  Texel Result() const {
    if (a <= 0) return {};
    const float toUnit = 1 / (a * 255);
    return {ToByte(b * toUnit), ToByte(g * toUnit), ToByte(r * toUnit), ToByte(a / 255)};
  }
};

/// The source pixels that make up one resized pixel.
struct Footprint {
  int first = 0;
  std::vector<float> weights;
};

/// Shrinking averages the area covered; growing interpolates linearly.
std::vector<Footprint> Footprints(int from, int to) {
  const float step = static_cast<float>(from) / to;
  const float half = std::max(step, 1.0f) / 2;
  std::vector<Footprint> footprints(to);
  for (int i = 0; i < to; ++i) {
    const float low = std::max((i + 0.5f) * step - half, 0.0f);
    const float high = std::min((i + 0.5f) * step + half, static_cast<float>(from));
    footprints[i].first = static_cast<int>(low);
    for (int source = footprints[i].first; source < high; ++source) {
      footprints[i].weights.push_back((std::min(high, source + 1.0f) - std::max<float>(low, source)) / (high - low));
    }
  }
  return footprints;
}

/// How far a point lies inside a rounded box, given its distances from the nearest two sides.
float DepthInBox(float fromSide, float fromEnd, float radius) {
  if (fromSide >= radius || fromEnd >= radius) return std::min(fromSide, fromEnd);
  return radius - std::hypot(radius - fromSide, radius - fromEnd);
}

}  // namespace

int Pixels(float length) { return static_cast<int>(std::lround(length)); }

Texel Texel::From(Color color) { return {ToByte(color.b), ToByte(color.g), ToByte(color.r), ToByte(color.a)}; }

Bitmap::Bitmap(int width, int height)
    : width(std::max(width, 0)), height(std::max(height, 0)), texels(static_cast<size_t>(this->width) * this->height) {}

Bitmap Bitmap::Adopt(SDL_Surface* surface) {
  if (!surface) return {};
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_BGRA32, 0);
  SDL_FreeSurface(surface);
  if (!converted) return {};
  Bitmap bitmap(converted->w, converted->h);
  for (int y = 0; y < bitmap.height && bitmap.width > 0; ++y) {
    const auto* row = static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch;
    std::copy_n(reinterpret_cast<const Texel*>(row), bitmap.width, &bitmap.At(0, y));
  }
  SDL_FreeSurface(converted);
  return bitmap;
}

bool Bitmap::Opaque() const {
  return std::all_of(texels.begin(), texels.end(), [](Texel texel) { return texel.a == 255; });
}

Bitmap Bitmap::Cropped(PixelArea area) const {
  Bitmap result(area.width, area.height);
  result.Draw(*this, -area.x, -area.y);
  return result;
}

Bitmap Bitmap::Resized(int newWidth, int newHeight) const {
  if (newWidth == width && newHeight == height) return *this;
  Bitmap result(newWidth, newHeight);
  if (Empty() || result.Empty()) return result;
  const std::vector<Footprint> columns = Footprints(width, newWidth);
  const std::vector<Footprint> rows = Footprints(height, newHeight);
  for (int y = 0; y < newHeight; ++y) {
    for (int x = 0; x < newWidth; ++x) {
      Blend blend;
      int sourceY = rows[y].first;
      for (const float rowWeight : rows[y].weights) {
        const Texel* source = &At(columns[x].first, sourceY++);
        for (const float columnWeight : columns[x].weights) blend.Add(*source++, rowWeight * columnWeight);
      }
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

void Bitmap::MakeGrey() {
  for (Texel& texel : texels) {
    const auto luma = static_cast<uint8_t>((texel.r * 77 + texel.g * 150 + texel.b * 29) / 256);
    texel = {luma, luma, luma, texel.a};
  }
}

void Bitmap::FlipHorizontally() {
  for (auto row = texels.begin(); row != texels.end(); row += width) std::reverse(row, row + width);
}

void Bitmap::FlipVertically() {
  std::reverse(texels.begin(), texels.end());
  FlipHorizontally();
}

void Bitmap::KeepSector(float start, float sweep) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float right = x + 0.5f - width / 2.0f;
      const float up = height / 2.0f - y - 0.5f;
      const float fromMiddle = std::abs(std::remainder(std::atan2(right, up) / kFullTurn - start - sweep / 2, 1.0f));
      const float pixelsInside = (sweep / 2 - fromMiddle) * kFullTurn * std::hypot(right, up);
      At(x, y).a = Multiply(At(x, y).a, ToByte(pixelsInside + 0.5f));
    }
  }
}

Bitmap PaintBox(int width, int height, const BoxLook& look) {
  Bitmap box(width, height);
  const float radius = std::min(look.radius, std::min(width, height) / 2.0f);
  const int rim = static_cast<int>(std::ceil(std::max(radius, look.edgeWidth))) + 1;
  const Texel edge = Texel::From(look.edge);
  for (int y = 0; y < height; ++y) {
    const float down = (y + 0.5f) / height;
    Blend gradient;
    gradient.Add(Texel::From(look.top), 1 - down);
    gradient.Add(Texel::From(look.bottom), down);
    const Texel fill = gradient.Result();
    Texel texel;  // the same from the rim to the middle of a row
    for (int x = 0; x < (width + 1) / 2; ++x) {
      if (x <= rim) {
        const float depth = DepthInBox(x + 0.5f, std::min(y, height - 1 - y) + 0.5f, radius);
        const float inner = Clamp01(depth - look.edgeWidth + 0.5f);
        Blend blend;
        blend.Add(fill, inner);
        blend.Add(edge, Clamp01(depth + 0.5f) - inner);
        texel = blend.Result();
      }
      box.At(x, y) = box.At(width - 1 - x, y) = texel;
    }
  }
  return box;
}

}  // namespace vorn
