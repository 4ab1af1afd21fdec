#pragma once

#include <fmt/core.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace vorn {

/// A number that a memory scanner cannot find by its value. It converts to and from the plain number implicitly.
template <typename T>
class Obscured {
 public:
  constexpr Obscured(T value = T{}) : bits_(std::bit_cast<Bits>(value) ^ kMask) {}

  constexpr T Value() const { return std::bit_cast<T>(static_cast<Bits>(bits_ ^ kMask)); }
  constexpr operator T() const { return Value(); }

  // Whole numbers stop at their ends rather than wrap: a count that a garbled answer has made absurd stays absurdly
  // large rather than turning negative.
  constexpr Obscured& operator+=(T other) { return *this = sum(Value(), other); }
  constexpr Obscured& operator-=(T other) { return *this = difference(Value(), other); }
  constexpr Obscured& operator*=(T other) { return *this = product(Value(), other); }
  constexpr Obscured& operator/=(T other) { return *this = Value() / other; }
  constexpr Obscured& operator++() { return *this += 1; }
  constexpr Obscured& operator--() { return *this -= 1; }
  constexpr T operator++(int) { return (*this += 1) - 1; }
  constexpr T operator--(int) { return (*this -= 1) + 1; }

 private:
  static constexpr T sum(T a, T b) {
    if constexpr (std::is_integral_v<T>) {
      T result{};
      return __builtin_add_overflow(a, b, &result) ? end(b < 0) : result;
    } else {
      return a + b;
    }
  }
  static constexpr T difference(T a, T b) {
    if constexpr (std::is_integral_v<T>) {
      T result{};
      return __builtin_sub_overflow(a, b, &result) ? end(b > 0) : result;
    } else {
      return a - b;
    }
  }
  static constexpr T product(T a, T b) {
    if constexpr (std::is_integral_v<T>) {
      T result{};
      return __builtin_mul_overflow(a, b, &result) ? end((a < 0) != (b < 0)) : result;
    } else {
      return a * b;
    }
  }
  static constexpr T end(bool lowest) { return lowest ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max(); }

  using Bits = std::conditional_t<sizeof(T) == sizeof(uint64_t), uint64_t, uint32_t>;
  static constexpr Bits kMask = static_cast<Bits>(0x9e3779b97f4a7c15ULL);

  Bits bits_;
};

using ObscuredInt = Obscured<int>;
using ObscuredLong = Obscured<int64_t>;
using ObscuredFloat = Obscured<float>;
using ObscuredDouble = Obscured<double>;

}  // namespace vorn

template <typename T>
struct fmt::formatter<vorn::Obscured<T>> : fmt::formatter<T> {};
