#pragma once

#include <fmt/core.h>

#include <bit>
#include <cstdint>
#include <type_traits>

namespace vorn {

/// A number that a memory scanner cannot find by its value. It converts to and from the plain number implicitly.
template <typename T>
class Obscured {
 public:
  constexpr Obscured(T value = T{}) : bits_(std::bit_cast<Bits>(value) ^ kMask) {}

  constexpr T Value() const { return std::bit_cast<T>(static_cast<Bits>(bits_ ^ kMask)); }
  constexpr operator T() const { return Value(); }

  constexpr Obscured& operator+=(T other) { return *this = Value() + other; }
  constexpr Obscured& operator-=(T other) { return *this = Value() - other; }
  constexpr Obscured& operator*=(T other) { return *this = Value() * other; }
  constexpr Obscured& operator/=(T other) { return *this = Value() / other; }
  constexpr Obscured& operator++() { return *this += 1; }
  constexpr Obscured& operator--() { return *this -= 1; }
  constexpr T operator++(int) { return (*this += 1) - 1; }
  constexpr T operator--(int) { return (*this -= 1) + 1; }

 private:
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
