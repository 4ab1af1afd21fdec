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

TEST(RealtimeWire, RejectsCutOffPaddedAndBottomlessMessages) {
  const std::string bytes = RealtimeMessage{RealtimeMessage::Kind::Extension, "Cmd", "", "", kEveryType}.Encode();
  for (size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_THROW(RealtimeMessage::Decode(bytes.substr(0, size)), WireError) << size;
  }
  EXPECT_THROW(RealtimeMessage::Decode(bytes + 'x'), WireError);

  std::string arraysInArrays;
  for (int depth = 0; depth < 100'000; ++depth) arraysInArrays += std::string("\x0a\0\0\0\x01", 5);
  EXPECT_THROW(DecodeObject(arraysInArrays), WireError);
}

}  // namespace
}  // namespace vorn
