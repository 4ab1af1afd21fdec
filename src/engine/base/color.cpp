/*
 * Turns text into a colour: a leading '#' means hex digits, and anything else must match "clear"
 * or a name in the table exactly, in lower case. Text that fits neither gives none rather than a
 * default.
 */
#include "engine/base/color.h"

#include <charconv>
#include <utility>

namespace vorn {
namespace {

constexpr std::pair<std::string_view, uint32_t> kNamedColors[] = {
    {"white", 0xffffff},  {"black", 0x000000}, {"red", 0xff0000},     {"green", 0x008000},  {"lime", 0x00ff00},
    {"blue", 0x0000ff},   {"cyan", 0x00ffff},  {"magenta", 0xff00ff}, {"yellow", 0xffff00}, {"orange", 0xffa500},
    {"purple", 0x800080}, {"grey", 0x808080},  {"gray", 0x808080},    {"brown", 0xa52a2a},  {"silver", 0xc0c0c0},
};

std::optional<Color> parseHex(std::string_view digits) {
  if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) return std::nullopt;
  const size_t width = digits.size() <= 4 ? 1 : 2;
  // Opacity starts full, for the forms with 3 or 6 digits.
  unsigned channels[4] = {0, 0, 0, 255};
  for (size_t i = 0; i * width < digits.size(); ++i) {
    const char* first = digits.data() + i * width;
    // Stopping short of the full width means a character that is no hex digit, as in "1g".
    if (std::from_chars(first, first + width, channels[i], 16).ptr != first + width) return std::nullopt;
    // Doubles the digit: f becomes 15 * 17 = 255, and 8 becomes 0x88.
    if (width == 1) channels[i] *= 0x11;
  }
  return Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  if (text.starts_with('#')) return parseHex(text.substr(1));
  if (text == "clear") return Clear();
  for (const auto& [name, rgb] : kNamedColors) {
    if (name == text) return FromRgb(rgb);
  }
  return std::nullopt;
}

}  // namespace vorn
