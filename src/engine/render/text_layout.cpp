#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/render/fonts.h"
#include "engine/render/hash.h"
#include "engine/render/rich_text.h"

namespace vorn {
namespace {

using Glyph = TextLayout::Glyph;

constexpr float kUnlimited = std::numeric_limits<float>::infinity();
constexpr float kTolerance = 0.01f;  // a box of exactly the preferred size must hold the text
constexpr float kShrinkStep = 0.95f;
constexpr float kOverhang = 0.15f;  // how far accents and tails may leave their line, as a share of the size

struct Line {
  size_t first = 0;
  size_t last = 0;  // one past the end
  float width = 0;
  float size = 0;  // of its largest character
};

float LimitOf(float side) { return side > 0 ? side + kTolerance : kUnlimited; }

/// Where the line that starts at `first` ends: after a line break, after the last space that fits, or inside a word
/// that is wider than the line.
size_t EndOfLine(const std::vector<Glyph>& glyphs, size_t first, float limit) {
  float width = 0;
  size_t afterSpace = 0;
  for (size_t i = first; i < glyphs.size(); ++i) {
    if (glyphs[i].code == '\n') return i + 1;
    width += glyphs[i].advance;
    if (glyphs[i].code == ' ') {
      afterSpace = i + 1;
    } else if (width > limit && i > first) {
      return afterSpace > 0 ? afterSpace : i;
    }
  }
  return glyphs.size();
}

Line MeasureLine(const std::vector<Glyph>& glyphs, size_t first, size_t last) {
  Line line{first, last, 0, 0};
  const bool wrapped = last < glyphs.size();
  float pen = 0;
  for (size_t i = first; i < last; ++i) {
    pen += glyphs[i].advance;
    if (!wrapped || glyphs[i].code != ' ') line.width = pen;
    line.size = std::max(line.size, glyphs[i].size);
  }
  return line;
}

std::vector<Line> BreakLines(const std::vector<Glyph>& glyphs, float limit, float emptyLineSize) {
  std::vector<Line> lines;
  for (size_t first = 0; first < glyphs.size(); first = lines.back().last) {
    lines.push_back(MeasureLine(glyphs, first, EndOfLine(glyphs, first, limit)));
  }
  if (glyphs.empty() || glyphs.back().code == '\n') lines.push_back({glyphs.size(), glyphs.size(), 0, emptyLineSize});
  return lines;
}

Vec2 Extent(const std::vector<Line>& lines, float lineSpacing) {
  Vec2 extent;
  for (const Line& line : lines) {
    extent.x = std::max(extent.x, line.width);
    extent.y += line.size * Fonts::kLineHeight * (&line == &lines.back() ? 1 : lineSpacing);
  }
  return extent;
}

std::vector<Line> LinesInBox(const std::vector<Glyph>& glyphs, const TextStyle& style, Vec2 box) {
  return BreakLines(glyphs, style.wrap ? LimitOf(box.x) : kUnlimited, style.size);
}

void ShrinkToFit(std::vector<Glyph>& glyphs, TextStyle& style, Vec2 box) {
  while (style.minSize > 0 && style.size > style.minSize + kTolerance) {
    const std::vector<Line> lines = LinesInBox(glyphs, style, box);
    const Vec2 extent = Extent(lines, style.lineSpacing);
    const float inkHeight = lines.size() == 1 ? lines[0].size : extent.y;
    if (extent.x <= LimitOf(box.x) && inkHeight <= LimitOf(box.y)) return;
    const float factor = std::max(kShrinkStep, style.minSize / style.size);
    style.size *= factor;
    for (Glyph& glyph : glyphs) {
      glyph.size *= factor;
      glyph.advance *= factor;
    }
  }
}

/// Whether a mark draws a line through or along its letter, so that the marks of neighbouring letters join into one.
bool JoinsNeighbours(char32_t mark) { return mark == 0x332 || mark == 0x335 || mark == 0x336; }

bool IsMark(const Glyph& glyph) {
  const auto [left, right] = Fonts::Ink(glyph.code);
  return glyph.advance == 0 && left < right;
}

/// The span of a glyph's ink along its line.
std::pair<float, float> InkSpan(const Glyph& glyph) {
  const auto [left, right] = Fonts::Ink(glyph.code);
  return {glyph.origin.x + left * glyph.size, glyph.origin.x + right * glyph.size};
}

/// The fonts place a mark for a letter of some average width, which puts it off centre on narrow and wide letters;
/// struck-through numbers would show their stroke half a digit to the right. Each mark that takes no room is centred on
/// the ink of the letter before it, and a line of joining marks is centred on the ink of its letters as a whole.
void CentreMarks(std::vector<Glyph>& glyphs, size_t first, size_t last) {
  for (size_t i = first + 1; i < last;) {
    if (!IsMark(glyphs[i]) || IsMark(glyphs[i - 1])) {
      ++i;
      continue;
    }
    const char32_t mark = glyphs[i].code;
    size_t end = i + 1;  // one past the run's last mark
    while (JoinsNeighbours(mark) && end + 1 < last && !IsMark(glyphs[end]) && glyphs[end + 1].code == mark) end += 2;
    std::pair<float, float> letters{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    std::pair<float, float> marks = letters;
    for (size_t at = i; at < end; at += 2) {
      const auto [letterLeft, letterRight] = InkSpan(glyphs[at - 1]);
      auto [markLeft, markRight] = InkSpan(glyphs[at]);
      const float shift = (letterLeft + letterRight - markLeft - markRight) / 2;
      glyphs[at].origin.x += shift;
      letters = {std::min(letters.first, letterLeft), std::max(letters.second, letterRight)};
      marks = {std::min(marks.first, markLeft + shift), std::max(marks.second, markRight + shift)};
    }
    const float shift = (letters.first + letters.second - marks.first - marks.second) / 2;
    for (size_t at = i; at < end; at += 2) glyphs[at].origin.x += shift;
    i = end;
  }
}

/// The share of the free room that goes before the text, for either kind of alignment.
template <typename Align>
float LeadingShare(Align align) {
  return static_cast<float>(align) / 2;
}

size_t FingerprintOf(const std::vector<Glyph>& glyphs, const TextStyle& style) {
  const Color& outline = style.outlineColor;
  size_t hash = HashOf(style.outlineWidth, outline.r, outline.g, outline.b, outline.a);
  for (const Glyph& glyph : glyphs) {
    const Color& color = glyph.color;
    hash = HashOf(hash, glyph.code, glyph.size, glyph.origin.x, glyph.origin.y, color.r, color.g, color.b, color.a);
  }
  return hash;
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextStyle& wanted, Vec2 box)
    : style(wanted), glyphs(ParseRichText(text, wanted)) {
  for (Glyph& glyph : glyphs) glyph.advance = Fonts::Advance(glyph.code) * glyph.size;
  preferredSize = Extent(BreakLines(glyphs, kUnlimited, style.size), style.lineSpacing);
  if (style.wrap) preferredSize.y = Extent(LinesInBox(glyphs, style, box), style.lineSpacing).y;
  ShrinkToFit(glyphs, style, box);
  place(box);
  fingerprint = FingerprintOf(glyphs, style);
}

void TextLayout::place(Vec2 box) {
  const std::vector<Line> lines = LinesInBox(glyphs, style, box);
  const Vec2 extent = Extent(lines, style.lineSpacing);
  const float blockTop = box.y - (box.y - extent.y) * LeadingShare(style.vertical);
  float top = blockTop;
  float largest = 0;
  for (const Line& line : lines) {
    Vec2 pen{(box.x - line.width) * LeadingShare(style.horizontal), top - line.size * Fonts::kAscent};
    for (size_t i = line.first; i < line.last; ++i) {
      glyphs[i].origin = pen;
      pen.x += glyphs[i].advance;
    }
    CentreMarks(glyphs, line.first, line.last);
    end.origin = pen;
    end.size = line.size;
    top -= line.size * Fonts::kLineHeight * style.lineSpacing;
    largest = std::max(largest, line.size);
  }
  const float margin = style.outlineWidth + largest * kOverhang;
  inkBounds = {(box.x - extent.x) * LeadingShare(style.horizontal) - margin, blockTop - extent.y - margin,
               extent.x + 2 * margin, extent.y + 2 * margin};
}

Rect TextLayout::CaretAt(size_t index) const {
  const Glyph& next = index < glyphs.size() ? glyphs[index] : end;
  const float height = next.size * Fonts::kLineHeight;
  return {next.origin.x, next.origin.y + next.size * Fonts::kAscent - height, 0, height};
}

size_t TextLayout::IndexAt(Vec2 point) const {
  const auto distance = [&](size_t index) {
    const Rect caret = CaretAt(index);
    return std::pair(std::abs(caret.y + caret.height / 2 - point.y), std::abs(caret.x - point.x));
  };
  size_t nearest = 0;
  for (size_t index = 1; index <= glyphs.size(); ++index) {
    if (distance(index) < distance(nearest)) nearest = index;
  }
  return nearest;
}

}  // namespace vorn
