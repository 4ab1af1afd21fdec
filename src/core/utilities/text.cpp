/*
 * Handles UTF-8 by character on top of utf8proc. TakeFirst decodes one character and shortens the
 * view, and Append encodes one; counting, cutting and case mapping are loops over these two. Trim,
 * Split and Replace work on bytes instead, and so does the stripping of invisible marks.
 * ConvertByteToString uses the decoding loop to repair broken input, after a quicker check for
 * text that needs no repair.
 */
#include "core/utilities/text.h"

#include <utf8proc.h>

#include <algorithm>

namespace vorn::Utf8 {
namespace {

// Stray bytes reach the converter as kReplacement, so the result can be longer than the input:
// U+FFFD takes three bytes in UTF-8.
template <typename Convert>
std::string mapCharacters(std::string_view text, Convert convert) {
  std::string result;
  while (!text.empty()) Append(result, static_cast<char32_t>(convert(static_cast<utf8proc_int32_t>(TakeFirst(text)))));
  return result;
}

// Returns what is left after `count` characters. It stops at the end of the text, and a negative
// count skips nothing.
std::string_view skip(std::string_view text, int count) {
  for (; count > 0 && !text.empty(); --count) TakeFirst(text);
  return text;
}

// The range from tab to carriage return also covers line feed, vertical tab and form feed. Bytes
// of multi-byte characters are 0x80 or above in UTF-8, so none of them is taken for a space.
bool isSpace(char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }

/// Whether every character reads as itself, so that reading and writing each one again would copy the text.
bool isWellFormed(std::string_view text) {
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  const auto size = static_cast<utf8proc_ssize_t>(text.size());
  for (utf8proc_ssize_t at = 0; at < size;) {
    // ASCII bytes are complete characters, so they are passed over without a call to the library.
    if (bytes[at] < 0x80) {
      ++at;
      continue;
    }
    utf8proc_int32_t character = 0;
    const utf8proc_ssize_t length = utf8proc_iterate(bytes + at, size - at, &character);
    if (length <= 0) return false;
    at += length;
  }
  return true;
}

}  // namespace

char32_t TakeFirst(std::string_view& text) {
  utf8proc_int32_t character = 0;
  const auto length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                       static_cast<utf8proc_ssize_t>(text.size()), &character);
  // An undecodable byte is dropped alone, so loops over TakeFirst always advance and resume at the
  // next byte: the bytes FF 61 give kReplacement and then "a". The text must not be empty, because
  // at least one byte is removed.
  text.remove_prefix(length > 0 ? length : 1);
  return length > 0 ? static_cast<char32_t>(character) : kReplacement;
}

void Append(std::string& text, char32_t character) {
  // Four bytes hold the longest UTF-8 encoding of a character.
  utf8proc_uint8_t bytes[4];
  text.append(bytes, bytes + utf8proc_encode_char(static_cast<utf8proc_int32_t>(character), bytes));
}

int Length(std::string_view text) {
  int length = 0;
  for (; !text.empty(); ++length) TakeFirst(text);
  return length;
}

std::string Substring(std::string_view text, int start, int count) {
  text = skip(text, start);
  // The inner skip measures the tail behind the wanted part. For "añb" with start 1 and count 1,
  // "ñb" remains, the tail "b" is one byte, and removing it leaves "ñ". A start past the end gives
  // an empty string.
  text.remove_suffix(skip(text, count).size());
  return std::string(text);
}

std::string ToUpper(std::string_view text) { return mapCharacters(text, utf8proc_toupper); }
std::string ToLower(std::string_view text) { return mapCharacters(text, utf8proc_tolower); }

// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// "a,,b" gives "a", "" and "b", and a separator at the end adds a last empty piece.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (size_t end = text.find(separator); end != text.npos; end = text.find(separator)) {
    pieces.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would be found at position 0 forever, so it is excluded and the text comes
  // back unchanged. Inserted text is not searched again: replacing "aa" by "b" in "aaa" gives
  // "ba".
  for (size_t found = text.find(from); !from.empty() && found != text.npos; found = text.find(from)) {
    result.append(text.substr(0, found)).append(to);
    text.remove_prefix(found + from.size());
  }
  return result.append(text);
}

}  // namespace vorn::Utf8

namespace vorn::GameExtension {

std::string RemoveCharInvisible(std::string_view text) {
  constexpr std::string_view kMark = "\ufeff";
  constexpr std::string_view kZeroWidthSpace = "\u200b";
  // The loops below remove either mark by the length of kMark, which is right only while both have
  // the same size.
  static_assert(kMark.size() == kZeroWidthSpace.size());
  while (text.starts_with(kMark) || text.starts_with(kZeroWidthSpace)) text.remove_prefix(kMark.size());
  while (text.ends_with(kMark) || text.ends_with(kZeroWidthSpace)) text.remove_suffix(kMark.size());
  return std::string(text);
}

std::string ConvertByteToString(std::string_view bytes) {
  // The texts of a start-up are long, and broken ones rare.
  if (Utf8::isWellFormed(bytes)) return std::string(bytes);
  // The converter changes nothing; the repair comes from decoding and encoding again. The bytes 61
  // FF become "a" followed by U+FFFD.
  return Utf8::mapCharacters(bytes, [](auto character) { return character; });
}

std::vector<std::string> RemoveDuplicate(const std::vector<std::string>& texts) {
  std::vector<std::string> unique;
  // Order is kept. Each text is compared with those already kept, so the cost grows with the
  // square of the number of different texts.
  for (const std::string& text : texts) {
    if (std::find(unique.begin(), unique.end(), text) == unique.end()) unique.push_back(text);
  }
  return unique;
}

}  // namespace vorn::GameExtension
