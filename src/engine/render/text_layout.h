#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

namespace vorn {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 22;
  Color color{1, 1, 1, 1};
  Color outlineColor{0.078f, 0.086f, 0.188f, 1};
  float outlineWidth = 2;  ///< 0 for no outline.
  HorizontalAlign horizontal = HorizontalAlign::Center;
  VerticalAlign vertical = VerticalAlign::Middle;
  bool wrap = false;
  bool rich = true;  ///< Whether `<color>`, `<size>`, `<b>` and `<i>` are tags or plain text.
  float lineSpacing = 1;
  float minSize = 0;  ///< When above 0, a text too large for its box shrinks, but not below this size.

  bool operator==(const TextStyle&) const = default;
};

/// Makes player-written text show literally inside rich text.
std::string EscapeRichText(std::string_view text);

/// What a reader sees of a rich text: no tags, no escapes.
std::string StripRichText(std::string_view text);

/// A text broken into lines and placed in a box. Positions are relative to the box's bottom-left corner, y up. Building
/// one only measures; nothing is rasterised before it is drawn.
class TextLayout {
 public:
  struct Glyph {
    char32_t code = 0;
    float size = 0;
    Color color;
    float advance = 0;
    Vec2 origin;  ///< The left end of its baseline.
  };

  TextLayout() = default;
  /// A side of the box that is 0 or less sets no limit.
  TextLayout(std::string_view text, const TextStyle& style, Vec2 box);

  /// The size that the text asks for, before any shrinking: its width when not wrapped, and its height when wrapped
  /// (if the style wraps) at the box's width.
  Vec2 PreferredSize() const { return preferredSize; }

  /// The line-high, zero-wide place of a caret before the visible character of that index (or after the last).
  Rect CaretAt(size_t index) const;
  /// The caret index nearest to a point.
  size_t IndexAt(Vec2 point) const;

  /// One for each visible character, line breaks and spaces included.
  const std::vector<Glyph>& Glyphs() const { return glyphs; }
  const TextStyle& Style() const { return style; }
  /// Holds all the ink, the outline included.
  Rect InkBounds() const { return inkBounds; }
  /// Equal for layouts that look the same apart from their opacity.
  size_t Fingerprint() const { return fingerprint; }

 private:
  void place(Vec2 box);

  TextStyle style;
  std::vector<Glyph> glyphs;
  Glyph end;  // where one more character would go
  Vec2 preferredSize;
  Rect inkBounds;
  size_t fingerprint = 0;
};

}  // namespace vorn
