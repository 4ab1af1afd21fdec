/*
 * Turns marked-up text into styled glyphs, and escapes or strips the markup. The parser eats the
 * text from the front: an escaped bracket is tried first, then a tag, then a plain character. A
 * tag makes no glyph and only changes the stacks of colours and sizes, whose tops style each glyph
 * that follows. Stripping runs the same parser and keeps only the character codes.
 */
#include "engine/render/rich_text.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "engine/render/characters.h"

namespace vorn {
namespace {

/// A `<` followed by the word joiner: the joiner is not shown, and the `<` opens no tag.
constexpr std::string_view kEscapedBracket = "<\u2060";
// Counts both brackets, in bytes. A `<` whose `>` comes later than that stays text, so a stray `<`
// costs only a short search.
constexpr size_t kLongestTag = 32;
constexpr int kMaxSize = 300;

// Takes whole numbers only: "12px" and "12.5" give none, and the tag stays text. Numbers out of
// range are pulled in, so 0 becomes 1 and 500 becomes 300.
std::optional<float> ParseSize(std::string_view text) {
  int size = 0;
  const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  if (error != std::errc() || rest != text.data() + text.size()) return std::nullopt;
  return static_cast<float>(std::clamp(size, 1, kMaxSize));
}

std::string_view Unquoted(std::string_view value) {
  const bool quoted = value.size() >= 2 && value.front() == value.back() && (value[0] == '"' || value[0] == '\'');
  return quoted ? value.substr(1, value.size() - 2) : value;
}

/// The nested `<color>` and `<size>` tags in force.
class Markup {
 public:
  // The style's own colour and size lie at the bottom of the stacks and are never popped, so
  // `back()` always has a value.
  explicit Markup(const TextStyle& style) : colors{style.color}, sizes{style.size} { colors.back().a = 1; }

  /// Applies and removes the tag that the text starts with, if it does.
  bool TakeTag(std::string_view& text) {
    if (text.front() != '<') return false;
    const size_t close = text.substr(0, kLongestTag).find('>');
    // The text is cut only once the tag is accepted. After a refusal it still starts with `<`,
    // which the caller then takes as a character.
    if (close == std::string_view::npos || !apply(text.substr(1, close - 1))) return false;
    text.remove_prefix(close + 1);
    return true;
  }

  TextLayout::Glyph Styled(char32_t code) const { return {code, sizes.back(), colors.back(), 0, {}}; }

 private:
  bool apply(std::string_view tag) {
    // Without a `=`, `find` gives `npos`, and adding 1 wraps to 0: the value is then the whole
    // tag, which the closing tags ignore.
    const std::string_view value = Unquoted(tag.substr(tag.find('=') + 1));
    if (tag.starts_with("color=")) return push(colors, Color::Parse(value));
    if (tag.starts_with("size=")) return push(sizes, ParseSize(value));
    if (tag == "/color") return pop(colors);
    if (tag == "/size") return pop(sizes);
    // Bold and italic tags are swallowed without effect on the glyphs.
    return tag == "b" || tag == "/b" || tag == "i" || tag == "/i";
  }

  template <typename T>
  static bool push(std::vector<T>& stack, const std::optional<T>& value) {
    if (value) stack.push_back(*value);
    return value.has_value();
  }

  // A closing tag with nothing open is swallowed too. Colours and sizes have separate stacks, so
  // their tags may close in either order.
  template <typename T>
  static bool pop(std::vector<T>& stack) {
    if (stack.size() > 1) stack.pop_back();
    return true;
  }

  std::vector<Color> colors;
  std::vector<float> sizes;
};

}  // namespace

std::vector<TextLayout::Glyph> ParseRichText(std::string_view text, const TextStyle& style) {
  std::vector<TextLayout::Glyph> glyphs;
  glyphs.reserve(text.size());
  Markup markup(style);
  while (!text.empty()) {
    // Comes before the tag check and applies even when the style is not rich, so escaped text
    // reads the same in both.
    if (text.starts_with(kEscapedBracket)) {
      glyphs.push_back(markup.Styled('<'));
      text.remove_prefix(kEscapedBracket.size());
    } else if (!style.rich || !markup.TakeTag(text)) {
      glyphs.push_back(markup.Styled(TakeCharacter(text)));
    }
  }
  return glyphs;
}

std::string EscapeRichText(std::string_view text) {
  std::string escaped;
  // Going byte by byte is enough for UTF-8, where no byte of a longer character equals `<`.
  for (const char byte : text) {
    if (byte == '<') {
      escaped += kEscapedBracket;
    } else {
      escaped += byte;
    }
  }
  return escaped;
}

std::string StripRichText(std::string_view text) {
  std::u32string plain;
  for (const TextLayout::Glyph& glyph : ParseRichText(text, {})) plain += glyph.code;
  return ToUtf8(plain);
}

}  // namespace vorn
