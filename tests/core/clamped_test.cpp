/*
 * Pins down the clamped number types, whose arithmetic stops at the ends of the range where plain
 * integers would overflow or wrap. Static assertions fix at compile time which conversions and
 * mixed expressions are allowed and what type they give. The tests then check the values: first
 * arithmetic, casts and comparisons on their own, then the same on numbers read from JSON,
 * realtime messages and text. The readers matter because they are where outside numbers enter, so
 * their return types are asserted as well.
 */
#include "core/clamped.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/number_text.h"
#include "core/realtime_object.h"
#include "core/utilities/parsing.h"

namespace vorn {
namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();
constexpr int64_t kMaxLong = std::numeric_limits<int64_t>::max();
constexpr int64_t kMinLong = std::numeric_limits<int64_t>::min();

// What a call site may write with a number read from outside, and what it must not be able to.
static_assert(!std::is_convertible_v<int, ClampedInt>, "a plain number becomes clamped only when asked");
// is_convertible looks at implicit conversion alone, while is_constructible below also accepts an
// explicit one. Together they say that a cast works and a silent assignment does not compile.
static_assert(!std::is_convertible_v<ClampedInt, int> && !std::is_convertible_v<ClampedLong, int64_t>,
              "a clamped number turns plain only by a named step");
static_assert(std::is_constructible_v<int, ClampedInt> && std::is_constructible_v<int16_t, ClampedLong>);
// The wider operand decides the result: an int keeps the sum a ClampedInt, whereas an int64_t or a
// size_t makes it a ClampedLong. The plain number may stand on either side.
static_assert(std::is_same_v<decltype(ClampedInt{} + 1), ClampedInt>);
static_assert(std::is_same_v<decltype(1 - ClampedInt{}), ClampedInt>);
static_assert(std::is_same_v<decltype(ClampedInt{} * int64_t{1}), ClampedLong>);
static_assert(std::is_same_v<decltype(ClampedInt{} + size_t{1}), ClampedLong>);
static_assert(std::is_same_v<decltype(-ClampedLong{}), ClampedLong>);

// Nor does it slip out through the built-in arithmetic, a choice with a plain number, or an overload for a plain one.
template <typename Number>
concept AddsIntoAPlainSum = requires(int& sum, Number number) { sum += number; };
template <typename Number>
concept TimesAReal = requires(Number number) { number * 0.5F; };
// With an implicit conversion in one direction, the conditional operator would settle on a common
// type, and the clamping could be lost there unnoticed.
template <typename Number>
concept ChosenBesideAPlainOne = requires(bool ready, Number number) { ready ? number : 0; };
// A requires expression turns a call that does not compile into false, so the absence of an
// overload can be asserted.
template <typename Number>
concept WrittenByTheLibrary = requires(Number number) { std::to_string(number); };
// Indexing needs an implicit conversion to the map's int key.
template <typename Number>
concept KeysAPlainMap = requires(std::map<int, int>& names, Number number) { names[number]; };
static_assert(!AddsIntoAPlainSum<ClampedInt> && !TimesAReal<ClampedInt> && !ChosenBesideAPlainOne<ClampedInt>);
static_assert(!WrittenByTheLibrary<ClampedLong> && !KeysAPlainMap<ClampedInt>);
// A concept that is misspelt inside would be false for all types and let the refusals above pass
// for the wrong reason. A plain int must therefore satisfy these three.
static_assert(AddsIntoAPlainSum<int> && TimesAReal<int> && ChosenBesideAPlainOne<int>, "the checks can pass");

TEST(Clamped, ArithmeticStopsAtTheEndsOfTheRange) {
  // Both values are int64_t so that int and long results fit the same table.
  struct Case {
    const char* what;
    int64_t actual;
    int64_t expected;
  };
  // The exact result is brought to the nearest end: 70'000 * 70'000 is 4'900'000'000, which
  // becomes kMaxInt as an int but stays whole once one factor is an int64_t. Division by zero goes
  // to the end that matches the dividend's sign, and zero over zero is 0. The least number over -1
  // would be 2'147'483'648, one more than an int holds; plain C++ leaves that division and its
  // remainder undefined.
  const Case cases[] = {
      {"sum past the greatest", (ClampedInt(kMaxInt) + 1).Value(), kMaxInt},
      {"sum past the least", (ClampedInt(kMinInt) + -1).Value(), kMinInt},
      {"difference past the least", (ClampedInt(kMinInt) - 2).Value(), kMinInt},
      {"difference past the greatest", (0 - ClampedInt(kMinInt)).Value(), kMaxInt},
      {"wide difference", (ClampedLong(2'000'000'000) - int64_t{-3'000'000'000}).Value(), 5'000'000'000},
      {"long difference", (ClampedLong(kMaxLong) - ClampedLong(kMinLong)).Value(), kMaxLong},
      {"product past the greatest", (ClampedInt(70'000) * 70'000).Value(), kMaxInt},
      {"wide product", (ClampedInt(70'000) * int64_t{70'000}).Value(), 4'900'000'000},
      {"product of longs", (ClampedLong(kMinLong) * ClampedLong(-2)).Value(), kMaxLong},
      {"negative product", (ClampedLong(kMaxLong) * -3).Value(), kMinLong},
      {"negation of the least", (-ClampedInt(kMinInt)).Value(), kMaxInt},
      {"least over -1", (ClampedInt(kMinInt) / -1).Value(), kMaxInt},
      {"over zero", (ClampedInt(7) / 0).Value(), kMaxInt},
      {"negative over zero", (ClampedInt(-7) / 0).Value(), kMinInt},
      {"zero over zero", (ClampedInt(0) / 0).Value(), 0},
      {"remainder", (ClampedInt(-7) % 3).Value(), -1},
      {"remainder by zero", (ClampedInt(7) % 0).Value(), 0},
      {"least remainder by -1", (ClampedInt(kMinInt) % -1).Value(), 0},
      {"within the range", (ClampedInt(40) + 2).Value(), 42},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;

  ClampedInt count(kMaxInt - 1);
  count += 5;
  EXPECT_EQ(count, kMaxInt);
  ++count;
  EXPECT_EQ(count, kMaxInt);
  // Subtracting a negative number adds 2^40, so the count stays at the top.
  count -= int64_t{-1} << 40;
  EXPECT_EQ(count, kMaxInt);
  // Negating the greatest gives -2'147'483'647, one above the least. The first decrement reaches
  // the least and the second has nowhere to go.
  count *= -1;
  count--;
  count--;
  EXPECT_EQ(count, kMinInt);
}

TEST(Clamped, CastsSaturateAndPlainReadsKeepTheValue) {
  const ClampedLong far(int64_t{32'503'680'000});
  EXPECT_EQ(static_cast<int>(far), kMaxInt);
  EXPECT_EQ(static_cast<int>(-far), kMinInt);
  // The subtraction is done in 64 bits and narrowed afterwards. Narrowing first would turn the far
  // number into kMaxInt and lose the difference of 10.
  EXPECT_EQ(static_cast<int>(far - int64_t{32'503'679'990}), 10);
  // A negative number becomes 0 in an unsigned type instead of wrapping to a huge one.
  EXPECT_EQ(static_cast<uint32_t>(ClampedInt(-5)), 0U);
  EXPECT_EQ(static_cast<int16_t>(ClampedInt(70'000)), std::numeric_limits<int16_t>::max());
  EXPECT_EQ(ClampedInt(1e12), kMaxInt);
  EXPECT_EQ(ClampedInt(-1e12), kMinInt);
  // NaN has no nearest end, so it becomes 0; the fraction below is cut towards zero.
  EXPECT_EQ(ClampedInt(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(ClampedInt(-2.9), -2);
  EXPECT_EQ(ClampedInt(int64_t{-1} << 40), kMinInt);
  EXPECT_DOUBLE_EQ(static_cast<double>(far), 32'503'680'000.0);

  enum class Kind : int8_t { None, Last = 127 };
  // An enum is clamped to its underlying type: 300 stops at 127, the greatest int8_t, which is
  // Last.
  EXPECT_EQ(static_cast<Kind>(ClampedInt(300)), Kind::Last);

  // Its value is the plain number, and a format writes it as that.
  const ClampedInt count(-12);
  EXPECT_EQ(count.Value(), -12);
  EXPECT_EQ(std::to_string(far.Value()), "32503680000");
  // The width and alignment apply as they would to a plain int.
  EXPECT_EQ(fmt::format("{}|{:>4}", count, ClampedInt(7)), "-12|   7");
  EXPECT_EQ(Abs(ClampedInt(kMinInt)), kMaxInt);
  EXPECT_EQ(Abs(count - 3), 15);
}

TEST(Clamped, ComparesByValueWhateverTheSignedness) {
  // Between plain numbers, -1 would be converted to the unsigned type first, making it greater
  // than 0 and, further down, equal to the greatest uint32_t.
  EXPECT_LT(ClampedInt(-1), size_t{0});
  EXPECT_GT(size_t{0}, ClampedInt(-1));
  EXPECT_NE(ClampedInt(-1), std::numeric_limits<uint32_t>::max());
  EXPECT_EQ(ClampedLong(kMaxInt), ClampedInt(kMaxInt));
  EXPECT_LT(ClampedInt(kMaxInt), ClampedLong(int64_t{kMaxInt} + 1));
  EXPECT_LT(static_cast<double>(ClampedInt(3)), 3.5);
}

TEST(Clamped, TheReadersGiveClampedNumbers) {
  const JsonMap answer{{"end", int64_t{3'000'000'000}}, {"count", kMaxInt}};
  static_assert(std::is_same_v<decltype(answer.GetInt("count")), ClampedInt>);
  static_assert(std::is_same_v<decltype(answer.GetLong("end")), ClampedLong>);
  EXPECT_EQ(answer.GetInt("count") + 1, kMaxInt);
  // 2'999'999'999 is exact as a long and is cut to kMaxInt by the cast.
  EXPECT_EQ(static_cast<int>(answer.GetLong("end") - 1), kMaxInt);

  const RealtimeObject message{{"hp", kMinInt}, {"end", int64_t{kMinLong}}};
  static_assert(std::is_same_v<decltype(message.GetInt("hp")), ClampedInt>);
  static_assert(std::is_same_v<decltype(message.GetLong("end")), ClampedLong>);
  EXPECT_EQ(-message.GetInt("hp"), kMaxInt);
  EXPECT_EQ(message.GetLong("end") - 1, kMinLong);
  const RealtimeArray items{kMinInt};
  static_assert(std::is_same_v<decltype(items.GetInt(0)), ClampedInt>);
  EXPECT_EQ(items.GetInt(0) - 1, kMinInt);

  // A clamped number is written back as the number that it holds.
  const JsonMap copy{{"count", answer.GetInt("count")}};
  // The number must come out bare, not as text or a nested object.
  EXPECT_EQ(copy.ToJson(), R"({"count":2147483647})");
  const RealtimeObject sent{{"hp", message.GetInt("hp")}};
  // The value keeps its int type in the message, and is not widened to a long on the way through.
  EXPECT_EQ(sent.Get("hp").GetType(), RealtimeValue::Type::Int);
}

// Every reader of a whole number from an answer or a message gives it clamped, so that a line written later that works
// with it cannot wrap either.
static_assert(std::is_same_v<decltype(JsonValue().ToInt()), ClampedInt>);
// These operands of decltype are never evaluated, so the empty objects and empty strings are not
// actually read.
static_assert(std::is_same_v<decltype(JsonValue().ToLong()), ClampedLong>);
static_assert(std::is_same_v<decltype(JsonValue().ToUInt()), ClampedUInt>);
static_assert(std::is_same_v<decltype(JsonMap().GetUInt("")), ClampedUInt>);
static_assert(std::is_same_v<decltype(JsonList().ToInts()), std::vector<ClampedInt>>);
static_assert(std::is_same_v<decltype(RealtimeValue().ToInt()), ClampedInt>);
static_assert(std::is_same_v<decltype(RealtimeValue().ToLong()), ClampedLong>);
static_assert(std::is_same_v<decltype(RealtimeValue().ToIntArray()), std::vector<ClampedInt>>);
static_assert(std::is_same_v<decltype(ParseNumber<int64_t>("")), ClampedLong>);
// Clamping concerns whole numbers; a real one is returned plain.
static_assert(std::is_same_v<decltype(ParseNumber<double>("")), double>);
static_assert(std::is_same_v<decltype(GameUtilities::ParseStringToInt("")), ClampedInt>);

TEST(Clamped, WhatIsWorkedOutOfAFarNumberFromEveryReaderStopsAtTheEnd) {
  // Chosen to lie above the greatest int, 2'147'483'647, but below the greatest uint32_t,
  // 4'294'967'295, so signed and unsigned readers treat it differently.
  constexpr int64_t kFar = 3'000'000'000;
  const JsonList list{kFar, 0};
  const JsonMap answer{{"far", kFar}, {"none", 0}};
  const RealtimeObject message{
      {"far", kFar}, {"items", std::vector<int>{0, kMaxInt}}, {"list", RealtimeArray::FromJson(list)}};
  const int64_t now = 1'000;
  struct Case {
    const char* what;
    int64_t actual;
    int64_t expected;
  };
  // With plain numbers, 0 - 1U would be 4'294'967'295; here it has to be -1. The unsigned reader's
  // results are signed and wider, so zero less one is -1 and the far number doubled is
  // 6'000'000'000. The time left, 2'999'999'000, is worked out as a long and stops at kMaxInt when
  // cast.
  const Case cases[] = {
      {"a list's far item read as an int", (list[0].ToInt()).Value(), kMaxInt},
      {"a list's far item added to a count", (5 + list[0].ToInt()).Value(), kMaxInt},
      {"a list's far item among its ints", (list.ToInts()[0]).Value(), kMaxInt},
      {"a list's zero less an unsigned one", (list[1].ToInt() - 1U).Value(), -1},
      {"a list's zero among its ints less an unsigned one", (list.ToInts()[1] - 1U).Value(), -1},
      {"the time left to a list's far end", static_cast<int>(list[0].ToLong() - now), kMaxInt},
      {"a map's unsigned zero less one", (answer.GetUInt("none") - 1).Value(), -1},
      {"a map's far unsigned number doubled", (answer.GetUInt("far") * 2).Value(), 2 * kFar},
      {"the time left to a message's far end", static_cast<int>(message.Get("far").ToLong() - now), kMaxInt},
      {"a message's array item less an unsigned one", (message.Get("items").ToIntArray()[0] - 1U).Value(), -1},
      {"a message's list item less an unsigned one", (message.Get("list").ToIntArray()[1] - 1U).Value(), -1},
      {"an answer's key of a zero less an unsigned one", (ParseNumber<int>("0") - 1U).Value(), -1},
      {"a message's text of a zero less an unsigned one", (GameUtilities::ParseStringToInt(" 0 ") - 1U).Value(), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

}  // namespace
}  // namespace vorn
