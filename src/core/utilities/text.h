#pragma once

#include <string>
#include <string_view>
#include <vector>

/// UTF-8 text, counted and cut by character. A byte that belongs to no character counts as one.
namespace vorn::Utf8 {

inline constexpr char32_t kReplacement = 0xfffd;

/// Removes the first character of a non-empty text and returns it; kReplacement for a stray byte.
char32_t TakeFirst(std::string_view& text);
void Append(std::string& text, char32_t character);

int Length(std::string_view text);
/// At most `count` characters from the character `start` on.
std::string Substring(std::string_view text, int start, int count);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
/// Without the ASCII white space at both ends.
std::string_view Trim(std::string_view text);
/// Empty pieces are kept, so there is always at least one.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

}  // namespace vorn::Utf8

namespace vorn::GameExtension {

/// Strips byte-order marks and zero-width spaces from both ends.
std::string RemoveCharInvisible(std::string_view text);
/// Downloaded bytes as valid UTF-8.
std::string ConvertByteToString(std::string_view bytes);
/// Keeps the first of equal texts.
std::vector<std::string> RemoveDuplicate(const std::vector<std::string>& texts);

}  // namespace vorn::GameExtension
