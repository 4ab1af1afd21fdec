/*
 * Converts between UTF-8 and whole code points with utf8proc, one character at a time. Invalid
 * bytes do not survive a round trip, as they come back as the replacement character.
 */
#include "engine/render/characters.h"

#include <utf8proc.h>

namespace vorn {

char32_t TakeCharacter(std::string_view& text) {
  constexpr char32_t kReplacementCharacter = 0xFFFD;
  utf8proc_int32_t code = 0;
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  const utf8proc_ssize_t length = utf8proc_iterate(bytes, std::ssize(text), &code);
  // An invalid sequence costs one byte, so callers that loop until the text is empty always
  // finish.
  text.remove_prefix(length > 0 ? length : 1);
  return length > 0 ? static_cast<char32_t>(code) : kReplacementCharacter;
}

std::u32string ToCharacters(std::string_view text) {
  std::u32string characters;
  while (!text.empty()) characters += TakeCharacter(text);
  return characters;
}

std::string ToUtf8(std::u32string_view characters) {
  std::string text;
  for (const char32_t character : characters) {
    utf8proc_uint8_t bytes[4];
    text.append(bytes, bytes + utf8proc_encode_char(static_cast<utf8proc_int32_t>(character), bytes));
  }
  return text;
}

}  // namespace vorn
