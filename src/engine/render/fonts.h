#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/render/bitmap.h"

namespace vorn {

/// One rasterised character. The offset leads from the pen on the baseline to the bitmap's top-left corner, y down.
struct GlyphImage {
  Bitmap bitmap;
  int left = 0;
  int top = 0;
  bool colored = false;  ///< An emoji; other glyphs are white.
};

/// The game's typeface with its fallbacks, chosen character by character. Fonts are opened on first use. Any thread
/// may call these.
struct Fonts {
  /// Line metrics as shares of the font size. They put capitals in the middle of the line.
  static constexpr float kLineHeight = 1.25f;
  static constexpr float kAscent = 0.975f;

  /// The pen's move for a character, as a share of the font size.
  static float Advance(char32_t code);
  /// Where a character's ink starts and ends, measured from the pen, as shares of the font size. Both are 0 for a
  /// character that leaves no ink.
  static std::pair<float, float> Ink(char32_t code);

  /// A character at a size in pixels, or its outline when `outline` is above 0. `shift` is the pen's distance past a
  /// whole pixel.
  static std::shared_ptr<const GlyphImage> Rasterise(char32_t code, float size, float outline, float shift);

  /// An emoji, which may be a joined sequence, as a square at the font's own resolution.
  static std::shared_ptr<const Bitmap> Emoji(const std::string& sequence);
};

}  // namespace vorn
