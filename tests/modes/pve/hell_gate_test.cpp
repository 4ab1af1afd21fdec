// The hell gate's season: three teams locked by tap and drag, fights that wear them down, items, the shop and its
// quick offer, the sweep and the leaderboard.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "boot/loading_controller.h"
#include "campaign/line_up/pet_support_slot.h"
#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "engine/scene/clock.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/pve/hell_gate/hell_gate_controller.h"
#include "modes/pve/hell_gate/hell_gate_widgets.h"
#include "rewards/offers/popup_mystery_land.h"
#include "tests/campaign/campaign_steps.h"
#include "tests/support/battle_player.h"
#include "tests/support/held_fight.h"
#include "tests/support/network/period_records.h"
#include "ui/rewards/general_item.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

JsonMap season(Game& game) { return PeriodRecord(game.Sandbox().ReadAccount(), "hell_gate"); }

JsonMap standingOf(Game& game, int team) {
  return season(game)
      .GetDictionary("teams")
      .GetDictionary("line_up_" + std::to_string(team))
      .GetDictionary("const_data");
}

void mergeInto(const JsonMap& target, const JsonMap& additions) {
  for (const auto& [key, value] : additions) {
    if (value.IsMap() && target.GetDictionary(key)) {
      mergeInto(target.GetDictionary(key), value.AsMap());
    } else {
      target.Set(key, value);
    }
  }
}

/// A season in which the teams are locked: team n has the pets of `pets[n - 1]`, its main pet first, kept by id.
void lockedSeason(Game& game, const std::vector<std::vector<int>>& pets, const JsonMap& extra = JsonMap::New()) {
  game.Sandbox().PatchAccount([&](const JsonMap& account) {
    const JsonMap teams = JsonMap::New();
    for (size_t team = 0; team < pets.size(); ++team) {
      const JsonMap record = JsonMap::New();
      for (size_t slot = 0; slot < pets[team].size(); ++slot) {
        record.Set(slot == 0 ? "main" : std::to_string(slot), pets[team][slot]);
      }
      teams.Set("line_up_" + std::to_string(team + 1), record);
    }
    const JsonMap state{
        {"floor", 1},
        {"status", 1},
        {"boss_id", 1002},
        {"sweep_floor", 0},
        {"teams", teams},
        {"items",
         JsonMap{{"hell_gate_item_1", 0}, {"hell_gate_item_2", 0}, {"hell_gate_item_3", 0}, {"hell_gate_item_4", 0}}}};
    mergeInto(state, extra);
    SetPeriodRecord(account, "hell_gate", state);
  });
}

/// Through the mystery land, which lists the hell gate among its modes.
void openHellGate(Game& game) {
  MainGameController& router = MainGameController::Instance();
  game.Tap("MysteryLand");
  game.WaitUntil(
      [&] { return router.dev4Module->mysteryLand && router.dev4Module->mysteryLand->GetNode()->ActiveInTree(); }, 30s,
      "the mystery land");
  game.Settle();
  game.Tap(router.dev4Module->mysteryLand->Row("hell_gate")->GetNode());
  game.WaitUntil([&] { return game.IsShown("HellGateController/Content"); }, 30s, "the hell gate");
  game.Settle();
  game.Frames(3);
}

void expectItemsMatch(Game& game) {
  const JsonMap items = season(game).GetDictionary("items");
  for (int item = 1; item <= 4; ++item) {
    const std::string key = "hell_gate_item_" + std::to_string(item);
    EXPECT_EQ(HellGateController::HELL_ITEM.GetInt(key), items.GetInt(key)) << key;
  }
}

void expectStock(Game& game) {
  game.ExpectStockMatchesServer({"gem_soul", "club_coin"});
  EXPECT_EQ(UserInfo::BattleTicket,
            game.Sandbox().ReadAccount().GetDictionary("items").GetInt("battle_ticket").Value());
  expectItemsMatch(game);
}

float fillOf(Game& game, const Locator& bar) { return game.Get(bar)->Get<Image>()->FillAmount(); }

void backToLobby(BattleScreenPlayer& player, Game& game) {
  player.LeaveResult();
  game.WaitUntil([&] { return game.IsShown("HellGateController/Content/transMainLobby"); }, 60s, "the lobby");
  game.Settle();
  game.Frames(3);
}

TEST(Tour, HellGateTeamsAreLockedForTheSeason) {
  Game game(Account::Veteran);
  openHellGate(game);
  game.WaitFor("HellGateLineUp");
  TapListedPet(game, 5001);
  TapListedPet(game, 5005);
  EXPECT_EQ(PetIn(game, "Team1/Main"), 5001);
  game.Tap("Team2");
  TapListedPet(game, 3047);
  DragCard(game, "Team1/Support1", "Team3/Main");
  EXPECT_EQ(PetIn(game, "Team3/Main"), 5005);
  game.Tap("Team3");
  TapListedPet(game, 3048);
  game.TourPicture("hell_gate_line_up");

  game.Tap("btnJoinGame");
  EXPECT_EQ(game.AlertText(), Localised("confirm_lock_pet_hell_gate"));
  game.CancelAlert();
  EXPECT_EQ(game.Requests().Count(ServerCommand::LINEUP_LOCK_HELL_GATE), 0);
  // A pet taken out after a cancelled confirmation is not sent.
  TapCardIn(game, "Team3/Support1");
  EXPECT_EQ(PetIn(game, "Team3/Support1"), 0);
  game.Tap("btnJoinGame");
  game.ConfirmAlert();
  game.WaitFor("HellGateController/Content/transMainLobby");
  game.Settle();
  const JsonMap teams = season(game).GetDictionary("teams");
  EXPECT_EQ(teams.GetDictionary("line_up_1").GetInt("main"), 5001);
  EXPECT_FALSE(teams.GetDictionary("line_up_3").ContainsKey("1"));
  EXPECT_EQ(season(game).GetInt("status"), 1);
  EXPECT_TRUE(game.IsShown("Team1/transSelected"));
  game.TourPicture("hell_gate_lobby");
  for (const char* team : {"Team1", "Team2", "Team3"}) {
    const Rect pet = game.Get(std::string(team) + "/petView")->ScreenRect();
    const Rect bars = game.Get(std::string(team) + "/statusPet")->ScreenRect();
    EXPECT_TRUE(pet.Intersection(bars).Empty()) << team << "'s bars run over its pet";
  }
}

TEST(HellGate, ATeamAloneIsLockedThroughTheNotFullAlert) {
  Game game(Account::Veteran);
  openHellGate(game);
  game.WaitFor("HellGateLineUp");
  game.Tap("btnJoinGame");
  EXPECT_EQ(game.LastBubble(), Localised("alert_no_team_select"));
  TapListedPet(game, 3047);
  game.Tap("btnJoinGame");
  EXPECT_EQ(game.AlertText(), Localised("alert_not_full_team"));
  game.ConfirmAlert();
  game.WaitFor("HellGateController/Content/transMainLobby");
  game.Settle();
  const JsonMap teams = season(game).GetDictionary("teams");
  EXPECT_EQ(teams.GetDictionary("line_up_1").GetInt("main"), 3047);
  EXPECT_TRUE(teams.GetDictionary("line_up_2").IsNullOrEmpty());
  EXPECT_FALSE(game.IsShown("Team2"));
}

TEST(HellGate, AReloadClosesTheLineUpWithTheLobby) {
  Game game(Account::Veteran);
  openHellGate(game);
  game.WaitFor("HellGateLineUp");
  MainGameController::Instance().ReloadGame();
  game.RunToHome();
  EXPECT_FALSE(game.IsShown("HellGateLineUp"));
  openHellGate(game);
  game.WaitFor("HellGateLineUp");
}

/// Two floors won, the first one's offer bought at once and the second's skipped, then a fight left before any move and
/// one given up.
TEST(Tour, HellGateFightsWearTheTeamsDown) {
  Game game(Account::Veteran);
  // The first team comes out of an earlier fight with 5000 hit points.
  lockedSeason(game, {{5001, 5005}, {3047}},
               {{"teams", JsonMap{{"line_up_1", JsonMap{{"const_data", JsonMap{{"hp", 5000}}}}}}}});
  openHellGate(game);
  game.TourPicture("hell_gate_main_lobby");
  const int64_t tickets = UserInfo::BattleTicket.Value();

  BattleScreenPlayer player(game);
  game.Tap("btnStart");
  player.WaitForBattle();
  ASSERT_TRUE(player.WaitForMyTurn());
  EXPECT_TRUE(game.Sees("5000/")) << "the team starts where it stood";
  game.TourPicture("hell_gate_battle");
  ASSERT_TRUE(player.PlayToResult());
  game.Settle();
  EXPECT_EQ(UserInfo::BattleTicket, tickets - 5);
  backToLobby(player, game);
  EXPECT_EQ(season(game).GetInt("floor"), 2);
  const JsonMap standing = standingOf(game, 1);
  ASSERT_TRUE(standing);
  game.Wait(1s);
  EXPECT_FLOAT_EQ(fillOf(game, "statusPet/barHp"),
                  static_cast<float>(standing.GetInt("hp")) / static_cast<float>(standing.GetInt("mhp")));
  EXPECT_TRUE(game.IsShown("btnQuickBuy"));
  game.TourPicture("hell_gate_quick_offer");
  game.Tap("btnQuickBuy");
  game.Settle();
  EXPECT_FALSE(game.IsShown("btnQuickBuy"));
  EXPECT_TRUE(game.IsShown("btnStart"));
  expectStock(game);

  game.Tap("btnStart");
  player.WaitForBattle();
  ASSERT_TRUE(player.PlayToResult());
  backToLobby(player, game);
  EXPECT_EQ(season(game).GetInt("floor"), 3);
  ASSERT_TRUE(game.IsShown("btnSkip"));
  EXPECT_FALSE(game.IsShown("transNotifyShop")) << "the offer on show is not counted";
  game.Tap("btnSkip");
  game.Wait(1.5s);
  EXPECT_FALSE(game.IsShown("transQuickShop"));
  EXPECT_EQ(game.TextOf("txtNotifyShop"), "1");
  EXPECT_TRUE(HellGateController::SHOP_ITEM.IsNullOrEmpty());

  // A fight left before any move has not begun: the team stands as it stood, still chosen, and the tickets come back.
  const std::string standingBefore = standingOf(game, 1).ToJson();
  const int64_t ticketsBefore = UserInfo::BattleTicket.Value();
  game.Tap("btnStart");
  player.WaitForBattle();
  ASSERT_TRUE(player.WaitForMyTurn());
  player.GiveUp();
  player.WaitForResult();
  EXPECT_EQ(UserInfo::BattleTicket, ticketsBefore) << "shown as given back on the result already";
  backToLobby(player, game);
  EXPECT_EQ(season(game).GetInt("floor"), 3);
  EXPECT_EQ(standingOf(game, 1).ToJson(), standingBefore);
  EXPECT_TRUE(game.Get("Team1")->Get<HellGateTeamItem>()->IsAlive());
  EXPECT_TRUE(game.IsShown("Team1/transSelected"));
  expectStock(game);

  // One left once its first turn has run out unplayed has begun, and falls: it is grey, and the next team is chosen.
  game.Tap("btnStart");
  player.WaitForBattle();
  ASSERT_TRUE(player.WaitForMyTurn());
  game.Wait(20s);
  ASSERT_TRUE(player.WaitForMyTurn());
  player.GiveUp();
  player.WaitForResult();
  backToLobby(player, game);
  EXPECT_EQ(season(game).GetInt("floor"), 3);
  EXPECT_EQ(standingOf(game, 1).GetInt("hp"), 0);
  EXPECT_FALSE(game.Get("Team1")->Get<HellGateTeamItem>()->IsAlive());
  EXPECT_TRUE(game.IsShown("Team2/transSelected"));
  expectStock(game);
}

class HellGateHeldUp : public testing::TestWithParam<HeldMoment> {};

TEST_P(HellGateHeldUp, RightAfterFightTheFightEndsOneWay) {
  Game game(Account::Veteran);
  lockedSeason(game, {{5001, 5005}, {3047}});
  openHellGate(game);
  ExpectAHeldFightEndsOneWay(
      game, GetParam(), [&] { game.Tap("btnStart"); }, [] { return UserInfo::BattleTicket.Value(); });
}

INSTANTIATE_TEST_SUITE_P(AtTheFightTheBattleOrItsStart, HellGateHeldUp,
                         testing::Values(HeldMoment{ServerCommand::FIGHT_HELL_GATE},
                                         HeldMoment{ServerCommand::INIT_GAME},
                                         HeldMoment{UrlConstant::START_GAME_HELL_GATE},
                                         HeldMoment{UrlConstant::START_GAME_HELL_GATE, kStartHoldSeconds},
                                         HeldMoment{UrlConstant::START_GAME_HELL_GATE, kLateStartSeconds, true}));

/// The rewards show what each item count gained over the lobby's; counts from outside may lie at the ends of their
/// range, and a gain stops at the greatest.
TEST(HellGate, AnItemsGainStopsAtTheEndOfItsRange) {
  constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
  const struct {
    const char* item;
    int64_t before, after, gain;
  } items[] = {
      {"hell_gate_item_1", 1, 3, 2}, {"hell_gate_item_2", -1, kMost, kMost}, {"hell_gate_item_3", kMost, -2, 0}};
  Game game(Account::Veteran);
  const JsonMap before = JsonMap::New(), after = JsonMap::New();
  for (const auto& item : items) {
    before.Set(item.item, item.before);
    after.Set(item.item, item.after);
  }
  lockedSeason(game, {{5001}}, {{"items", before}});
  openHellGate(game);
  game.Network().Edit(UrlConstant::END_GAME_HELL_GATE,
                      [after](const JsonMap& answer) { answer.GetDictionary("data").Set("item_bonus", after); });
  BattleScreenPlayer player(game);
  game.Tap("btnStart");
  player.WaitForBattle();
  ASSERT_TRUE(player.WaitForMyTurn());
  // Only a battle that has begun, by a move played, counts and is answered with its rewards: one left before any move
  // is voided, and its report refused.
  player.PlayMove();
  if (player.WaitForMyTurn()) player.GiveUp();
  player.WaitForResult();
  game.Settle();
  std::map<std::string, int64_t> shown;
  for (const Ref<Node>& reward : game.FindAll("EndGameResult/arrGiftItems")) {
    if (const Ref<GeneralItem> card = reward->GetInChildren<GeneralItem>()) shown[card->itemKey] = card->Quantity;
  }
  for (const auto& item : items) {
    EXPECT_EQ(shown.contains(item.item) ? shown[item.item] : 0, item.gain) << item.item;
  }
}

/// A season whose times lie at the ends of their range waits, opens or runs as its times say, and its countdowns stop
/// at the greatest.
struct SeasonTimes {
  int64_t now, start, end;
  bool waitsFirst, opensSoon;
};

class SeasonAtTheEnds : public testing::TestWithParam<SeasonTimes> {};

TEST_P(SeasonAtTheEnds, WaitsOpensOrRunsAsItsTimesSay) {
  const SeasonTimes season = GetParam();
  Game game(Account::Veteran);
  game.Network().Edit(ServerCommand::LOGIN_OK, [season](const JsonMap& params) {
    params.GetDictionary("init_data")
        .Set("time", JsonMap{{"time", season.now}, {"start_time", season.start}, {"end_time", season.end}});
  });
  openHellGate(game);
  EXPECT_EQ(game.IsShown("transWaitingOpenGate"), season.waitsFirst);
  game.Wait(2s);
  EXPECT_EQ(game.IsShown("transTimeEnd"), season.opensSoon);
  EXPECT_EQ(game.IsShown("transWaitingOpenGate"), !season.opensSoon);
}

constexpr int64_t kLatest = std::numeric_limits<int64_t>::max();
INSTANTIATE_TEST_SUITE_P(, SeasonAtTheEnds,
                         testing::Values(SeasonTimes{-2, -1, kLatest, true, true},
                                         SeasonTimes{-1, kLatest, kLatest, true, false},
                                         SeasonTimes{-1, -1, kLatest, false, true}));

TEST(HellGate, ATapOnATeamsLeaderChoosesThatTeam) {
  Game game(Account::Veteran);
  lockedSeason(game, {{5001}, {3047}, {5005}});
  openHellGate(game);
  EXPECT_TRUE(game.IsShown("Team1/transSelected"));
  game.Tap("Team3/petView");
  EXPECT_TRUE(game.IsShown("Team3/transSelected")) << "the leader's card is the team's card too";
  EXPECT_FALSE(game.IsShown("Team1/transSelected"));
}

TEST(HellGate, AFallenTeamIsGreyAndSkippedAndAnItemRaisesAnother) {
  Game game(Account::Veteran);
  const JsonMap hurt{{"hp", 400}, {"mhp", 1000}, {"mp", 0}, {"mmp", 100}, {"ap", 0}, {"map", 100}};
  // The third team's pet has since been spent: its card is empty, and nothing fails.
  lockedSeason(game, {{5001}, {3047}, {9999}},
               {{"items", JsonMap{{"hell_gate_item_1", 2}, {"hell_gate_item_2", 1}}},
                {"teams", JsonMap{{"line_up_1", JsonMap{{"const_data", JsonMap{{"hp", 0}, {"mhp", 1000}}}}},
                                  {"line_up_2", JsonMap{{"const_data", hurt}}}}}});
  openHellGate(game);
  EXPECT_FALSE(game.Get("Team1")->Get<HellGateTeamItem>()->IsAlive());
  EXPECT_TRUE(game.IsShown("Team2/transSelected")) << "the fallen team is skipped";
  game.Tap("Team1");
  EXPECT_TRUE(game.IsShown("Team2/transSelected"));
  game.Wait(1s);
  EXPECT_FLOAT_EQ(fillOf(game, "statusPet/barHp"), 0.4f);

  game.Tap("Item1");
  game.Settle();
  game.Wait(1s);
  EXPECT_EQ(standingOf(game, 2).GetInt("hp"), 700);
  EXPECT_FLOAT_EQ(fillOf(game, "statusPet/barHp"), 0.7f);
  EXPECT_EQ(game.TextOf("Item1/txtItems"), "1");
  game.Tap("Item4");
  game.Settle();
  EXPECT_EQ(standingOf(game, 2).GetInt("hp"), 700) << "a living team needs no revival";
  expectItemsMatch(game);
  game.Tap("Item2");
  game.Settle();
  game.Wait(1s);
  EXPECT_TRUE(game.IsShown("transEffMana"));
  expectItemsMatch(game);

  // An answer that comes after the player has chosen another team still goes to the team that it was sent for.
  game.Network().Delay(ServerCommand::USE_HELL_GATE_ITEM, 2);
  game.Tap("Item1");
  game.Tap("Team3");
  game.Wait(3s);
  game.Settle();
  EXPECT_EQ(standingOf(game, 2).GetInt("hp"), 1000);
  EXPECT_FLOAT_EQ(game.Get("Team2/statusPet/barHp")->Get<Image>()->FillAmount(), 1);
}

// The deals sell the mode's own items as well, such as the free bone of the first floor. What one sells counts at once,
// in the lobby and on the server, where the fights spend it; it must not wait for the next season's data, which a fight
// would then show as its own gain.
class DealOfItems : public testing::TestWithParam<bool> {};

TEST_P(DealOfItems, CountsAtOnce) {
  const bool quick = GetParam();
  Game game(Account::Veteran);
  lockedSeason(game, {{5001}}, {{"floor", 2}, {"boss_id", 2002}, {"items", JsonMap{{"hell_gate_item_1", 1}}}});
  HellGateController::SHOP_ITEM =
      quick ? JsonMap{{"floor", 1}, {"price", 0}, {"price_type", "gold"}, {"gift", JsonMap{{"hell_gate_item_1", 1}}}}
            : JsonMap();
  openHellGate(game);
  if (quick) {
    EXPECT_FALSE(game.IsShown("transBossName")) << "the boss's caption waits for its figure";
    // The price's coin is part of the button, and buys as the rest of it does.
    game.TapMiddle(game.Get("btnQuickBuy/transCostType")->GetInChildren<GeneralItem>());
    game.Settle();
    EXPECT_TRUE(game.IsShown("transBossName"));
  } else {
    game.Tap("btnShop");
    game.WaitFor("ShopHellGateItem");
    game.Settle();
    game.Tap("ShopHellGateItem#0/btnBuy");
    game.ConfirmAlert();
    game.Settle();
    game.Back();
  }
  EXPECT_EQ(game.TextOf("Item1/txtItems"), "2");
  EXPECT_EQ(season(game).GetDictionary("items").GetInt("hell_gate_item_1"), 2);
  expectStock(game);
}

INSTANTIATE_TEST_SUITE_P(HellGate, DealOfItems, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Quick" : "InTheShop"; });

TEST(Tour, HellGateShop) {
  Game game(Account::Veteran);
  lockedSeason(game, {{5001}}, {{"floor", 6}});
  openHellGate(game);
  game.Tap("btnShop");
  game.WaitFor("ShopHellGateItem");
  game.Settle();
  game.TourPicture("hell_gate_shop");
  const Rect counters = game.Get("Shop/txtGem")->Parent()->Parent()->ScreenRect();
  for (const char* other : {"Shop/Title", "Shop/CloseButton", "ShopHellGateItem"}) {
    EXPECT_TRUE(counters.Intersection(game.Get(other)->ScreenRect()).Empty()) << "the counters run into " << other;
  }
  for (const Ref<Node>& price : game.FindAll("txtCost")) {
    const Rect text = price->ScreenRect();
    const Rect button = price->Parent()->Parent()->ScreenRect();
    EXPECT_TRUE(text.x >= button.x && text.x + text.width <= button.x + button.width) << price->Get<Text>()->GetText();
  }
  const int64_t gems = UserInfo::Gem.Value();
  // The offer of floor 2 costs 60 gems.
  game.Tap("ShopHellGateItem#1/btnBuy");
  game.ConfirmAlert();
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems - 60);
  game.Tap("ShopHellGateItem#1/btnBuy");
  EXPECT_TRUE(game.AlertText().empty()) << "a bought offer ignores taps";
  game.Network().Refuse(UrlConstant::BUY_ITEM_SHOP_HELL_GATE);
  game.Tap("ShopHellGateItem#2/btnBuy");
  game.ConfirmAlert();
  game.Settle();
  expectStock(game);
  game.Back();
  EXPECT_TRUE(game.IsShown("transMainLobby"));
}

TEST(Tour, HellGateSweepThenTheNewBoss) {
  Game game(Account::Veteran);
  lockedSeason(game, {{5001}}, {{"status", 2}, {"sweep_floor", 5}});
  openHellGate(game);
  game.TourPicture("hell_gate_sweep");
  game.Tap("btnSweep");
  game.Settle();
  EXPECT_TRUE(game.IsShown("transSweepGiftPanel"));
  game.Tap("btnReceiveSweep");
  EXPECT_TRUE(game.IsShown("transSweepGiftPanel")) << "the reveal is not over";
  game.Wait(3s);
  game.TourPicture("hell_gate_sweep_rewards");
  const std::vector<Ref<Node>> gifts = game.Get("transSweepGiftContainer")->Children();
  ASSERT_FALSE(gifts.empty());
  const float middle = (gifts.front()->ScreenRect().x + gifts.back()->ScreenRect().Max().x) / 2;
  EXPECT_NEAR(middle, game.Get("btnReceiveSweep")->ScreenRect().Center().x, 2) << "the gifts stand in the middle";
  game.Tap("btnReceiveSweep");
  game.WaitFor("HellGateController/Content/transMainLobby");
  EXPECT_EQ(season(game).GetInt("floor"), 6);
  EXPECT_EQ(season(game).GetInt("status"), 1);
  EXPECT_EQ(game.TextOf("txtFloor"), Localised("floor") + " 6");
  expectStock(game);
}

TEST(HellGate, ASweepWhoseBossNeverComesLetsThePlayerLeave) {
  Game game(Account::Veteran);
  lockedSeason(game, {{5001}}, {{"status", 2}, {"sweep_floor", 3}});
  openHellGate(game);
  game.Network().Drop(ServerCommand::GENERATE_BOSS_HELL_GATE);
  game.Tap("btnSweep");
  game.Wait(2s);
  EXPECT_TRUE(LoadingController::Instance().CheckWating()) << "the new boss is waited for";
  game.Wait(ServerCommand::REPLY_TIMEOUT_SECONDS * 1s);
  EXPECT_EQ(game.AlertText(), Localised("connection_error"));
  EXPECT_FALSE(LoadingController::Instance().CheckWating());
  // The connection-failed alert's OK loads the game again, into the town.
  game.ConfirmAlert();
  game.WaitFor("MysteryLand/Button");
  game.ExpectStockMatchesServer();
}

TEST(Tour, HellGateLeaderboard) {
  Game game(Account::Veteran);
  lockedSeason(game, {{5001}}, {{"floor", 8}});
  openHellGate(game);
  game.Tap("btnTop");
  game.Settle();
  game.TourPicture("hell_gate_leaderboard");
  EXPECT_EQ(game.Requests().Count(ServerCommand::GET_TOP_HELL_GATE), 1);
  game.Tap("togTopWorld");
  game.Settle();
  EXPECT_EQ(game.Requests().Count(ServerCommand::GET_TOP_HELL_GATE), 2);
  EXPECT_TRUE(game.Sees("Oona")) << "the whole game's board";
  game.Tap("togTopServer");
  game.Settle();
  EXPECT_EQ(game.Requests().Count(ServerCommand::GET_TOP_HELL_GATE), 2) << "within 5 seconds the tab is cached";
  game.Back();
  EXPECT_FALSE(game.IsShown("transLeaderBoard"));
}

// The leaderboard's request has no reply of its own but the board: one that never comes ends the wait at the time-out
// and says that the connection failed; a line cut while it waits ends the wait with the loss's alert alone.
class LeaderboardThatNeverComes : public testing::TestWithParam<bool> {};

TEST_P(LeaderboardThatNeverComes, EndsItsWait) {
  const bool cut = GetParam();
  {
    Game game(Account::Veteran);
    lockedSeason(game, {{5001}}, {{"floor", 8}});
    openHellGate(game);
    game.Network().Drop(ServerCommand::GET_TOP_HELL_GATE);
    game.Tap("btnTop");
    game.Wait(2s);
    ASSERT_TRUE(LoadingController::Instance().CheckWating()) << "cut " << cut;
    if (cut) {
      game.Network().Cut("hell_gate");
      game.Settle();
      EXPECT_EQ(game.AlertText(), Localised("connection_lost"));
    } else {
      game.Wait(ServerCommand::REPLY_TIMEOUT_SECONDS * 1s);
      EXPECT_EQ(game.AlertText(), Localised("connection_error"));
    }
    EXPECT_FALSE(LoadingController::Instance().CheckWating()) << "cut " << cut;
  }
}

INSTANTIATE_TEST_SUITE_P(HellGate, LeaderboardThatNeverComes, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Cut" : "TimedOut"; });

/// The season ends two hours before the week does; a lobby that is open then asks again and counts down to Monday.
TEST(Tour, HellGateCountsDownToTheNextSeason) {
  const auto beforeTheBreak = [](Game& game) {
    const auto now = static_cast<int64_t>(Clock::UtcNow());
    const int64_t weekEnd = (now / 86400 + 7 - (now / 86400 + 3) % 7) * 86400;
    game.Network().SkipServerTime(static_cast<double>(weekEnd - now - 2 * 3600 - 90));
  };
  Game game(Account::Veteran, beforeTheBreak);
  openHellGate(game);
  game.Wait(100s);
  game.Settle();
  EXPECT_TRUE(game.IsShown("transWaitingOpenGate"));
  EXPECT_FALSE(game.IsShown("HellGateLineUp"));
  EXPECT_NE(game.TextOf("txtTimeRemain").find("01:59:"), std::string::npos) << game.TextOf("txtTimeRemain");
  game.TourPicture("hell_gate_waiting");
  game.Back();
  game.WaitFor("MysteryLand/Button");
}

}  // namespace
}  // namespace vorn
