#pragma once

#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

#include <fmt/format.h>

namespace vorn {

/// A whole number of one of the ordinary widths; `bool` and the characters are none.
template <typename T>
concept WholeNumber = std::integral<T> && !std::same_as<std::remove_cv_t<T>, bool> &&
                      !std::same_as<std::remove_cv_t<T>, char> && sizeof(T) <= sizeof(int64_t);

/// A whole number within 128 bits, in `Target`: exact within its range and the nearest end beyond it.
template <std::integral Target>
constexpr Target FromWide(__int128 wide) {
  using Limits = std::numeric_limits<Target>;
  if (wide > static_cast<__int128>(Limits::max())) return Limits::max();
  if (wide < static_cast<__int128>(Limits::min())) return Limits::min();
  return static_cast<Target>(wide);
}

/// The value in `Target`: exact within its range, the nearest end beyond it, and 0 for NaN. Unlike a cast it is defined
/// for every value.
template <typename Target, typename Source>
  requires(std::is_arithmetic_v<Target> && std::is_arithmetic_v<Source>)
constexpr Target SaturatedCast(Source value) {
  using Limits = std::numeric_limits<Target>;
  if constexpr (std::same_as<Target, bool>) {
    return value != 0;
  } else if constexpr (std::is_floating_point_v<Target>) {
    return static_cast<Target>(value);
  } else if constexpr (std::is_floating_point_v<Source>) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<Source>(Limits::max())) return Limits::max();
    if (value <= static_cast<Source>(Limits::min())) return Limits::min();
    return static_cast<Target>(value);
  } else {
    return FromWide<Target>(value);
  }
}

template <WholeNumber T>
class Clamped;

namespace clamped_detail {

template <typename T>
struct Unwrapped {
  using Type = T;
};
template <typename T>
struct Unwrapped<Clamped<T>> {
  using Type = T;
};

template <typename T>
inline constexpr bool kIsClamped = false;
template <typename T>
inline constexpr bool kIsClamped<Clamped<T>> = true;

/// An operand of the saturating arithmetic: a whole number, clamped or plain.
template <typename T>
concept Operand = kIsClamped<std::remove_cvref_t<T>> || WholeNumber<std::remove_cvref_t<T>>;

/// A pair of operands of which at least one is clamped; two plain numbers keep the language's own arithmetic.
template <typename Left, typename Right>
concept Operands = Operand<Left> && Operand<Right> &&
                   (kIsClamped<std::remove_cvref_t<Left>> || kIsClamped<std::remove_cvref_t<Right>>);

template <typename T>
using Plain = typename Unwrapped<std::remove_cvref_t<T>>::Type;

/// The type of a result: the wider of two of one signedness, and a signed 64-bit one for a signed and an unsigned, as
/// a count from outside against a size is most often small either way.
template <typename Left, typename Right>
using Result = std::conditional_t<std::is_signed_v<Left> == std::is_signed_v<Right>,
                                  std::conditional_t<(sizeof(Left) >= sizeof(Right)), Left, Right>, int64_t>;

/// Beyond the range of every operand and result, for the results that have no end of their own.
inline constexpr __int128 kBeyond = __int128{1} << 100;

template <typename T>
constexpr __int128 Wide(const T& value) {
  if constexpr (kIsClamped<T>) {
    return value.Value();
  } else {
    return value;
  }
}

}  // namespace clamped_detail

/// A whole number that came from outside: an answer, a message, a stored file. Its arithmetic, `+ - * / %` and the
/// negation, with another of its kind or with a plain whole number, gives a clamped number that stops at the ends of
/// its range rather than wrapping, and a division by zero gives the end on the side of its dividend (0 for 0). It
/// reads as its own type wherever one is taken, and turns into any other number only when asked by a cast, which
/// saturates: `static_cast<int>(answer.GetLong("end") - now)` is exact or the nearest end. It compares by value with
/// any whole number, whatever the signedness.
template <WholeNumber T>
class Clamped {
 public:
  using ValueType = T;

  constexpr Clamped() = default;
  /// Explicit, so that a choice between a clamped and a plain number (`ready ? count : 0`) has one answer, the plain.
  template <WholeNumber Other>
  constexpr explicit Clamped(Other value) : value(SaturatedCast<T>(value)) {}
  template <WholeNumber Other>
  constexpr explicit Clamped(Clamped<Other> other) : value(SaturatedCast<T>(other.Value())) {}
  /// Drops the fraction; beyond the range it gives the nearest end, and NaN gives 0.
  template <std::floating_point Real>
  constexpr explicit Clamped(Real real) : value(SaturatedCast<T>(real)) {}

  constexpr T Value() const { return value; }
  constexpr explicit operator T() const { return value; }
  /// Any other number, or an enumeration by its underlying type, saturated.
  template <typename Target>
    requires((std::is_arithmetic_v<Target> || std::is_enum_v<Target>) && !std::same_as<Target, T> &&
             !std::same_as<Target, bool>)
  constexpr explicit operator Target() const {
    if constexpr (std::is_enum_v<Target>) {
      return static_cast<Target>(SaturatedCast<std::underlying_type_t<Target>>(value));
    } else {
      return SaturatedCast<Target>(value);
    }
  }

  constexpr Clamped operator+() const { return *this; }
  constexpr Clamped operator-() const { return FromWide(-clamped_detail::Wide(value)); }

  template <clamped_detail::Operand Other>
  constexpr Clamped& operator+=(const Other& other) {
    return *this = Clamped(*this + other);
  }
  template <clamped_detail::Operand Other>
  constexpr Clamped& operator-=(const Other& other) {
    return *this = Clamped(*this - other);
  }
  template <clamped_detail::Operand Other>
  constexpr Clamped& operator*=(const Other& other) {
    return *this = Clamped(*this * other);
  }
  template <clamped_detail::Operand Other>
  constexpr Clamped& operator/=(const Other& other) {
    return *this = Clamped(*this / other);
  }
  template <clamped_detail::Operand Other>
  constexpr Clamped& operator%=(const Other& other) {
    return *this = Clamped(*this % other);
  }
  constexpr Clamped& operator++() { return *this += 1; }
  constexpr Clamped& operator--() { return *this -= 1; }
  constexpr Clamped operator++(int) {
    const Clamped before = *this;
    ++*this;
    return before;
  }
  constexpr Clamped operator--(int) {
    const Clamped before = *this;
    --*this;
    return before;
  }

  /// The result of the wide arithmetic, which is computed wide enough for every pair of operands.
  static constexpr Clamped FromWide(__int128 wide) {
    Clamped result;
    result.value = vorn::FromWide<T>(wide);
    return result;
  }

 private:
  T value{};
};

template <typename Left, typename Right>
  requires clamped_detail::Operands<Left, Right>
using ClampedResult = Clamped<clamped_detail::Result<clamped_detail::Plain<Left>, clamped_detail::Plain<Right>>>;

template <typename Left, typename Right>
  requires clamped_detail::Operands<Left, Right>
constexpr ClampedResult<Left, Right> operator+(const Left& left, const Right& right) {
  return ClampedResult<Left, Right>::FromWide(clamped_detail::Wide(left) + clamped_detail::Wide(right));
}

template <typename Left, typename Right>
  requires clamped_detail::Operands<Left, Right>
constexpr ClampedResult<Left, Right> operator-(const Left& left, const Right& right) {
  return ClampedResult<Left, Right>::FromWide(clamped_detail::Wide(left) - clamped_detail::Wide(right));
}

template <typename Left, typename Right>
  requires clamped_detail::Operands<Left, Right>
constexpr ClampedResult<Left, Right> operator*(const Left& left, const Right& right) {
  const __int128 first = clamped_detail::Wide(left);
  const __int128 second = clamped_detail::Wide(right);
  __int128 product = 0;
  if (__builtin_mul_overflow(first, second, &product))
    product = (first < 0) != (second < 0) ? -clamped_detail::kBeyond : clamped_detail::kBeyond;
  return ClampedResult<Left, Right>::FromWide(product);
}

template <typename Left, typename Right>
  requires clamped_detail::Operands<Left, Right>
constexpr ClampedResult<Left, Right> operator/(const Left& left, const Right& right) {
  const __int128 dividend = clamped_detail::Wide(left);
  const __int128 divisor = clamped_detail::Wide(right);
  if (divisor == 0) {
    return ClampedResult<Left, Right>::FromWide(dividend == 0  ? 0
                                                : dividend > 0 ? clamped_detail::kBeyond
                                                               : -clamped_detail::kBeyond);
  }
  return ClampedResult<Left, Right>::FromWide(dividend / divisor);
}

/// The remainder takes the dividend's sign, as the language's; by zero it is 0.
template <typename Left, typename Right>
  requires clamped_detail::Operands<Left, Right>
constexpr ClampedResult<Left, Right> operator%(const Left& left, const Right& right) {
  const __int128 divisor = clamped_detail::Wide(right);
  return ClampedResult<Left, Right>::FromWide(divisor == 0 ? 0 : clamped_detail::Wide(left) % divisor);
}

template <typename Left, typename Right>
  requires clamped_detail::Operands<Left, Right>
constexpr bool operator==(const Left& left, const Right& right) {
  return clamped_detail::Wide(left) == clamped_detail::Wide(right);
}

template <typename Left, typename Right>
  requires clamped_detail::Operands<Left, Right>
constexpr std::strong_ordering operator<=>(const Left& left, const Right& right) {
  return clamped_detail::Wide(left) <=> clamped_detail::Wide(right);
}

/// A number read from outside as an int, as a 64-bit one, and as an unsigned int.
using ClampedInt = Clamped<int>;
using ClampedLong = Clamped<int64_t>;
using ClampedUInt = Clamped<uint32_t>;

}  // namespace vorn

template <typename T>
struct fmt::formatter<vorn::Clamped<T>> : fmt::formatter<T> {
  template <typename Context>
  auto format(vorn::Clamped<T> number, Context& context) const {
    return fmt::formatter<T>::format(number.Value(), context);
  }
};
