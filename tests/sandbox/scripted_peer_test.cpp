// What a scripted peer heard, read a key at a time or whole.

#include "tests/support/network/scripted_peer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/wire/realtime_wire.h"

namespace vorn {
namespace {

using Message = ScriptedPeer::Message;

TEST(ScriptedPeerMessage, AKeyReadAloneAgreesWithTheWholeParametersHoweverTheMessageMoves) {
  const RealtimeObject params{{"game_turn", 3},
                              {"name_attack", "test_2"},
                              {"none", nullptr},
                              {"data_end_game", RealtimeObject{{"team_win", "A"}, {"log", RealtimeArray{1, 2}}}}};
  // The list moves its messages as it grows, a small one's as well as a large one's.
  const RealtimeObject small{{"a", 1}};
  std::vector<Message> heard;
  heard.emplace_back("ChangeTurn", EncodeObject(params));
  heard.emplace_back("Small", EncodeObject(small));
  heard.emplace_back("Empty", EncodeObject({}));
  EXPECT_EQ(heard[1].Param("a"), RealtimeValue(1));
  for (int more = 0; more < 100; ++more) heard.emplace_back("More", EncodeObject(small));

  for (const bool decodedFirst : {false, true}) {
    const Message& changed = heard[0];
    if (decodedFirst) EXPECT_EQ(changed.Params(), params);
    EXPECT_EQ(changed.Param("game_turn"), RealtimeValue(3)) << decodedFirst;
    EXPECT_EQ(changed.Param("name_attack").ToString(), "test_2");
    EXPECT_EQ(changed.Param("data_end_game"), params.Get("data_end_game"));
    EXPECT_TRUE(changed.HasParam("none"));
    EXPECT_TRUE(changed.Param("none").IsNull());
    EXPECT_FALSE(changed.HasParam("absent"));
    EXPECT_TRUE(changed.Param("absent").IsNull());
  }
  EXPECT_EQ(heard[1].Param("a"), RealtimeValue(1));
  EXPECT_EQ(heard.back().Param("a"), RealtimeValue(1));
  EXPECT_FALSE(heard[2].HasParam("a"));
}

}  // namespace
}  // namespace vorn
