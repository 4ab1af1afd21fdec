/*
 * Holds the JSON reader, its shared map and list handles, and the RealtimeObject wire records to
 * their rules. Text goes through JsonValue::Parse into handles, is read back through typed getters
 * or changed through the handle, and is written again with ToJson, which most tests compare as
 * exact text. The later tests convert between the two families and put the storage of the wire
 * records under strain: growth, copying, self-assignment and release on another thread. Tests that
 * set hooks must reset them, since hooks are shared by the process.
 */
#include "core/json.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <limits>
#include <thread>

#include "core/hooks.h"
#include "core/number_map.h"
#include "core/realtime_object.h"
#include "core/utilities/parsing.h"
#include "core/vorn_logger.h"
#include "engine/base/random.h"

namespace vorn {
namespace {

using testing::ElementsAre;

JsonMap parse(std::string_view text) { return JsonValue::Parse(text).AsMap(); }

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();
constexpr int64_t kMaxLong = std::numeric_limits<int64_t>::max();
constexpr int64_t kMinLong = std::numeric_limits<int64_t>::min();
constexpr double kMaxReal = std::numeric_limits<double>::max();

TEST(Json, TypedReadsFollowTheTextForm) {
  // A whole-number read takes a real only if it has no fraction: -5.0 gives -5, but 5.5 gives 0
  // and not 5. Numbers inside texts follow the same rule, with spaces around them allowed. Only
  // the word true, in either case or quoted, reads as a true bool; the number 1 does not.
  const struct {
    const char* json;
    int asInt;
    int64_t asLong;
    double asDouble;
    bool asBool;
    std::string asText;
  } cases[] = {
      {"5", 5, 5, 5, false, "5"},
      {"1", 1, 1, 1, false, "1"},
      {"5.5", 0, 0, 5.5, false, "5.5"},
      {"-5.0", -5, -5, -5, false, "-5"},
      {"1.5e2", 150, 150, 150, false, "150"},
      {"1e2", 100, 100, 100, false, "100"},
      {"-1E3", -1000, -1000, -1000, false, "-1000"},
      {"2.5e1", 25, 25, 25, false, "25"},
      {"2147483648", 2147483647, 2147483648, 2147483648, false, "2147483648"},
      {"-2147483649", -2147483647 - 1, -2147483649, -2147483649, false, "-2147483649"},
      // Beyond 64 bits a number is its nearest end where a whole number is asked, and a real beyond the reals the
      // largest of its sign.
      {"9223372036854775808", kMaxInt, kMaxLong, 0x1p63, false, "9223372036854775808"},
      {"-9223372036854775809", kMinInt, kMinLong, -0x1p63, false, "-9223372036854775808"},
      {"123456789012345678901234567890", kMaxInt, kMaxLong, 1.2345678901234568e29, false,
       "123456789012345677877719597056"},
      {"1e400", kMaxInt, kMaxLong, kMaxReal, false, fmt::format("{:.0f}", kMaxReal)},
      {"-1e400", kMinInt, kMinLong, -kMaxReal, false, fmt::format("{:.0f}", -kMaxReal)},
      {"1e-400", 0, 0, 0, false, "0"},
      {R"(" +7 ")", 7, 7, 7, false, " +7 "},
      {R"("7.0")", 7, 7, 7, false, "7.0"},
      {R"("1e3")", 1000, 1000, 1000, false, "1e3"},
      {R"("7.5")", 0, 0, 7.5, false, "7.5"},
      {R"("99999999999999999999")", kMaxInt, kMaxLong, 1e20, false, "99999999999999999999"},
      {R"("-99999999999999999999")", kMinInt, kMinLong, -1e20, false, "-99999999999999999999"},
      {R"("1e400")", kMaxInt, kMaxLong, kMaxReal, false, "1e400"},
      {R"("7x")", 0, 0, 0, false, "7x"},
      {R"("inf")", 0, 0, 0, false, "inf"},
      {R"(" TRUE")", 0, 0, 0, true, " TRUE"},
      {"true", 0, 0, 0, true, "True"},
      {"null", 0, 0, 0, false, ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.json);
    const JsonMap map = parse(std::string(R"({"a":)") + row.json + "}");
    EXPECT_EQ(map.GetInt("a"), row.asInt);
    EXPECT_EQ(map.GetLong("a"), row.asLong);
    // The unsigned expectation is the 64-bit one held to its range, so -5 becomes 0 and 1e400
    // becomes 4294967295.
    EXPECT_EQ(map.GetUInt("a"), std::clamp<int64_t>(row.asLong, 0, std::numeric_limits<uint32_t>::max()));
    EXPECT_EQ(map.GetDouble("a"), row.asDouble);
    // A real too large for a float reads as 0, unlike a double, which stops at the largest value.
    const bool fitsAFloat = std::abs(row.asDouble) <= std::numeric_limits<float>::max();
    EXPECT_EQ(map.GetFloat("a"), fitsAFloat ? static_cast<float>(row.asDouble) : 0);
    EXPECT_EQ(map.GetBool("a"), row.asBool);
    EXPECT_EQ(map.GetString("a"), row.asText);
  }
}

TEST(Json, AbsentNullAndEmptyDiffer) {
  const JsonMap map = parse(R"({"null":null,"map":{},"list":[],"text":""})");
  // A key that holds null is still present, and an empty map or list is a real one, so its handle
  // tests true. A missing key or a value of the wrong kind gives a null handle instead.
  EXPECT_TRUE(map.ContainsKey("null"));
  EXPECT_TRUE(map.GetDictionary("map"));
  EXPECT_TRUE(map.GetList("list"));
  EXPECT_FALSE(map.GetDictionary("list"));
  EXPECT_FALSE(map.GetList("map"));
  EXPECT_EQ(map.FindString("text"), "");
  EXPECT_EQ(map.FindString("null"), std::nullopt);
  // Null handles can be read through: a missing map gives a missing list, and an index into that
  // gives a value that reads as 0.
  EXPECT_EQ(map.GetDictionary("none").GetList("deeper")[3].ToInt(), 0);
  EXPECT_EQ(JsonMap().ToJson() + JsonList().ToJson() + JsonMap().FirstKey(), "{}[]");
}

TEST(Json, HandlesShareAndClonesDoNot) {
  const JsonMap map{{"inner", JsonMap{{"n", 1}}}, {"list", JsonList{JsonMap{{"n", 1}}}}};
  const JsonMap clone = map.Clone();
  const JsonMap shallow = map.ShallowCopy();
  // The const on a map guards the handle, not the contents. These writes reach the shallow copy,
  // which shares the nested records, but not the clone. The key added next shows in neither,
  // because the shallow copy has its own list of keys.
  map.GetDictionary("inner").Set("n", 2);
  map.GetList("list")[0].AsMap().Set("n", 2);
  map.Set("added", true);
  EXPECT_EQ(map.ToJson(), R"({"inner":{"n":2},"list":[{"n":2}],"added":true})");
  EXPECT_EQ(shallow.ToJson(), R"({"inner":{"n":2},"list":[{"n":2}]})");
  EXPECT_EQ(clone.ToJson(), R"({"inner":{"n":1},"list":[{"n":1}]})");
}

TEST(Json, LargeMapsKeepOrderThroughWritesAndRemovals) {
  const JsonMap map = JsonMap::New();
  // Keys go in from 499 down to 0 and come out from 0 up, so each removal takes the newest entry.
  // The ten left are 499 to 490, with 499 first.
  for (int n = 499; n >= 0; --n) map.Set(std::to_string(n), n);
  for (int n = 0; n < 490; ++n) {
    ASSERT_EQ(map.GetInt(std::to_string(n)), n);
    ASSERT_TRUE(map.Remove(std::to_string(n)));
  }
  map.Set("499", "replaced");
  EXPECT_EQ(map.Count(), 10);
  EXPECT_EQ(map.FirstKey(), "499");
  EXPECT_EQ(parse(R"({"x":1,"a":2,"x":3})").ToJson(), R"({"x":3,"a":2})");
}

TEST(Json, RepeatedKeysKeepTheirFirstPlaceAndTakeTheLastValue) {
  // Keys alike in length and ends, repeated or not, in maps small enough to be scanned and larger ones.
  std::string large = R"({"k0":0)";
  // The remainder makes keys k0 to k29, and n from 30 to 39 writes k0 to k9 again: k0 ends as 30
  // and k9 as 39, while k10 keeps 10.
  for (int n = 1; n < 40; ++n) large += fmt::format(R"(,"k{}":{})", n % 30, n);
  large += "}";
  const JsonMap big = parse(large);
  EXPECT_EQ(big.Count(), 30);
  EXPECT_EQ(big.FirstKey(), "k0");
  EXPECT_EQ(big.GetInt("k0"), 30);
  EXPECT_EQ(big.GetInt("k9"), 39);
  EXPECT_EQ(big.GetInt("k10"), 10);

  // axb and ayb differ only in the middle letter, so comparing length, first and last letter alone
  // would merge them. The empty key is a key like the others and may repeat too.
  EXPECT_EQ(parse(R"({"axb":1,"ayb":2,"axb":3,"":4,"":5})").ToJson(), R"({"axb":3,"ayb":2,"":5})");
  EXPECT_EQ((JsonMap{{"axb", 1}, {"ayb", 2}, {"axb", 3}}).ToJson(), R"({"axb":3,"ayb":2})");
  EXPECT_EQ((RealtimeObject{{"axb", 1}, {"ayb", 2}, {"axb", 3}}).Count(), 2);
}

TEST(Json, KeysStayWithTheirValuesAtEveryDepth) {
  // Escaped keys and texts are read aside from the text; plain ones straight from it.
  const JsonMap map = parse(R"({"k\u0031":{"x\u0032":"v\u0033","y":[{"z":1},{"z\u0034":2}]},"k2":{"w":{}},"k3":4})");
  EXPECT_EQ(map.ToJson(), R"({"k1":{"x2":"v3","y":[{"z":1},{"z4":2}]},"k2":{"w":{}},"k3":4})");
}

TEST(Json, ParsedMapsAndListsGrowShrinkAndCopyLikeBuiltOnes) {
  const JsonMap map =
      parse(R"({"a":1,"bonus_point_armor_penetration":"a text too long to be kept short","c":[{"d":2}]})");
  // Forty more keys force a parsed map to grow past the size it was read with. Three parsed, one
  // removed and forty added make the 42 counted below.
  for (int n = 0; n < 40; ++n) map.Set(fmt::format("n{}", n), n);
  ASSERT_TRUE(map.Remove("a"));
  map.GetList("c").Add(3);
  const JsonMap copy = map.ShallowCopy();
  // The copy has entries of its own, so n0 in the original must stay 0.
  copy.Set("n0", "copy");
  EXPECT_EQ(map.Count(), 42);
  EXPECT_EQ(map.FirstKey(), "bonus_point_armor_penetration");
  EXPECT_EQ(map.GetString("bonus_point_armor_penetration"), "a text too long to be kept short");
  EXPECT_EQ(map.GetInt("n39"), 39);
  EXPECT_EQ(map.GetInt("n0"), 0);
  EXPECT_EQ(copy.GetString("n0"), "copy");
  EXPECT_EQ(copy.GetList("c").ToJson(), R"([{"d":2},3])");

  // A text far larger than the tables leaves the reader as ready for small ones.
  std::string huge = "[";
  for (int n = 0; n < 20'000; ++n) huge += fmt::format(R"({{"k{}":[{}]}},)", n % 7, n);
  // The last comma is overwritten with the closing bracket. The final item has n = 19999, a
  // multiple of 7, so its key is k0.
  huge.back() = ']';
  const JsonList items = JsonValue::Parse(huge).AsList();
  ASSERT_EQ(items.Count(), 20'000);
  EXPECT_EQ(items[19'999].ToJson(), R"({"k0":[19999]})");
  EXPECT_EQ(parse(R"({"x":[1,{"y":"z"}]})").ToJson(), R"({"x":[1,{"y":"z"}]})");
}

TEST(Json, ABrokenTextLeavesNothingForTheNextRead) {
  // The text breaks off with a map and a list still open and some entries already read. The reads
  // that follow would show those entries if the reader kept them.
  EXPECT_THROW(JsonValue::Parse(R"({"a":[1,{"b":2},)"), JsonError);
  EXPECT_EQ(JsonValue::Parse("[3]").ToJson(), "[3]");
  EXPECT_EQ(parse(R"({"c":{"d":[4]}})").ToJson(), R"({"c":{"d":[4]}})");
}

TEST(Json, WritesPureAsciiAndShortestNumbers) {
  // The float and the double 0.1 are both written as 0.1, since each uses the fewest digits that
  // identify it in its own type. The stray byte becomes a replacement character, and NaN, which
  // JSON cannot express, becomes null.
  const JsonList list{"é😀\"\\\n\x7f/\xff", 0.1f, 0.1, 3.0, 1e20, std::nan(""), nullptr, false, INT64_MIN};
  EXPECT_EQ(list.ToJson(),
            R"(["\u00e9\ud83d\ude00\"\\\n\u007f/\ufffd",0.1,0.1,3,100000000000000000000,null,null,false,)"
            "-9223372036854775808]");
}

TEST(Json, ReaderForgivesWhatServersAndEditorsProduce) {
  // Text after the first value is ignored, an unknown word is null, and a string left open at the
  // end of the text is accepted. In the surrogate row the doubled backslash is an escaped
  // backslash, so the ud83d after it is plain text and not half of a pair.
  const std::pair<const char*, std::string> cases[] = {
      {"   ", "null"},
      {"<html>502</html>", "null"},
      {"trueish", "null"},
      {"true false", "true"},
      {"12.5 rest", "12.5"},
      {"\"cut of", "\"cut of\""},
      {"{\"a\":1} trailing", "{\"a\":1}"},
      {"[1,2,]", "[1,2]"},
      {"[\"line\nbreak\"]", R"(["line\nbreak"])"},
      {R"(["\ud83d","\ude00\\ud83d","\ud83d\ude00"])", R"(["\ufffd","\ufffd\\ud83d","\ud83d\ude00"])"},
      // A real beyond the reals is the largest of its sign.
      {"[1.0e999,0.30000000000000004]", fmt::format("[{:.0f},0.30000000000000004]", kMaxReal)},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(JsonValue::Parse(text).ToJson(), expected) << text;
}

TEST(Json, BrokenTextsAreErrors) {
  // An open string is forgiven, but the map or list around it must be closed. The million brackets
  // have to end in this error too, not in an exhausted stack.
  for (const std::string& text :
       std::vector<std::string>{"", "{", R"({"a":"b)", "[1,", R"(["\u12G4"])", std::string(1'000'000, '[')}) {
    EXPECT_THROW(JsonValue::Parse(text), JsonError) << text.substr(0, 20);
  }
}

TEST(Json, DamagedTextsNeverCrashAndWhatIsReadCanBeWrittenAndReadAgain) {
  const std::string sample = R"({"a":[1,-2.5e3,true,null,{"token":"x\u00e9\ud83d\ude00\n"}],"c":18446744073709551616})";
  Random random(1);
  for (int round = 0; round < 5000; ++round) {
    // Every fourth round cuts the sample to a prefix of at least one character, which leaves a
    // valid place for the changed byte on the next line.
    std::string text =
        sample.substr(0, round % 4 == 0 ? random.Range(1, static_cast<int>(sample.size())) : sample.npos);
    text[random.Range(0, static_cast<int>(text.size()))] = static_cast<char>(random.Range(0, 256));
    LogExtension::MaskSecrets(text);
    const std::string written = GameExtension::TryToDictionary(text).ToJson();
    // What was written must be stable: reading it and writing it again gives the same text. A
    // broken input gives an empty map, which passes as {}.
    ASSERT_EQ(parse(written).ToJson(), written);
  }
}

TEST(Json, OnlyAReaderErrorAlertsAndItsReportHidesSecrets) {
  std::vector<std::string> calls;
  Hooks::ShowPopUpAlertConnectionError = [&](const std::string& reason, bool) { calls.push_back(reason); };
  Hooks::InsertLogError = [&](const std::string& line) { calls.push_back(line); };
  // Blank text, a list and a plain word are read without an error and merely hold no map, so they
  // must not alert. TryToDictionary does not alert even on a text that fails to read.
  for (const char* text : {"   ", "[1,2]", "abc"}) EXPECT_FALSE(GameUtilities::ParseStringToDictionary(text));
  EXPECT_FALSE(GameExtension::TryToDictionary(""));
  EXPECT_FALSE(
      GameUtilities::ParseStringToDictionary(R"({"token" : "a\"b","pass_newbie":1,"password":12,"sys_pass":"cu)"));
  // The popup comes first, then the log line. Masking covers a token with an escaped quote, a
  // number without quotes and a text cut off before its closing quote, while pass_newbie is left
  // readable.
  EXPECT_THAT(calls,
              ElementsAre("parse error",
                          testing::StartsWith(
                              R"(hack__ {"token" : "***","pass_newbie":1,"password":***,"sys_pass":"*** [error] )")));
  // The hooks refer to the local list of calls and would dangle once this test returns.
  Hooks::Reset();
}

TEST(Json, NumberMapsConvertBothWays) {
  const JsonMap map = parse(R"({"resist":{"w":0.15,"f":"12"}})");
  EXPECT_EQ(map.GetDictionaryObscuredFloat("resist").ToTexts().ToJson(), R"({"w":"0.15","f":"12"})");
  // As integers, 0.15 reads as 0 because it has a fraction, while the text "12" is converted.
  EXPECT_EQ(map.GetDictionaryObscuredInt("resist").ToNumbers().ToJson(), R"({"w":0,"f":12})");
  EXPECT_FALSE(map.GetDictionaryObscuredInt("none"));
  // Converting a null map gives an empty map, unlike asking for a missing key, which gives null.
  EXPECT_TRUE(JsonMap().ToDictionaryObscuredInt());
}

TEST(RealtimeObject, KeepsWireTypesAndConvertsNumbers) {
  using Type = RealtimeValue::Type;
  const auto object =
      RealtimeObject::FromJsonText(R"({"i":1,"l":4000000000,"d":-2.5,"b":true,"s":"7","a":[1,2],"o":{}})");
  std::vector<Type> types;
  for (const auto& [key, value] : object) types.push_back(value.GetType());
  EXPECT_THAT(types,
              ElementsAre(Type::Int, Type::Long, Type::Double, Type::Bool, Type::String, Type::Array, Type::Object));
  EXPECT_EQ(object.GetFloat("i"), 1);
  // Wire numbers convert differently from JSON ones: a fraction is cut off, so -2.5 gives -2. A
  // long too large for an int still stops at the greatest int, but a text is not converted at all.
  EXPECT_EQ(object.GetInt("d"), -2);
  EXPECT_EQ(object.GetInt("l"), INT32_MAX);
  EXPECT_EQ(object.GetInt("s"), 0);
  EXPECT_THAT(object.GetIntArray("a"), ElementsAre(1, 2));
  EXPECT_FALSE(object.GetObject("none").GetArray("deeper"));

  const RealtimeObject clone = object.Clone();
  EXPECT_EQ(clone, object);
  // The puts go through a shared handle into object, after the clone was compared. The clone's own
  // "o" must stay empty.
  object.GetObject("o").PutFloat("f", 0.1f).PutIntArray("n", {3}).PutStringArray("t", {"x"});
  EXPECT_EQ(object.ToDictionary().GetDictionary("o").ToJson(), R"({"f":0.1,"n":[3],"t":["x"]})");
  EXPECT_TRUE(clone.GetObject("o").IsNullOrEmpty());
}

/// Same keys in the same order, and the same wire types and values, however deep.
void expectIdentical(const RealtimeValue& actual, const RealtimeValue& expected) {
  // The type is settled first, so the branches below read both sides as the same kind. An ASSERT
  // leaves only the current call, so callers go on with their remaining entries.
  ASSERT_EQ(actual.GetType(), expected.GetType()) << actual.ToString() << " against " << expected.ToString();
  if (expected.GetType() == RealtimeValue::Type::Object) {
    ASSERT_EQ(actual.AsObject().GetKeys(), expected.AsObject().GetKeys());
    for (const auto& [key, value] : expected.AsObject()) expectIdentical(actual.AsObject().Get(key), value);
  } else if (expected.GetType() == RealtimeValue::Type::Array) {
    ASSERT_EQ(actual.AsArray().Count(), expected.AsArray().Count());
    for (int index = 0; index < expected.AsArray().Count(); ++index) {
      expectIdentical(actual.AsArray()[index], expected.AsArray()[index]);
    }
  } else {
    EXPECT_EQ(actual, expected);
  }
}

TEST(RealtimeObject, ConvertsAMapAsWritingAndReadingItWould) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const JsonMap maps[] = {
      {},
      JsonMap::New(),
      {{"i", 1}, {"l", int64_t{4000000000}}, {"b", false}, {"n", nullptr}, {"absent", JsonMap()}},
      // Whole reals come back as ints, a float as the double of its shortest digits, what is not finite as null.
      {{"whole", 2.0}, {"wholeFloat", 3.0f}, {"tenth", 0.1f}, {"third", 1.0 / 3}, {"huge", 1e20}, {"nan", nan}},
      {{"\u00e9t\u00e9", "caf\u00e9"}, {"quote\"", "a\\b\n"}, {"broken\xff", "\xc3"}, {"emoji", "\xf0\x9f\x98\x80"}},
      {{"list", JsonList{1, 2.5, "t", JsonList{}, JsonMap{{"x", 0.5f}}, nullptr}},
       {"deep", JsonMap{{"a", JsonMap{{"b", JsonList{JsonMap{{"c", -0.0}}}}}}}}},
  };
  for (const JsonMap& map : maps) {
    SCOPED_TRACE(map.ToJson());
    // The direct conversion is held against the detour through text, so a change in how JSON is
    // written or read has to be matched in ToSFSObject.
    expectIdentical(map.ToSFSObject(), RealtimeObject::FromJsonText(map.ToJson()));
  }
}

TEST(RealtimeObject, KeepsOrderAndValuesAsItGrowsAndShrinks) {
  // Sizes on both sides of what an object holds in its own record, and of where it starts a hash table.
  for (const int size : {2, 6, 7, 13, 25, 60}) {
    SCOPED_TRACE(size);
    std::vector<std::string> keys;
    std::vector<RealtimeEntry> entries;
    const RealtimeObject put = RealtimeObject::New();
    for (int n = 0; n < size; ++n) {
      // Short and long keys alternate, so entries that hold their text inside the string and ones
      // that allocate it are moved together as the object grows.
      keys.push_back(n % 2 ? "a key too long to be kept inside the string " + std::to_string(n) : std::to_string(n));
      put.Put(keys.back(), RealtimeObject{{"n", n}, {"text", keys.back()}});
      entries.push_back({keys.back(), RealtimeObject{{"n", n}, {"text", keys.back()}}});
    }
    ASSERT_EQ(RealtimeObject::FromEntries(std::move(entries)), put);

    // This handle must keep its record alive after the key is removed.
    const RealtimeObject kept = put.GetObject(keys[0]);
    ASSERT_TRUE(put.Remove(keys[0]));
    // Overwriting keeps the key's place and only changes its type, while "last" is appended. The
    // loop below therefore stops before the final key, which no longer holds an object.
    put.PutInt(keys.back(), -1);
    put.PutString("last", "end");
    std::vector<std::string> expected(keys.begin() + 1, keys.end());
    expected.push_back("last");
    EXPECT_EQ(put.GetKeys(), expected);
    EXPECT_EQ(kept.GetString("text"), keys[0]);
    for (int n = 1; n < size - 1; ++n) ASSERT_EQ(put.GetObject(keys[n]).GetInt("n"), n) << keys[n];
    EXPECT_EQ(put.GetInt(keys.back()), -1);
    EXPECT_FALSE(put.ContainsKey(keys[0]));
  }
}

TEST(RealtimeObject, KeysOfOneLengthThatDifferInAnyLetterAreTwoKeys) {
  // Keys of a few letters are compared a word at a time, and a word may cover the letter that differs or miss it.
  for (size_t size = 1; size <= 20; ++size) {
    const std::string key(size, 'k');
    for (size_t letter = 0; letter < size; ++letter) {
      std::string other = key;
      other[letter] = 'x';
      const RealtimeObject object{{key, 1}, {other, 2}};
      ASSERT_EQ(object.Count(), 2) << size << " " << letter;
      EXPECT_EQ(object.GetInt(key), 1);
      EXPECT_EQ(object.GetInt(other), 2);
      // The text one letter shorter must not match as a prefix. For size 1 it is the empty key.
      EXPECT_FALSE(object.ContainsKey(other.substr(0, size - 1)));
      EXPECT_EQ(JsonMap({{key, 1}, {other, 2}}).GetInt(other), 2);
    }
  }
}

TEST(RealtimeObject, ValuesOfEveryTypeCopyMoveAndCompare) {
  const RealtimeValue values[] = {nullptr,
                                  true,
                                  7,
                                  int64_t{1} << 40,
                                  0.5f,
                                  0.25,
                                  "a text too long to be kept inside the string itself",
                                  std::vector<int>{1, 2},
                                  std::vector<std::string>{"x", "y"},
                                  RealtimeObject{{"k", 1}},
                                  RealtimeArray{1, "two"}};
  for (const RealtimeValue& value : values) {
    std::string json;
    value.AppendJson(json);
    SCOPED_TRACE(json);
    RealtimeValue copy = value;
    EXPECT_EQ(copy, value);
    for (const RealtimeValue& other : values) {
      RealtimeValue changed = copy;
      changed = other;
      EXPECT_EQ(changed, other);
      // The values all differ, so equality is expected only where both references name the same
      // array element.
      EXPECT_EQ(changed == value, &other == &value);
      RealtimeValue moved = std::move(changed);
      EXPECT_EQ(moved, other);
    }
    const RealtimeValue& itself = copy;
    // Assigning a value to itself must not release its contents before they are copied.
    copy = itself;
    EXPECT_EQ(copy, value);
  }
  EXPECT_NE(RealtimeValue(1), RealtimeValue(int64_t{1}));
  EXPECT_NE(RealtimeValue(0.5f), RealtimeValue(0.5));
}

TEST(RealtimeObject, AValueCanTakeThePlaceOfTheRecordThatHoldsIt) {
  RealtimeValue outer = RealtimeArray{RealtimeObject{{"k", "deep"}}};
  RealtimeValue& inner = outer.AsArray().Items()[0];
  // The value being moved lives inside the array that outer is about to drop. It has to be taken
  // out before the array is released, and inner must not be used after this line.
  outer = std::move(inner);
  ASSERT_EQ(outer.GetType(), RealtimeValue::Type::Object);
  EXPECT_EQ(outer.AsObject().GetString("k"), "deep");
}

TEST(RealtimeObject, RecordsOutliveTheThreadThatMadeThem) {
  // A thread keeps the records that it frees for its next ones, and gives them back when it ends.
  std::vector<RealtimeObject> made;
  std::thread([&made] {
    for (int round = 0; round < 3; ++round) {
      std::vector<RealtimeObject> burst;
      for (int n = 0; n < 2000; ++n) burst.push_back(RealtimeObject{{"n", n}, {"round", round}});
      // The first two bursts are freed on this thread, so later rounds can draw on their records.
      // The third passes to the outer thread, which reads it only after the join and needs no
      // lock.
      if (round == 2) made = std::move(burst);
    }
  }).join();
  ASSERT_EQ(made.size(), 2000u);
  for (int n = 0; n < 2000; ++n) ASSERT_EQ(made[n].GetInt("n"), n);
  // These records are freed on a different thread from the one that made them, which has already
  // ended.
  made.clear();
  EXPECT_EQ((RealtimeObject{{"after", 1}}).GetInt("after"), 1);
}

TEST(RealtimeObject, LineUpsLoseFractionsNullsAndLongs) {
  // Unlike the typed getters, this conversion turns a long beyond the int range into 0 and not
  // into the greatest int. Fractions and nulls drop out with their keys, in nested maps as well.
  EXPECT_EQ(
      GameUtilities::NewFromJsonData(R"({"a":1,"b":2.5,"c":"t","d":{"e":4,"x":0.5},"f":null,"g":4000000000})").ToJson(),
      R"({"a":1,"c":"t","d":{"e":4},"g":0})");
}

}  // namespace
}  // namespace vorn
