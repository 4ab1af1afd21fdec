/*
 * Checks the layout of text and the pictures of its characters. The layout tests measure one
 * layout against another, or against a size worked out from the style, so they hold no widths of a
 * particular font. The font tests draw the same characters with SDL_ttf and compare the pixels
 * with what Fonts gives, for which they open two font files at fixed system paths.
 */
#include "engine/render/text_layout.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "engine/render/fonts.h"

namespace vorn {
namespace {

constexpr TextStyle kWrapped{
    .size = 20, .horizontal = HorizontalAlign::Left, .vertical = VerticalAlign::Top, .wrap = true};

// An empty box sets no limit to the width, so this is the length of the text on one line.
float WidthOf(std::string_view text) { return TextLayout(text, kWrapped, {}).PreferredSize().x; }

TEST(TextLayout, WrapsAtSpacesAndInsideOverlongWords) {
  const float width = WidthOf("one two");
  const float line = TextLayout("", kWrapped, {}).PreferredSize().y;
  // The width fits "one two" exactly, which must still count as fitting. A line break at the end
  // opens a line of its own, so the third text has a, an empty line, b and another empty line.
  for (const auto& [text, lines] :
       {std::pair("one two", 1), {"one two one", 2}, {"a\n\nb\n", 4}, {"onetwoonetwo", 2}}) {
    EXPECT_FLOAT_EQ(TextLayout(text, kWrapped, {width, 0}).PreferredSize().y, lines * line) << text;
  }
  EXPECT_FLOAT_EQ(TextLayout("abc", kWrapped, {1, 0}).PreferredSize().y, 3 * line);
}

TEST(TextLayout, OnlyWellFormedTagsDisappear) {
  // Stray closing tags vanish and a tag left open still works, while unknown or incomplete ones
  // stay as text. In the last case each byte that is not valid UTF-8 becomes a replacement
  // character of its own.
  const std::pair<const char*, const char*> cases[] = {
      {"<b><color=#ff0000>a</color></b><size=30>b</size>", "ab"},
      {"<color=\"red\">a", "a"},
      {"1 < 2 <color=nope> <size=> <u> <", "1 < 2 <color=nope> <size=> <u> <"},
      {"a</color></size>b", "ab"},
      {"Người \xff\xe1\xbb", "Người \uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& [text, visible] : cases) EXPECT_EQ(StripRichText(text), visible);
  const std::string written = "<size=300><color=red>hi</color>";
  EXPECT_EQ(StripRichText("<b>" + EscapeRichText(written) + "</b>"), written);
  // Size 40 is twice the style's 20. Closing the inner size must return to 40, not to 20, or b
  // would come out half as wide.
  EXPECT_NEAR(WidthOf("<size=40>a<size=10></size>b</size>"), 2 * WidthOf("ab"), 0.01);
}

TEST(TextLayout, ShrinksToFitButNotBelowTheMinimum) {
  const TextStyle style{.size = 20, .minSize = 10};
  const float width = WidthOf("A long label");
  EXPECT_EQ(TextLayout("A long label", style, {width, 22}).Style().size, 20);
  // At three quarters of the width the size should be near 20 * 0.75 = 15; the tolerance takes 14
  // to 15, so it may fall a little short but not overflow.
  EXPECT_NEAR(TextLayout("A long label", style, {width * 0.75f, 30}).Style().size, 14.5, 0.5);
  EXPECT_FLOAT_EQ(TextLayout("A long label", style, {5, 30}).Style().size, 10);
}

TEST(TextLayout, CaretsCountCharactersAndMapBack) {
  const TextLayout layout("ờ🦊\nx", kWrapped, {200, 100});
  // Carets count characters, not bytes: the fox is one step though it takes four bytes. Caret 2
  // stands before the line break and 3 after it, and y grows upwards, so 3 is lower.
  EXPECT_FLOAT_EQ(layout.CaretAt(2).x, WidthOf("ờ🦊"));
  EXPECT_LT(layout.CaretAt(3).y, layout.CaretAt(2).y);
  for (size_t index = 0; index <= 4; ++index) EXPECT_EQ(layout.IndexAt(layout.CaretAt(index).Center()), index);
}

TEST(TextLayout, MarksSitOnTheMiddleOfTheirLetters) {
  // Struck-through prices, a stroke under a narrow letter and accents on a narrow and a wide one, each in a box.
  for (const char* text : {"1\u03362\u03360\u03360\u0336", "1\u0336", "x 1\u0332", "i\u0301", "W\u0301"}) {
    const TextLayout layout(text, kWrapped, {300, 50});
    float letters[2] = {1e9f, -1e9f};
    float marks[2] = {1e9f, -1e9f};
    for (const TextLayout::Glyph& glyph : layout.Glyphs()) {
      const auto [left, right] = Fonts::Ink(glyph.code);
      // Glyphs without ink have no edges to measure, and x is there just to move the mark away
      // from the start of the line.
      if (left >= right || glyph.code == 'x') continue;
      float* span = glyph.advance == 0 ? marks : letters;
      span[0] = std::min(span[0], glyph.origin.x + left * glyph.size);
      span[1] = std::max(span[1], glyph.origin.x + right * glyph.size);
    }
    ASSERT_LT(marks[0], marks[1]) << text;
    EXPECT_NEAR(marks[0] + marks[1], letters[0] + letters[1], 0.02) << text;
  }
}

// A lone emoji is read from the font apart from the shaping; it must look exactly as a shaped one, and sequences
// that only shaping can join must still come out whole.
TEST(Fonts, EmojiLookAsTheShapedTextWouldShowThem) {
  ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 0);
  ASSERT_TRUE(font) << TTF_GetError();
  for (const char* sequence : {"🦊", "🎫", "⭐", "❤️", "⚔️", "🛡️", "☀️", "🇻🇳", "👨‍👩‍👧", "1️⃣"}) {
    const Bitmap line = Bitmap::Adopt(TTF_RenderUTF8_Blended(font, sequence, {255, 255, 255, 255}));
    const Bitmap shaped = line.Cropped({(line.Width() - line.Height()) / 2, 0, line.Height(), line.Height()});
    const Bitmap& emoji = *Fonts::Emoji(sequence);
    ASSERT_EQ(emoji.Width(), shaped.Width()) << sequence;
    ASSERT_EQ(emoji.Height(), shaped.Height()) << sequence;
    EXPECT_EQ(std::memcmp(&emoji.At(0, 0), &shaped.At(0, 0), shaped.Bytes()), 0) << sequence;
  }
  TTF_CloseFont(font);
}

// Letters are drawn by FreeType itself; they must look as SDL_ttf draws them, outlines and all, once shrunk from the
// larger size onto the pixels that the pen's position gives.
TEST(Fonts, LettersLookAsSdlTtfDrawsThem) {
  ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf", 1000);
  ASSERT_TRUE(font) << TTF_GetError();
  TTF_SetFontHinting(font, TTF_HINTING_NONE);
  for (const char32_t code : {U'A', U'j', U'g', U'W', U'7', U'\u1edd'}) {
    for (const float size : {15.0f, 20.25f, 33.5f, 170.0f}) {
      for (const auto& [outline, shift] : {std::pair(0.0f, 0.0f), {1.5f, 0.0f}, {0.0f, 0.5f}, {2.25f, 0.5f}}) {
        // SDL_ttf draws at a multiple of the size, to be averaged down: 15 gives 10, clamped to 4,
        // and 170 gives 0, raised to 1.
        const int factor = std::clamp(static_cast<int>(160 / size), 1, 4);
        const int stroke = Pixels(outline * factor);
        int minX = 0;
        int maxY = 0;
        // The metrics are wanted without the outline, whose stroke is subtracted by hand further
        // down.
        TTF_SetFontOutline(font, 0);
        TTF_SetFontSize(font, Pixels(size * factor));
        TTF_GlyphMetrics32(font, code, &minX, nullptr, nullptr, &maxY, nullptr);
        // Where SDL_ttf's picture of the glyph starts, from the pen on the baseline, y down, with the pen moved on.
        const int fromX = std::min(minX, 0) - stroke + Pixels(shift * factor);
        const int fromY = -std::max(TTF_FontAscent(font), maxY) - stroke;
        TTF_SetFontOutline(font, stroke);
        const Bitmap large = Bitmap::Adopt(TTF_RenderGlyph32_Blended(font, code, {255, 255, 255, 255}));
        std::map<std::pair<int, int>, int> sums;
        for (int y = 0; y < large.Height(); ++y) {
          for (int x = 0; x < large.Width(); ++x) {
            // Positions left of the pen or above the baseline are negative, and integer division
            // would round them towards zero: -1 / 4 must land in pixel -1, not 0.
            const auto floorOf = [factor](int value) { return static_cast<int>(std::floor(1.0 * value / factor)); };
            sums[{floorOf(fromX + x), floorOf(fromY + y)}] += large.At(x, y).a;
          }
        }
        const GlyphImage& glyph = *Fonts::Rasterise(code, size, outline, shift);
        for (int y = 0; y < glyph.bitmap.Height(); ++y) {
          // Adding nothing still creates the entry, so a pixel that Fonts alone draws is compared
          // with an expected 0.
          for (int x = 0; x < glyph.bitmap.Width(); ++x) sums[{x + glyph.left, y + glyph.top}] += 0;
        }
        const int area = factor * factor;
        int differing = 0;
        for (const auto& [at, sum] : sums) {
          // Rounds the mean alpha to the nearest: at factor 4 a sum of 1000 gives (2000 + 16) / 32
          // = 63.
          const auto expected = static_cast<uint8_t>((2 * sum + area) / (2 * area));
          const int x = at.first - glyph.left;
          const int y = at.second - glyph.top;
          const bool inside = x >= 0 && y >= 0 && x < glyph.bitmap.Width() && y < glyph.bitmap.Height();
          differing += (inside ? glyph.bitmap.At(x, y).a : 0) != expected;
        }
        EXPECT_EQ(differing, 0) << static_cast<int>(code) << " at " << size << " outline " << outline << " shift "
                                << shift;
      }
    }
  }
  TTF_CloseFont(font);
}

}  // namespace
}  // namespace vorn
