#pragma once

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

#include "core/clamped.h"
#include "core/utilities/text.h"

namespace vorn {

namespace number_text_detail {

template <typename Number>
struct Parsed {
  using Type = Number;
};
template <WholeNumber Number>
struct Parsed<Number> {
  using Type = Clamped<Number>;
};

}  // namespace number_text_detail

/// What a text of a whole number is read as: clamped, as a number from outside is.
template <typename Number>
using ParsedNumber = typename number_text_detail::Parsed<Number>::Type;

/// Reads a whole text as one number, without the locale. White space around it and a sign are allowed. Anything else,
/// and a number that the type cannot hold, gives 0.
template <typename Number>
ParsedNumber<Number> ParseNumber(std::string_view text) {
  text = Utf8::Trim(text);
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{} || end != text.data() + text.size()) return ParsedNumber<Number>(0);
  if constexpr (std::is_floating_point_v<Number>) {
    if (!std::isfinite(number)) return 0;
  }
  return ParsedNumber<Number>(number);
}

}  // namespace vorn
