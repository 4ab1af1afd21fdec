// The hell gate's zone and commands as a client that breaks the rules would meet them: items on the season's teams,
// a battle paid once, and the shop, which sells only what the climb has opened.

#include <gtest/gtest.h>

#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "tests/support/network/period_records.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/network/scripted_peer.h"

namespace vorn {
namespace {

// Runs a sandbox for each test, writes a known season straight into the stored account, and then
// acts as a client on two paths: realtime commands through a ScriptedPeer in the "hell_gate" zone,
// and requests through the caller. Answers are checked first, then the stored record where a
// refusal must leave no trace. The constructor must log in and learn the player's name before a
// test can open a peer, since the peer enters the zone under that name. Tests that need another
// state patch the account again before they connect.
class HellGateZone : public testing::Test {
 protected:
  /// Floor 2 of a season with one fought team and one item of each of the first two kinds.
  HellGateZone() {
    caller.LogIn();
    name = caller.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id") +
           "_1";
    sandbox.PatchAccount([](const JsonMap& account) {
      // Each gauge is well below its maximum, so an item's effect shows as an exact figure: 400 of
      // 1000 hit points leaves room for a gain of 300 without reaching the cap.
      const JsonMap standing{{"hp", 400}, {"mhp", 1000}, {"mp", 0}, {"mmp", 200}, {"ap", 0}, {"map", 500}};
      SetPeriodRecord(account, "hell_gate",
                      JsonMap{{"floor", 2},
                              {"status", 1},
                              {"boss_id", 2002},
                              {"teams", JsonMap{{"line_up_1", JsonMap{{"main", 5001}, {"const_data", standing}}}}},
                              {"items", JsonMap{{"hell_gate_item_1", 1},
                                                {"hell_gate_item_2", 0},
                                                {"hell_gate_item_3", 0},
                                                {"hell_gate_item_4", 0}}}});
    });
  }

  // Clearing first means that the answer returned belongs to this command and not to an earlier
  // use. No answer gives an empty object.
  RealtimeObject useItem(ScriptedPeer& peer, int item, int team) {
    peer.Clear();
    peer.Send(ServerCommand::USE_HELL_GATE_ITEM,
              {{"item", "hell_gate_item_" + std::to_string(item)}, {"line_up", "line_up_" + std::to_string(team)}});
    return peer.Last(ServerCommand::USE_HELL_GATE_ITEM).value_or(RealtimeObject{});
  }

  // Reads the account afresh at each call, so a check sees what was stored and not what an answer
  // claimed.
  JsonMap season() { return PeriodRecord(sandbox.ReadAccount(), "hell_gate"); }

  JsonMap endGame() { return caller.Signed(UrlConstant::END_GAME_HELL_GATE, {{"win", 1}, {"data", "{}"}}, "1"); }

  SandboxProcess sandbox;
  // Declared after the sandbox that it refers to, as members are built in this order and destroyed
  // in reverse.
  SandboxCaller caller{sandbox};
  std::string name;
};

TEST_F(HellGateZone, AnItemActsOnItsTeamOnceAndAMissingOneChangesNothing) {
  ScriptedPeer peer(sandbox, "hell_gate", name);
  const RealtimeObject healed = useItem(peer, 1, 1);
  EXPECT_EQ(healed.GetInt("code"), 1);
  EXPECT_EQ(healed.GetObject("line_up").GetObject("const_data").GetInt("hp"), 700);
  EXPECT_EQ(healed.GetObject("item_bonus").GetInt("hell_gate_item_1"), 0);

  // In order: the item just used up, an item with a count of 0, an item with none left for a team
  // that the season lacks, and an item that does not exist.
  const std::pair<int, int> refused[] = {{1, 1}, {2, 1}, {3, 2}, {9, 1}};
  for (const auto& [item, team] : refused) {
    const RealtimeObject answer = useItem(peer, item, team);
    EXPECT_EQ(answer.GetInt("code"), 0) << item << " on " << team;
  }
  EXPECT_EQ(season().GetDictionary("teams").GetDictionary("line_up_1").GetDictionary("const_data").GetInt("hp"), 700);
}

TEST_F(HellGateZone, TheWardingEyeRaisesAFallenTeamAndOnlyAFallenOne) {
  sandbox.PatchAccount([](const JsonMap& account) {
    const JsonMap season = PeriodRecordToPatch(account, "hell_gate");
    // Two of item 4, so that its second use can only be refused because the team stands again, not
    // because the stock ran out.
    season.GetDictionary("items").Set("hell_gate_item_4", 2).Set("hell_gate_item_3", 1);
    season.GetDictionary("teams").GetDictionary("line_up_1").GetDictionary("const_data").Set("hp", 0);
  });
  ScriptedPeer peer(sandbox, "hell_gate", name);
  // This refusal must not spend the single item 3, which is used with success below once the team
  // is raised.
  EXPECT_EQ(useItem(peer, 3, 1).GetInt("code"), 0) << "a fallen team takes no gauge";
  const RealtimeObject raised = useItem(peer, 4, 1);
  EXPECT_EQ(raised.GetInt("code"), 1);
  // From 0 to 500, half of the team's maximum of 1000.
  EXPECT_EQ(raised.GetObject("line_up").GetObject("const_data").GetInt("hp"), 500);
  EXPECT_EQ(useItem(peer, 4, 1).GetInt("code"), 0);
  const RealtimeObject charged = useItem(peer, 3, 1);
  EXPECT_EQ(charged.GetObject("line_up").GetObject("const_data").GetInt("ap"), 500);
  // Of two, one was spent on the raise; the refused use took nothing.
  EXPECT_EQ(season().GetDictionary("items").GetInt("hell_gate_item_4"), 1);
}

TEST_F(HellGateZone, ATeamIsKeptAsTheIdsOfItsPetsAndShownAsThePlayerOwnsThem) {
  // Removes the season that the constructor wrote, whose line_up_1 already holds a team.
  sandbox.PatchAccount([](const JsonMap& account) { account.GetDictionary("periods").Remove("hell_gate"); });
  ScriptedPeer peer(sandbox, "hell_gate", name);
  // True if the zone answered the lock at all; a refused team is recognised by the missing answer.
  const auto lock = [&](const RealtimeObject& team) {
    peer.Clear();
    peer.Send(ServerCommand::LINEUP_LOCK_HELL_GATE, {{"line_up", RealtimeObject{{"line_up_1", team}}}});
    return peer.Last(ServerCommand::LINEUP_LOCK_HELL_GATE).has_value();
  };
  // Only the pet_id is meant to survive; the inflated figures and the 16 KiB note test that the
  // rest is dropped.
  const RealtimeObject doctored{
      {"pet_id", 5005}, {"level", 999}, {"star", 99}, {"power", 2147483647}, {"note", std::string(16 << 10, 'x')}};
  const std::string before = season().ToJson();
  // The valid main pet does not save the team: one bad place refuses it whole, and nothing is
  // stored.
  EXPECT_FALSE(lock({{"main", doctored}, {"99", RealtimeObject{{"pet_id", 5001}}}})) << "a place that no line-up has";
  EXPECT_EQ(season().ToJson(), before);

  ASSERT_TRUE(lock({{"main", doctored}, {"1", RealtimeObject{{"pet_id", 5001}, {"level", 999}}}}));
  EXPECT_EQ(season().GetDictionary("teams").GetDictionary("line_up_1").ToJson(), R"({"main":5005,"1":5001})");
  peer.Clear();
  peer.Send(ServerCommand::REQUEST_INIT_DATA);
  const RealtimeObject shown = peer.Last(ServerCommand::REQUEST_INIT_DATA)
                                   .value_or(RealtimeObject{})
                                   .GetObject("init_data")
                                   .GetObject("line_up_1");
  const RealtimeObject main = shown.GetObject("main");
  // Level 35 and star 4 are those of the player's own pet 5005, not the 999 and 99 that were sent.
  EXPECT_EQ(main.GetInt("level"), 35);
  EXPECT_EQ(main.GetInt("star"), 4);
  EXPECT_FALSE(main.ContainsKey("note"));
  EXPECT_EQ(shown.GetObject("1").GetInt("level"), 33);
}

// The first floor was won under an older sandbox, whose store kept the battle ended and waiting for its end report to
// be paid out. Such a store is brought up to date as it opens: the battle is paid out, and its report is answered with
// what it paid, once.
TEST_F(HellGateZone, ABattleIsPaidOnceWithTheNewTotalsAndTheFloorsOffer) {
  sandbox.PatchAccount([](const JsonMap& account) {
    account.GetDictionary("features")
        .Set("hosted_battles",
             JsonMap{{"hell_gate", JsonMap{{"stage", "ended"}, {"won", true}, {"result", JsonMap{{"floor", 1}}}}}});
  });
  sandbox.Restart();
  EXPECT_EQ(sandbox.ReadAccount()
                .GetDictionary("features")
                .GetDictionary("hosted_battles")
                .GetDictionary("hell_gate")
                .GetString("stage"),
            "paid_out");
  const JsonMap paid = endGame();
  ASSERT_EQ(paid.GetInt("code"), 1);
  const JsonMap data = paid.GetDictionary("data");
  // The season held one of this item and the battle paid one more, so the answer says 2.
  EXPECT_EQ(data.GetDictionary("item_bonus").GetInt("hell_gate_item_1"), 2) << "a total, not the gain";
  EXPECT_EQ(data.GetDictionary("item_shop").GetInt("floor"), 1);
  EXPECT_NE(endGame().GetInt("code"), 1);
  EXPECT_NE(caller.Signed(UrlConstant::START_GAME_HELL_GATE).GetInt("code"), 1) << "no fight is under way";
}

TEST_F(HellGateZone, TheShopSellsOnlyWhatTheClimbHasOpenedAndOnlyOnce) {
  const auto gold = sandbox.ReadAccount().GetDictionary("items").GetLong("gold");
  // With no gold at all, an unchanged balance would not show that the offer was free.
  ASSERT_GT(gold, 0);
  const auto buy = [&](int floor) { return caller.Signed(UrlConstant::BUY_ITEM_SHOP_HELL_GATE, {{"floor", floor}}); };
  // The season stands on floor 2, so floor 1 is won and its offer open, while floor 2's is not.
  EXPECT_EQ(buy(2).GetString("msg"), "locked");
  EXPECT_EQ(buy(1).GetInt("code"), 1);
  EXPECT_EQ(buy(1).GetString("msg"), "bought");
  EXPECT_EQ(sandbox.ReadAccount().GetDictionary("items").GetLong("gold"), gold) << "the first offer is free";
  const JsonList list = caller.Get(UrlConstant::GET_DATA_SHOP_HELL_GATE).GetList("data");
  // The list starts at floor 1: entry 0 is the offer just bought, entry 1 the one refused as
  // locked.
  EXPECT_EQ(list[0].AsMap().GetString("status"), "done");
  EXPECT_EQ(list[1].AsMap().GetString("status"), "none");
  EXPECT_NE(caller.Signed(UrlConstant::GET_SWEEP_HELL_GATE).GetInt("code"), 1) << "no sweep is waiting";
}

}  // namespace
}  // namespace vorn
