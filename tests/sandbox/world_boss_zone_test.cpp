// The world boss's zone: a fight against the week's shared boss, played by a scripted client, and what the lobby's
// answers show of it afterwards.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "tests/support/network/board_moves.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/network/scripted_peer.h"

namespace vorn {
namespace {

// Names both the zone that the peer joins and the group of stored documents in which the week's
// boss is patched.
constexpr const char* kZone = "world_boss";

// Two players share one sandbox: the first fights through the scripted peer, while the second only
// looks, to show which changes are shared and which belong to the fighter.
class WorldBossZone : public testing::Test {
 protected:
  WorldBossZone() {
    sandbox.clock = [this] { return now; };
  }

  // Logs the caller in, which has to come before its data is asked for, and builds the name for
  // the realtime side: user id 12 gives "12_1".
  std::string enter(SandboxCaller& caller) {
    caller.LogIn();
    return caller.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id") +
           "_1";
  }

  JsonMap info(SandboxCaller& caller) { return caller.Get(UrlConstant::GET_INFO_WORLD_BOSS).GetDictionary("data"); }

  // Node, week and season are taken from the lobby's answer, so a request names the boss now open
  // unless a test alters that answer first.
  static RealtimeObject fightRequest(const JsonMap& data) {
    return {{"node", data.GetInt("node")},
            {"week", data.GetInt("week")},
            {"season", data.GetInt("season")},
            {"level", 30},
            {"avatar_id", 1},
            {"line_up",
             RealtimeObject{{"main", RealtimeObject{{"pet_id", 5005}}}, {"1", RealtimeObject{{"pet_id", 5001}}}}}};
  }

  int64_t tickets() { return sandbox.ReadAccount().GetDictionary("items").GetLong("battle_ticket").Value(); }

  // The order of these members matters: the callers need the sandbox, the names need the callers,
  // and the peer needs the sandbox and the first name. They are destroyed in reverse, so the peer
  // goes before the sandbox.
  double now = 1'900'000'000;
  SandboxProcess sandbox;
  SandboxCaller first{sandbox};
  SandboxCaller second{sandbox};
  const std::string name = enter(first);
  const std::string secondName = enter(second);
  std::unique_ptr<ScriptedPeer> peer = std::make_unique<ScriptedPeer>(sandbox, kZone, name);
};

TEST_F(WorldBossZone, AFightLowersTheSharedBossMovesTheRankAndPaysOnce) {
  const JsonMap before = info(first);
  ASSERT_EQ(before.GetList("info_boss").Count(), 11u);
  // 999999 is the rank shown for a player who has not yet damaged the boss; the second player
  // still has it at the end.
  EXPECT_EQ(before.GetDictionary("my_info").GetInt("rank"), 999999);
  const int node = before.GetInt("node").Value();
  // Nodes count from 1 and the list from 0, so node 3 is found at index 2.
  const auto hpBefore = before.GetList("info_boss")[node - 1].AsMap().GetLong("hp").Value();
  const auto entriesBefore = before.GetInt("total_turn");
  EXPECT_EQ(before.GetInt("cost_turn"), 0) << "the day's first entry is free";

  peer->Send(ServerCommand::FIGHT_WORLD_BOSS, fightRequest(before));
  const auto load = peer->Last(ServerCommand::CLIENT_LOAD_ASSET);
  ASSERT_TRUE(load);
  EXPECT_EQ(load->GetArray("list_asset").Count(), 2u);
  peer->Send(ServerCommand::FIGHT_WORLD_BOSS, fightRequest(before));
  EXPECT_EQ(peer->Count(ServerCommand::CLIENT_LOAD_ASSET), 1) << "a second request during a fight is ignored";
  // Forgets the answers so far, so that what is read next comes from the room.
  peer->Clear();

  peer->SendToRoom(ServerCommand::INIT_GAME);
  const auto init = peer->Last(ServerCommand::INIT_GAME);
  ASSERT_TRUE(init);
  // Stays false if no user of team B is listed, so a missing boss fails the check as well.
  bool bossHidesHp = false;
  for (const RealtimeObject& user : init->GetArray("list_user_info_point").Objects()) {
    if (user.GetString("team") == "B") bossHidesHp = user.GetBool("non_hp");
  }
  EXPECT_TRUE(bossHidesHp);
  // This call takes the entry, apart from the messages to the room; total_turn is compared at the
  // end to see that it fell by exactly one.
  EXPECT_EQ(first.Signed(UrlConstant::UPDATE_START_GAME_WORLD_BOSS).GetInt("code"), 1);
  // Sent again, as by a client that lost the answer: answered, and the entry is still taken once (below).
  EXPECT_EQ(first.Signed(UrlConstant::UPDATE_START_GAME_WORLD_BOSS).GetInt("code"), 1);
  peer->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  // The move is worked out from the board that the host dealt, so the swap surely strikes and the
  // damage is above zero.
  const RealtimeObject swap = board_moves::StrikeMove(init->GetArray("board"));
  ASSERT_TRUE(swap) << "the opening board has a strike";
  peer->SendToRoom(ServerCommand::SWAP_PIECE, swap);
  // Leaving while the boss still stands ends the fight as a loss, so team B wins, yet the damage
  // dealt so far is kept in the record.
  peer->SendToRoom(ServerCommand::EXIT_GAME);
  const auto exit = peer->Last(ServerCommand::EXIT_GAME);
  ASSERT_TRUE(exit);
  const RealtimeObject record = exit->GetObject("data_end_game");
  EXPECT_EQ(record.GetString("team_win"), "B");
  EXPECT_EQ(record.GetInt("currentNode"), node);
  EXPECT_EQ(record.GetInt("currentWeek"), before.GetInt("week"));
  EXPECT_EQ(record.GetInt("currentSeason"), before.GetInt("season"));
  const auto damage = record.GetLong("damage");
  ASSERT_GT(damage, 0);

  // Claims far more damage than was dealt and a boss with no hp left. The last argument joins
  // damage, hp, week and season in that order: week 5 of season 2 gives "999999999052". Both calls
  // send the same report, so the second shows that a repeat is refused.
  const auto report = [&] {
    const auto week = before.GetInt("week");
    const auto season = before.GetInt("season");
    return first.Signed(UrlConstant::END_WORLD_BOSS,
                        {{"damage", 999999999}, {"hp", 0}, {"week", week}, {"season", season}},
                        fmt::format("999999999{}{}{}", 0, week, season));
  };
  const JsonMap paid = report();
  EXPECT_EQ(paid.GetInt("code"), 1);
  EXPECT_EQ(paid.GetDictionary("data").GetLong("damage"), damage) << "the host's figure, not the client's";
  EXPECT_EQ(paid.GetDictionary("data").GetDictionary("gift").Count(), 0) << "a lost fight pays nothing of its own";
  EXPECT_NE(report().GetInt("code"), 1) << "a battle is paid once";

  const JsonMap after = info(first);
  EXPECT_EQ(after.GetDictionary("my_info").GetLong("damage"), damage);
  EXPECT_LT(after.GetDictionary("my_info").GetInt("rank"), 999999);
  EXPECT_EQ(after.GetInt("total_turn"), entriesBefore - 1);
  const JsonMap seen = info(second);
  // Read by the other player: the boss's hp is shared and has dropped by the host's damage figure,
  // while that player's own rank below has not moved.
  EXPECT_EQ(seen.GetList("info_boss")[node - 1].AsMap().GetLong("hp").Value(), hpBefore - damage);
  EXPECT_EQ(seen.GetDictionary("my_info").GetInt("rank"), 999999);
}

TEST_F(WorldBossZone, AFightThatFellsTheBossPaysTheBattleAndTheKill) {
  const JsonMap data = info(first);
  const int node = data.GetInt("node").Value();
  // Leaves the boss one point of hp before the fight is requested, so that a single strike fells
  // it. The stored map is keyed by the node number itself, not by the list index that is one
  // lower.
  sandbox.PatchDocument(kZone, fmt::format("week_{}", data.GetInt("week")), [node](const JsonMap& week) {
    week.GetDictionary("hp").Set(std::to_string(static_cast<int>(node)), 1);
  });
  peer->Send(ServerCommand::FIGHT_WORLD_BOSS, fightRequest(data));
  peer->SendToRoom(ServerCommand::INIT_GAME);
  const auto init = peer->Last(ServerCommand::INIT_GAME);
  ASSERT_TRUE(init);
  EXPECT_EQ(first.Signed(UrlConstant::UPDATE_START_GAME_WORLD_BOSS).GetInt("code"), 1);
  peer->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  const RealtimeObject swap = board_moves::StrikeMove(init->GetArray("board"));
  ASSERT_TRUE(swap);
  // No EXIT_GAME follows: the strike that fells the boss ends the fight, and the report can come
  // straight after it.
  peer->SendToRoom(ServerCommand::SWAP_PIECE, swap);

  const auto week = data.GetInt("week");
  const auto season = data.GetInt("season");
  const JsonMap paid =
      first.Signed(UrlConstant::END_WORLD_BOSS, {{"damage", 1}, {"hp", 0}, {"week", week}, {"season", season}},
                   fmt::format("1{}{}{}", 0, week, season));
  ASSERT_EQ(paid.GetInt("code"), 1);
  // The gift holds the battle's pay and the kill's together, although the client reported a damage
  // of only 1.
  EXPECT_EQ(paid.GetDictionary("data").GetDictionary("gift").ToJson(), R"({"gold":3000,"exp":100,"gem":30})");
}

TEST_F(WorldBossZone, RefusesAWrongNodeAndAPaidEntryWithoutTickets) {
  JsonMap data = info(first);
  // Works on a clone, so that data keeps the right node for the requests below.
  JsonMap wrong = data.Clone().Set("node", data.GetInt("node") + 1);
  peer->Send(ServerCommand::FIGHT_WORLD_BOSS, fightRequest(wrong));
  EXPECT_EQ(peer->Count(ServerCommand::CLIENT_LOAD_ASSET), 0);

  // With no tickets left, the first fight can only start because the day's first entry is free.
  sandbox.PatchAccount([](const JsonMap& account) { account.GetDictionary("items").Set("battle_ticket", 0); });
  // The free entry is used up by a fight that is left after its first turn.
  peer->Send(ServerCommand::FIGHT_WORLD_BOSS, fightRequest(data));
  peer->SendToRoom(ServerCommand::INIT_GAME);
  EXPECT_EQ(first.Signed(UrlConstant::UPDATE_START_GAME_WORLD_BOSS).GetInt("code"), 1);
  peer->SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", 1}});
  peer->SendToRoom(ServerCommand::EXIT_GAME);
  // Asked for again because the entry just used has changed the price: cost_turn was 0 and is now
  // above it.
  data = info(first);
  EXPECT_GT(data.GetInt("cost_turn"), 0);
  // Without this, the load message of the free fight would still be counted below.
  peer->Clear();
  peer->Send(ServerCommand::FIGHT_WORLD_BOSS, fightRequest(data));
  EXPECT_EQ(peer->Count(ServerCommand::CLIENT_LOAD_ASSET), 0);
  EXPECT_TRUE(peer->Last("Refused").has_value());
  // The refused entry took nothing, so the count has not gone below zero.
  EXPECT_EQ(tickets(), 0);
}

}  // namespace
}  // namespace vorn
