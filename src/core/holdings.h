#pragma once

#include <algorithm>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/clamped.h"
#include "engine/storage/obscured.h"

namespace vorn {

class JsonMap;
class JsonValue;
class RealtimeObject;

/// A count that reaches one of the player's holdings: a stock, a currency, a collection's count or an event's tally.
/// One that an answer brings is made only by `ReadCount`, and a holding takes one only through `AddToHolding`: a count
/// has no `+` and turns into no number by itself, so an add that skips the holding's check cannot be written by
/// mistake.
class HoldingCount {
 public:
  /// Nothing.
  constexpr HoldingCount() = default;
  /// The client's own steps on a tally that the server keeps as well: one more day checked in, the spins asked for.
  /// A number read from an answer is never one of these; it goes through `ReadCount`.
  static constexpr HoldingCount Steps(int steps) { return HoldingCount(steps); }

  /// For texts, comparisons and reports. What reaches a holding goes through `AddToHolding`.
  constexpr int64_t Shown() const { return amount; }

 private:
  constexpr explicit HoldingCount(int64_t amount) : amount(amount) {}
  friend HoldingCount ReadCount(const JsonValue& value);
  friend HoldingCount ReadCount(const RealtimeObject& message, std::string_view key);

  int64_t amount = 0;
};

/// The one reader of a count from an answer: a whole number as wide as any holding. What is missing, or no whole
/// number, counts as 0 and so changes nothing; what its holding cannot take is refused when it is added.
HoldingCount ReadCount(const JsonValue& value);
/// The count under the key.
HoldingCount ReadCount(const JsonMap& answer, std::string_view key);
HoldingCount ReadCount(const RealtimeObject& message, std::string_view key);

/// Refuses the answer that brought a count which its holding cannot take, as a broken answer is refused.
void RefuseCountBeyondWidth(std::string_view holding, int64_t held, int64_t amount);

/// What a spend takes from a holding: a price or a cost, never less than nothing. One that comes of an answer is made
/// from the count that `ReadCount` gave.
class SpendCount {
 public:
  constexpr explicit SpendCount(int64_t amount) : amount(amount) {}
  explicit SpendCount(HoldingCount count) : amount(count.Shown()) {}

  constexpr int64_t Amount() const { return amount; }

 private:
  int64_t amount = 0;
};

/// Whether the spend can be taken; a negative one, which would add, is refused as a broken answer is refused.
bool Spendable(std::string_view holding, SpendCount spend);

/// Takes a spend from a holding, stopping at the end of its width. A refused spend changes nothing. Returns whether the
/// spend was taken. With `AddToHolding` and `SetHolding` this is the one refusing form of the arithmetic: what would
/// take a holding past its width, or spend less than nothing, is refused rather than clamped.
template <WholeNumber Whole>
bool SpendFromHolding(Whole& holding, SpendCount spend, std::string_view name = "a holding") {
  if (!Spendable(name, spend)) return false;
  holding = static_cast<Whole>(Clamped<Whole>(holding) - spend.Amount());
  return true;
}

/// One of the player's counters: a stock, a currency or a collection's count, kept obscured. It is set from a number
/// and compares by value with any whole number, but takes no arithmetic: it grows only through `AddToHolding` and
/// shrinks only by a `SpendCount`, so that an add which skips the check, or one that passes for a spend, does not
/// compile. It turns into a number only when asked: `Read()` gives it clamped, for arithmetic that saturates, and
/// `Value()` plain, where it leaves for a text or a call that takes a plain number.
template <std::integral T>
class HeldCounter {
 public:
  constexpr HeldCounter(T value = T{}) : stored(value) {}
  /// A record read from outside starts with its count as read.
  template <WholeNumber Other>
  constexpr explicit HeldCounter(Clamped<Other> value) : stored(static_cast<T>(value)) {}
  /// A number read from outside sets a counter only through `SetHolding`, which refuses one beyond the width.
  template <WholeNumber Other>
  HeldCounter& operator=(Clamped<Other>) = delete;

  constexpr T Value() const { return stored.Value(); }
  constexpr explicit operator T() const { return Value(); }
  /// The count as a number whose arithmetic stops at the ends of its range.
  constexpr Clamped<T> Read() const { return Clamped<T>(Value()); }

  /// By value, whatever the width and signedness of the other number, as a clamped number compares.
  template <WholeNumber Other>
  friend constexpr bool operator==(const HeldCounter& counter, const Other& number) {
    return counter.Read() == number;
  }
  template <WholeNumber Other>
  friend constexpr std::strong_ordering operator<=>(const HeldCounter& counter, const Other& number) {
    return counter.Read() <=> number;
  }
  template <std::integral Other>
  friend constexpr bool operator==(const HeldCounter& counter, const HeldCounter<Other>& other) {
    return counter.Read() == other.Read();
  }
  template <std::integral Other>
  friend constexpr std::strong_ordering operator<=>(const HeldCounter& counter, const HeldCounter<Other>& other) {
    return counter.Read() <=> other.Read();
  }

  /// Takes the spend, stopping at the width's end; a refused one changes nothing.
  HeldCounter& operator-=(SpendCount spend) {
    T left = Value();
    if (SpendFromHolding(left, spend)) stored = left;
    return *this;
  }

  template <typename Other>
  HeldCounter& operator-=(const Other&) = delete;
  template <typename Other>
  HeldCounter& operator+=(const Other&) = delete;
  template <typename Other>
  HeldCounter& operator*=(const Other&) = delete;
  template <typename Other>
  HeldCounter& operator/=(const Other&) = delete;
  template <typename Other>
  HeldCounter& operator%=(const Other&) = delete;
  HeldCounter& operator++() = delete;
  HeldCounter& operator--() = delete;
  T operator++(int) = delete;
  T operator--(int) = delete;

  // The number that a counter reads as takes no arithmetic while it is the counter's: these are better matches than
  // the conversion, and deleted.
  friend T operator+(const HeldCounter&) = delete;
  friend T operator-(const HeldCounter&) = delete;
#define VORN_NO_ARITHMETIC(op)                                     \
  template <typename Other>                                        \
  friend T operator op(const HeldCounter&, const Other&) = delete; \
  template <typename Other>                                        \
    requires(!std::same_as<Other, HeldCounter>)                    \
  friend T operator op(const Other&, const HeldCounter&) = delete;
  VORN_NO_ARITHMETIC(+)
  VORN_NO_ARITHMETIC(-)
  VORN_NO_ARITHMETIC(*)
  VORN_NO_ARITHMETIC(/)
  VORN_NO_ARITHMETIC(%)
#undef VORN_NO_ARITHMETIC

 private:
  Obscured<T> stored;
};

using HeldInt = HeldCounter<int>;
using HeldLong = HeldCounter<int64_t>;

namespace holdings {

template <typename Kind>
concept Kept = requires(const Kind& holding) {
  { holding.Value() } -> std::integral;
};

template <std::integral Whole>
Whole Held(const Whole& holding) {
  return holding;
}

template <Kept Kind>
auto Held(const Kind& holding) {
  return holding.Value();
}

/// Whether what is held can take the count within its width, and what it would then hold: the one check of the refusing
/// form, for an add and for a trial alike.
template <std::integral Whole>
bool Takes(Whole held, HoldingCount count, Whole& sum) {
  return !__builtin_add_overflow(held, count.Shown(), &sum);
}

}  // namespace holdings

template <typename Kind>
concept Holding = std::integral<Kind> || holdings::Kept<Kind>;

/// Adds a count to one of the player's holdings. The server keeps each within its width, so a sum beyond that can
/// only come of a garbled answer, which is refused; the holding keeps its value. A holding that is kept obscured or
/// capped is read and written whole. Returns whether the count was added.
template <Holding Kind>
bool AddToHolding(Kind& holding, HoldingCount count, std::string_view name = "a count") {
  decltype(holdings::Held(holding)) sum{};
  if (!holdings::Takes(holdings::Held(holding), count, sum)) {
    RefuseCountBeyondWidth(name, holdings::Held(holding), count.Shown());
    return false;
  }
  holding = sum;
  return true;
}

/// Whether a holding can be set to the count, which is within its width; an answer that sets several is checked whole
/// first with it, so that it is refused once.
template <Holding Kind>
bool HoldsWhole(const Kind& holding, HoldingCount count) {
  using Whole = decltype(holdings::Held(holding));
  return count.Shown() >= std::numeric_limits<Whole>::min() && count.Shown() <= std::numeric_limits<Whole>::max();
}

/// Sets one of the player's holdings to the count that an answer gives for it whole. The server keeps each within its
/// width, so one beyond that can only come of a garbled answer, which is refused; the holding keeps its value. Returns
/// whether the count was set.
template <Holding Kind>
bool SetHolding(Kind& holding, HoldingCount count, std::string_view name = "a count") {
  using Whole = decltype(holdings::Held(holding));
  if (!HoldsWhole(holding, count)) {
    RefuseCountBeyondWidth(name, 0, count.Shown());
    return false;
  }
  holding = static_cast<Whole>(count.Shown());
  return true;
}

/// What a grant of several counts would add to each of its holdings, summed in order and checked before any of it is
/// added, so that the grant is added whole or not at all. A holding is known by what keeps it or, for one that the
/// grant would make, by a name; two counts onto one holding are summed.
class HoldingTrial {
 public:
  using Identity = std::variant<const void*, std::string>;

  template <Holding Kind>
  void Note(const Kind& holding, HoldingCount count, std::string_view name, Identity identity) {
    using Whole = decltype(holdings::Held(holding));
    const auto at = sums.try_emplace(std::move(identity), holdings::Held(holding)).first;
    Whole sum{};
    if (refusal) return;
    if (!holdings::Takes(static_cast<Whole>(at->second), count, sum)) {
      refusal = Refusal{std::string(name), at->second, count.Shown()};
    } else {
      at->second = sum;
    }
  }
  template <Holding Kind>
  void Note(const Kind& holding, HoldingCount count, std::string_view name) {
    Note(holding, count, name, &holding);
  }

  /// Whether every holding can take all that it was given; if not, the answer is refused as `AddToHolding` refuses it.
  bool Passes() const;

 private:
  struct Refusal {
    std::string holding;
    int64_t held = 0;
    int64_t amount = 0;
  };

  std::map<Identity, int64_t> sums;
  std::optional<Refusal> refusal;
};

}  // namespace vorn

template <typename T>
struct fmt::formatter<vorn::HeldCounter<T>> : fmt::formatter<T> {
  template <typename Context>
  auto format(const vorn::HeldCounter<T>& counter, Context& context) const {
    return fmt::formatter<T>::format(counter.Value(), context);
  }
};
