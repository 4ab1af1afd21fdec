/*
 * Appends JSON strings and numbers to the caller's string, which the templates in the header
 * combine into arrays and objects. The output for text is pure ASCII.
 */
#include "core/json_writer.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <iterator>

#include "core/utilities/text.h"

namespace vorn::JsonWriter {
namespace {

void appendUnit(std::string& out, char32_t unit) {
  fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<uint32_t>(unit));
}

void appendEscaped(std::string& out, char32_t character) {
  constexpr std::u32string_view kNamed = U"\"\\\b\f\n\r\t";
  constexpr std::string_view kNames = "\"\\bfnrt";
  // Both lists must keep the same order: a newline is found at index 4, where kNames has 'n'.
  if (const size_t named = kNamed.find(character); named != kNamed.npos) {
    out += '\\';
    out += kNames[named];
  } else if (character > 0xffff) {
    appendUnit(out, 0xd800 + ((character - 0x10000) >> 10));
    appendUnit(out, 0xdc00 + (character & 0x3ff));
  } else {
    appendUnit(out, character);
  }
}

template <typename Real>
void appendReal(std::string& out, Real number) {
  if (!std::isfinite(number)) {
    out += "null";
    return;
  }
  // Never with an exponent: readers take "1e+20", which has no decimal point, for a broken integer.
  char digits[400];
  // The buffer fits any double: the smallest, 5e-324, takes 326 characters.
  out.append(digits, std::to_chars(std::begin(digits), std::end(digits), number, std::chars_format::fixed).ptr);
}

}  // namespace

void Append(std::string& out, std::string_view text) {
  out += '"';
  while (!text.empty()) {
    const char byte = text.front();
    // Bytes from 0x80 up fail this whether char is signed or not, so multibyte characters reach
    // TakeFirst whole.
    if (byte >= ' ' && byte <= '~' && byte != '"' && byte != '\\') {
      out += byte;
      text.remove_prefix(1);
    } else {
      appendEscaped(out, Utf8::TakeFirst(text));
    }
  }
  out += '"';
}

// The widening selects the int64_t overload; a plain int would call this one again.
void Append(std::string& out, int number) { Append(out, int64_t{number}); }
void Append(std::string& out, int64_t number) { out += fmt::format_int(number).c_str(); }
void Append(std::string& out, float number) { appendReal(out, number); }
void Append(std::string& out, double number) { appendReal(out, number); }

}  // namespace vorn::JsonWriter
