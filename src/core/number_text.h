#pragma once

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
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

/// A real read where a whole number is asked: its value when it is whole, the nearest end when it lies beyond the
/// range, and 0 for a fraction or NaN.
template <WholeNumber Number>
constexpr Clamped<Number> WholeOfReal(double real) {
  return real == std::trunc(real) || !std::isfinite(real) ? Clamped<Number>(real) : Clamped<Number>();
}

namespace number_text_detail {

/// The text as one number of the type, or nothing when it is not one. A double beyond the range of doubles is the
/// largest one of its sign, so that a whole number asked of it is its nearest end.
template <typename Number>
std::optional<Number> Read(std::string_view text) {
  Number number{};
  const char* const last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, number);
  if (end != last) return std::nullopt;
  if constexpr (std::same_as<Number, double>) {
    if (error == std::errc::result_out_of_range) {
      const size_t exponent = text.find_first_of("eE");
      if (exponent != text.npos && text.substr(exponent + 1).starts_with('-')) return Number{};
      return text.starts_with('-') ? std::numeric_limits<Number>::lowest() : std::numeric_limits<Number>::max();
    }
  }
  if (error != std::errc{}) return std::nullopt;
  return number;
}

}  // namespace number_text_detail

/// Reads a whole text as one number, without the locale. White space around it and a sign are allowed. A whole
/// number may be written as a real ("7.0", "1e3"); one beyond the type's range gives its nearest end, and a fraction,
/// or anything that is no number, gives 0.
template <typename Number>
ParsedNumber<Number> ParseNumber(std::string_view text) {
  text = Utf8::Trim(text);
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  if constexpr (WholeNumber<Number>) {
    if (const std::optional<Number> whole = number_text_detail::Read<Number>(text)) return Clamped<Number>(*whole);
    const std::optional<double> real = number_text_detail::Read<double>(text);
    return real && std::isfinite(*real) ? WholeOfReal<Number>(*real) : Clamped<Number>();
  } else {
    const std::optional<Number> real = number_text_detail::Read<Number>(text);
    return real && std::isfinite(*real) ? *real : Number{};
  }
}

}  // namespace vorn
