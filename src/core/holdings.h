#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace vorn {

class JsonMap;
class JsonValue;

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

  int64_t amount = 0;
};

/// The one reader of a count from an answer: a whole number as wide as any holding. What is missing, or no whole
/// number, counts as 0 and so changes nothing; what its holding cannot take is refused when it is added.
HoldingCount ReadCount(const JsonValue& value);
/// The count under the key.
HoldingCount ReadCount(const JsonMap& answer, std::string_view key);

/// Refuses the answer that brought a count which its holding cannot take, as a broken answer is refused.
void RefuseCountBeyondWidth(std::string_view holding, int64_t held, int64_t amount);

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

/// Whether the holding can take the count, and what it would then hold.
template <typename Kind>
bool Takes(const Kind& holding, HoldingCount count, decltype(Held(holding))& sum) {
  return !__builtin_add_overflow(Held(holding), count.Shown(), &sum);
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
  if (!holdings::Takes(holding, count, sum)) {
    RefuseCountBeyondWidth(name, holdings::Held(holding), count.Shown());
    return false;
  }
  holding = sum;
  return true;
}

/// Adds one count to each of several holdings, or to none: when one of them cannot take it, the answer is refused and
/// every holding keeps its value.
template <Holding Kind>
bool AddToEachHolding(std::span<Kind* const> each, HoldingCount count, std::string_view name = "a count") {
  for (const Kind* holding : each) {
    decltype(holdings::Held(*holding)) sum{};
    if (!holdings::Takes(*holding, count, sum)) {
      RefuseCountBeyondWidth(name, holdings::Held(*holding), count.Shown());
      return false;
    }
  }
  for (Kind* holding : each) AddToHolding(*holding, count, name);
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
    if (__builtin_add_overflow(static_cast<Whole>(at->second), count.Shown(), &sum)) {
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
