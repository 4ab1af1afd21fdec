#include "net/wire/realtime_wire.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

const RealtimeObject kEveryType{{"null", nullptr},
                                {"bool", true},
                                {"int", -7},
                                {"long", int64_t{-5'000'000'000}},
                                {"float", 0.1f},
                                {"double", 0.1},
                                {"text", std::string("a\0\xff", 3)},
                                {"ints", std::vector<int>{1, -2}},
                                {"texts", std::vector<std::string>{"", "b"}},
                                {"empty", RealtimeObject::New()},
                                {"array", RealtimeArray{1, RealtimeObject{{"r", 2}}}}};

TEST(RealtimeWire, KeepsTypesOrderAndAbsence) {
  const RealtimeObject decoded = DecodeObject(EncodeObject(kEveryType));
  EXPECT_EQ(decoded, kEveryType);
  EXPECT_EQ(decoded.GetKeys(), kEveryType.GetKeys());
  EXPECT_FALSE(DecodeObject(EncodeObject({})));

  // The bytes themselves are the protocol's; a reply that outgrows the first room keeps them too.
  EXPECT_EQ(EncodeObject({{"a", 1}}), std::string("\x09\0\0\0\x01\0\0\0\x01"
                                                  "a\x02\0\0\0\x01",
                                                  15));
  const RealtimeObject large{{"text", std::string(5000, 'x')}, {"every", kEveryType}, {"more", std::string(3000, 'y')}};
  EXPECT_EQ(DecodeObject(EncodeObject(large)), large);
  // A message after a larger one has only its own bytes.
  EXPECT_EQ(EncodeObject({{"a", 1}}).size(), 15u);
  EXPECT_EQ(DecodeObject(EncodeObject(kEveryType)), kEveryType);
}

TEST(RealtimeWire, KeysAndTextsOfEveryShortLengthReadBack) {
  // A short text is written as a block of sixteen bytes whose tail the next value writes over.
  const RealtimeObject object = RealtimeObject::New();
  for (size_t size = 0; size <= 20; ++size) {
    object.Put(std::string(size, static_cast<char>('a' + size)), std::string(size, 'v'));
    object.Put("n" + std::string(size, 'n'), static_cast<int>(size));
  }
  const std::string bytes = EncodeObject(object);
  EXPECT_EQ(DecodeObject(bytes), object);
  EXPECT_EQ(DecodeObject(bytes).GetKeys(), object.GetKeys());
  EXPECT_EQ(EncodeObject({{"ab", "cd"}}), std::string("\x09\0\0\0\x01\0\0\0\x02"
                                                      "ab\x06\0\0\0\x02"
                                                      "cd",
                                                      18));
}

TEST(RealtimeWire, AnEntryIsReadAloneAndTheLastOfARepeatedKeyCounts) {
  const std::string bytes = EncodeObject(kEveryType);
  for (const std::string& key : kEveryType.GetKeys()) EXPECT_EQ(DecodeEntry(bytes, key), kEveryType.Get(key)) << key;
  EXPECT_TRUE(DecodeEntry(bytes, "absent").IsNull());
  EXPECT_TRUE(FindEntry(bytes, "null"));
  EXPECT_FALSE(FindEntry(bytes, "absent"));
  const std::vector<EntryBytes> entries = LocateEntries(bytes);
  ASSERT_EQ(entries.size(), kEveryType.GetKeys().size());
  for (size_t index = 0; index < entries.size(); ++index) {
    EXPECT_EQ(entries[index].key, kEveryType.GetKeys()[index]);
    EXPECT_EQ(DecodeValue(entries[index].value), kEveryType.Get(entries[index].key)) << entries[index].key;
  }
  EXPECT_TRUE(DecodeEntry(EncodeObject({}), "int").IsNull());

  const std::string repeated("\x09\0\0\0\x02\0\0\0\x01k\x02\0\0\0\x01\0\0\0\x01k\x02\0\0\0\x02", 25);
  EXPECT_EQ(DecodeEntry(repeated, "k"), RealtimeValue(2));
  EXPECT_EQ(DecodeEntry(repeated, "k"), DecodeObject(repeated).Get("k"));

  for (size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_THROW(DecodeEntry(bytes.substr(0, size), "absent"), WireError) << size;
  }
  EXPECT_THROW(DecodeEntry(EncodeObject({{"a", RealtimeArray{1}}}).substr(0, 3), "a"), WireError);
}

TEST(RealtimeWire, AHeadAloneLeavesTheParametersToBeReadLater) {
  const std::string bytes = RealtimeMessage{RealtimeMessage::Kind::Extension, "Cmd", "room", "", kEveryType}.Encode();
  std::string_view params;
  const RealtimeMessage head = RealtimeMessage::DecodeHead(bytes, params);
  EXPECT_EQ(head.name, "Cmd");
  EXPECT_EQ(head.scope, "room");
  EXPECT_FALSE(head.params);
  EXPECT_EQ(DecodeObject(params), kEveryType);

  // What is wrong with the parameters shows only when they are read; a cut-off head shows at once.
  const std::string padded = bytes + 'x';
  EXPECT_NO_THROW(RealtimeMessage::DecodeHead(padded, params));
  EXPECT_THROW(DecodeObject(params), WireError);
  EXPECT_THROW(RealtimeMessage::DecodeHead(bytes.substr(0, 6), params), WireError);
}

// A message encoded once for several readers is numbered as the reply of one reader's request without being built
// again, and reads back with that number and nothing else changed.
TEST(RealtimeWire, AMessageCarriesTheNumberOfTheRequestThatItAnswers) {
  const RealtimeMessage sent{.kind = RealtimeMessage::Kind::Extension, .name = "Cmd", .params = kEveryType};
  std::string bytes = sent.Encode();
  EXPECT_EQ(RealtimeMessage::Decode(bytes).request, 0u);
  NumberRequest(bytes, 0xfedc'ba98);
  const RealtimeMessage read = RealtimeMessage::Decode(bytes);
  EXPECT_EQ(read.request, 0xfedc'ba98);
  EXPECT_EQ(read.name, "Cmd");
  EXPECT_EQ(read.params, kEveryType);
  RealtimeMessage numbered = sent;
  numbered.request = 0xfedc'ba98;
  EXPECT_EQ(numbered.Encode(), bytes);
  std::string tooShort = "\x03";
  EXPECT_THROW(NumberRequest(tooShort, 1), WireError);
}

TEST(RealtimeWire, RejectsCutOffPaddedAndBottomlessMessages) {
  const std::string bytes = RealtimeMessage{RealtimeMessage::Kind::Extension, "Cmd", "", "", kEveryType}.Encode();
  for (size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_THROW(RealtimeMessage::Decode(bytes.substr(0, size)), WireError) << size;
  }
  EXPECT_THROW(RealtimeMessage::Decode(bytes + 'x'), WireError);

  std::string arraysInArrays;
  for (int depth = 0; depth < 100'000; ++depth) arraysInArrays += std::string("\x0a\0\0\0\x01", 5);
  EXPECT_THROW(DecodeObject(arraysInArrays), WireError);
  // Stepping over an entry is bounded as reading it is.
  EXPECT_THROW(DecodeEntry(std::string("\x09\0\0\0\x01\0\0\0\x01k", 10) + arraysInArrays, "other"), WireError);
}

}  // namespace
}  // namespace vorn
