#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

struct SDL_Surface;

namespace vorn {

/// One pixel with straight (not premultiplied) alpha, in the byte order of SDL's BGRA32.
struct alignas(uint32_t) Texel {
  uint8_t b = 0, g = 0, r = 0, a = 0;

  static Texel From(Color color);
};

/// The longest side of a texture, and so of anything that is painted to be drawn whole.
constexpr int kMaxTextureSide = 4096;

/// Whole pixels of a bitmap, from its top-left corner.
struct PixelArea {
  int x = 0, y = 0, width = 0, height = 0;
};

/// Pixels in memory, top row first.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height);

  /// Copies a surface of any format and frees it. Empty for null.
  static Bitmap Adopt(SDL_Surface* surface);

  int Width() const { return width; }
  int Height() const { return height; }
  /// The bytes in a row.
  int Pitch() const { return width * static_cast<int>(sizeof(Texel)); }
  bool Empty() const { return texels.empty(); }
  bool Opaque() const;
  size_t Bytes() const { return texels.size() * sizeof(Texel); }
  Texel& At(int x, int y) { return texels[static_cast<size_t>(y) * width + x]; }
  const Texel& At(int x, int y) const { return texels[static_cast<size_t>(y) * width + x]; }

  /// What lies outside this bitmap is transparent.
  Bitmap Cropped(PixelArea area) const;
  /// Smooth whether it grows or shrinks.
  Bitmap Resized(int newWidth, int newHeight) const&;
  Bitmap Resized(int newWidth, int newHeight) &&;

  /// Lays another bitmap over this one with its top-left corner at (x, y).
  void Draw(const Bitmap& source, int x, int y, Color tint = {1, 1, 1, 1});
  void Tint(Color tint);
  /// For a device that wants its colours multiplied by their alpha.
  void Premultiply();
  void MakeGrey();
  void FlipHorizontally();
  void FlipVertically();
  /// Clears all but a sector around the centre. Angles are in turns, clockwise from the top.
  void KeepSector(float start, float sweep);

 private:
  int width = 0;
  int height = 0;
  std::vector<Texel> texels;
};

/// How a rounded box looks; lengths are in pixels.
struct BoxLook {
  Color top, bottom, edge;
  float edgeWidth = 0;
  float radius = 0;
};

Bitmap PaintBox(int width, int height, const BoxLook& look);

}  // namespace vorn
