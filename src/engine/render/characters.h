#pragma once

#include <string>
#include <string_view>

namespace vorn {

/// Removes the first character of a UTF-8 text that is not empty. A stray byte gives the replacement character.
char32_t TakeCharacter(std::string_view& text);

std::u32string ToCharacters(std::string_view text);
std::string ToUtf8(std::u32string_view characters);

}  // namespace vorn
