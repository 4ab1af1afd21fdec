#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "engine/base/saturated.h"

namespace vorn {

/// A number that a memory scanner cannot find by its value. It converts to and from the plain number implicitly.
template <typename T>
class Obscured {
 public:
  constexpr Obscured(T value = T{}) : bits_(std::bit_cast<Bits>(value) ^ kMask) {}
  /// From a number of a kind that reads as its value but takes a cast to another, such as a checked one.
  template <typename Number>
    requires(std::is_class_v<Number> && !std::is_same_v<Number, Obscured> && std::is_constructible_v<T, Number> &&
             requires(const Number& number) { number.Value(); })
  constexpr Obscured(const Number& number) : Obscured(static_cast<T>(number)) {}

  constexpr T Value() const { return std::bit_cast<T>(static_cast<Bits>(bits_ ^ kMask)); }
  constexpr operator T() const { return Value(); }

  /// No add: whatever an obscured number holds for its owner grows by the owner's own checked add, not by `+=` or `++`.
  Obscured& operator+=(T other) = delete;
  Obscured& operator++() = delete;
  T operator++(int) = delete;

  constexpr Obscured& operator-=(T other) {
    return *this = combined(other, [](auto a, auto b) { return a - b; });
  }
  constexpr Obscured& operator*=(T other) {
    return *this = combined(other, [](auto a, auto b) { return a * b; });
  }
  constexpr Obscured& operator/=(T other) { return *this = Value() / other; }
  constexpr Obscured& operator--() { return *this -= 1; }
  constexpr T operator--(int) {
    const T before = Value();
    *this -= 1;
    return before;
  }

 private:
  /// Whole numbers are worked out wide and stop at their ends rather than wrap: a count that a garbled answer has made
  /// absurd stays absurdly large rather than turning negative.
  template <typename Operation>
  constexpr T combined(T other, Operation operation) const {
    if constexpr (std::is_integral_v<T>) {
      static_assert(sizeof(T) <= sizeof(int64_t));
      return FromWide<T>(operation(__int128{Value()}, __int128{other}));
    } else {
      return operation(Value(), other);
    }
  }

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
