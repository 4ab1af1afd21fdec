/*
 * Plays the tower from the town through its lobby, line-up and battle and back, checking the
 * floor, the stock and the reports sent to the server. A fight's outcome is arranged by editing
 * the lobby's answer before the lobby is opened, since that answer carries the boss. Several tests
 * then delay, fail or refuse a request at a chosen moment, which makes the order of rule, tap and
 * wait part of what they check. The last test leaves the game aside and looks at the boosts as
 * data.
 */
#include <gmock/gmock.h>

#include "app/main_game_controller.h"
#include "battle/screen/game_main_basic.h"
#include "battle/screen/local_battle_host.h"
#include "core/constants/url_constant.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "modes/pve/item_bonus.h"
#include "modes/pve/tower/tower_controller.h"
#include "net/http/service_helper.h"
#include "tests/support/battle_player.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

// The floor is the one to be fought next, so it can stand one above the top: 61 means that all 60
// are won.
std::function<void(Game&)> standingOnFloor(int floor) {
  return [=](Game& game) {
    game.Sandbox().PatchAccount(
        [=](const JsonMap& account) { account.GetDictionary("features").GetDictionary("tower").Set("floor", floor); });
  };
}

/// The next floor's boss falls to the first blow, or else outlasts the turn limit.
void makeBoss(Game& game, bool weak) {
  // The rule has to be registered before openTower. It captures weak by value, because it outlives
  // this call.
  game.Network().Edit(UrlConstant::GET_INFO_TOWER_VER_2, [weak](const JsonMap& answer) {
    const JsonMap floor = answer.GetDictionary("data").GetDictionary("floor");
    floor.Set("hp", weak ? 1 : 50'000'000).Remove("support");
    // With so little damage the team survives too, so the battle runs on until the test ends it.
    if (!weak) floor.Set("damage", 1);
  });
}

void openTower(Game& game) {
  game.Tap("Tower/Button");
  game.WaitUntil([&] { return game.IsShown("textFloor"); }, 8s, "the tower");
  game.Settle();
}

void startFight(Game& game, BattleScreenPlayer& player) {
  game.Tap("btnStart");
  game.WaitFor("btnOkay", 8s);
  game.Tap("btnOkay");
  player.WaitForBattle();
}

// Reads the account anew at each call, so it can be compared before and after a request.
int serverFloor(Game& game) {
  return game.Sandbox().ReadAccount().GetDictionary("features").GetDictionary("tower").GetInt("floor").Value();
}

TEST(Tour, TowerFloorWonWithABoostAndItsRewardDoubledAfterAVideo) {
  Game game;
  makeBoss(game, true);
  openTower(game);
  game.TourPicture("tower_lobby");
  EXPECT_EQ(game.TextOf("textFloor"), "Floor 12");
  EXPECT_TRUE(game.IsShown("all"));

  const int tickets = UserInfo::BattleTicket.Value();
  game.Tap("bonus_hp");
  EXPECT_THAT(game.AlertText(), testing::HasSubstr("It costs 3 Battle Tickets.")) << "the question names the price";
  game.ConfirmAlert();
  game.Settle();
  EXPECT_EQ(UserInfo::BattleTicket, tickets - 3);
  EXPECT_FALSE(game.IsShown("all")) << "a bought boost hides the boost of all";
  // The same button now leads to a notice instead of a purchase; the step back below closes that
  // notice before the fight.
  game.Tap("bonus_hp");
  EXPECT_EQ(game.TextOf("txtContent"), Localised("tower_buy_item_bonus_hp_bought"));
  game.Back();

  BattleScreenPlayer player(game);
  startFight(game, player);
  ASSERT_TRUE(player.PlayToResult());
  const JsonMap report = game.Requests().Last(UrlConstant::END_GAME_TOWER);
  EXPECT_EQ(report.GetInt("floor"), 12);
  EXPECT_EQ(report.GetInt("win"), 1);
  // The floor is a field of the report itself. The log inside "data" must not repeat it on this
  // floor.
  EXPECT_FALSE(JsonValue::Parse(report.GetString("data")).AsMap().ContainsKey("floor"));
  EXPECT_EQ(game.Requests().Count(UrlConstant::UPDATE_START_GAME_TOWER), 1);
  game.TourPicture("tower_victory");

  // Leaves the result by way of the video instead of player.LeaveResult(), so the wait is long
  // enough to cover the video as well.
  game.Tap("btnAds");
  game.WaitUntil([] { return MainGameController::Instance().towerController.IsOpen(); }, 60s, "the lobby");
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::END_GAME_TOWER_ADS), 1);
  EXPECT_EQ(game.TextOf("textFloor"), "Floor 13");
  EXPECT_TRUE(game.IsShown("all")) << "the boosts lasted for one battle";
  EXPECT_EQ(serverFloor(game), 13);
  game.ExpectStockMatchesServer();
  // The check above compares the stock the game kept up by itself; after the reload it is compared
  // again as freshly loaded.
  MainGameController::Instance().ReloadGame();
  game.RunToHome();
  game.ExpectStockMatchesServer();
}

TEST(Tower, ALostFloorPaysNothingAndLeadsBackToTheSameFloor) {
  Game game;
  makeBoss(game, false);
  openTower(game);
  const int64_t gold = UserInfo::Gold.Value();
  BattleScreenPlayer player(game);
  startFight(game, player);
  // The strong boss keeps the battle going, so there is still a turn to wait for and a fight to
  // give up.
  player.WaitForMyTurn();
  player.GiveUp();
  player.WaitForResult();
  // A defeat is reported to the server as well, with a win of 0.
  EXPECT_EQ(game.Requests().Last(UrlConstant::END_GAME_TOWER).GetInt("win"), 0);
  EXPECT_FALSE(game.IsShown("btnAds"));
  player.LeaveResult();
  game.WaitFor("btnStart", 10s);
  EXPECT_EQ(game.TextOf("textFloor"), "Floor 12");
  EXPECT_EQ(UserInfo::Gold, gold);
  game.ExpectStockMatchesServer();
}

// A start report that fails gives the battle up as soon as its command does, through its token and its retries, with
// the one message and nothing taken: a server that turns it away at once is told of within seconds.
void expectAFailedStartToEndTheBattleAtOnce(const std::string& failing) {
  Game game;
  openTower(game);
  const int64_t tickets = UserInfo::BattleTicket.Value();
  game.Tap("btnStart");
  game.WaitFor("btnOkay", 8s);
  // Set once the line-up is open, so that the lobby's own requests are spared. Always() makes the
  // retries fail too.
  game.Network().Fail(failing).Always();
  game.Tap("btnOkay");
  // The short limit is the point: the message must come from the failed command, not from a battle
  // that has waited out its time.
  game.WaitUntil([&] { return game.AlertText() == Localised("connection_error"); }, 8s, "the connection's message");
  // Cleared before the alert is confirmed, so that the way back to the lobby meets a working
  // server.
  game.Network().ClearRules();
  game.ConfirmAlert();
  game.WaitFor("btnStart", 20s);
  EXPECT_EQ(UserInfo::BattleTicket, tickets);
  EXPECT_EQ(serverFloor(game), 12);
}

TEST(Tower, AStartReportThatFailsGivesTheBattleUpWhenItsCommandDoes) {
  expectAFailedStartToEndTheBattleAtOnce(UrlConstant::UPDATE_START_GAME_TOWER);
}
TEST(Tower, AStartReportWhoseTokenFailsGivesTheBattleUpWhenItsCommandDoes) {
  expectAFailedStartToEndTheBattleAtOnce(UrlConstant::TOKEN);
}

// While a battle waits for its start, another request that fails raises no reload alert over it: the battle needs
// only its own start, and is played once that has been taken.
TEST(Tower, ARequestThatFailsBesideABattleAwaitingItsStartLeavesTheBattleBe) {
  Game game;
  makeBoss(game, true);
  openTower(game);
  BattleScreenPlayer player(game);
  game.Network().Delay(UrlConstant::UPDATE_START_GAME_TOWER, 3);
  game.Tap("btnStart");
  game.WaitFor("btnOkay", 8s);
  game.Tap("btnOkay");
  // Waits until the start is sent, while its answer is held for three seconds. The other request
  // then fails within that gap, and the one-second wait ends inside it too.
  game.WaitUntil([&] { return game.Requests().Count(UrlConstant::UPDATE_START_GAME_TOWER) == 1; }, 8s, "the start");
  game.Network().Fail(UrlConstant::CONFIG_PET, WebError::kTimeout);
  ServiceHelper::Instance().GetConfigPet([](const std::string&) {});
  game.Wait(1s);
  EXPECT_EQ(game.AlertText(), "");
  player.WaitForBattle();
  EXPECT_TRUE(player.PlayToResult());
}

// A reload while a battle waits for its start ends the battle: the start, which the reload dropped, is withdrawn at
// the server, and a request of the reload that fails is told, not held back for the battle that is gone.
TEST(Tower, AReloadWhileTheStartIsAwaitedWithdrawsItAndHoldsNothingBack) {
  Game game;
  makeBoss(game, true);
  openTower(game);
  BattleScreenPlayer player(game);
  game.Network().Delay(UrlConstant::UPDATE_START_GAME_TOWER, 3);
  game.Tap("btnStart");
  game.WaitFor("btnOkay", 8s);
  game.Tap("btnOkay");
  game.WaitUntil([&] { return game.Requests().Count(UrlConstant::UPDATE_START_GAME_TOWER) == 1; }, 8s, "the start");
  MainGameController::Instance().ReloadGame();
  // Checked straight after the reload, with no wait: the battle must stop holding failures back at
  // once, or the next one would go untold.
  EXPECT_FALSE(GameMainBasic::HoldsBackRequestFailures());
  game.Network().Fail(UrlConstant::CONFIG_PET, WebError::kTimeout);
  ServiceHelper::Instance().GetConfigPet([](const std::string&) {});
  game.WaitUntil([&] { return !game.AlertText().empty(); }, 8s, "the failure told");
  // Withdrawn exactly once, so that the server does not go on counting a start whose battle never
  // came.
  EXPECT_EQ(game.Requests().Count(UrlConstant::WITHDRAW_START_GAME), 1);
}

TEST(Tower, AWinAboveFloorFiftyWaitsForTheLogCheck) {
  Game game(Account::Veteran, standingOnFloor(51));
  makeBoss(game, true);
  openTower(game);
  BattleScreenPlayer player(game);
  startFight(game, player);
  ASSERT_TRUE(player.PlayToResult());
  // Floor 51 is the first above fifty. Its win sends the log for checking, and here the log does
  // name the floor, unlike the one in the report from floor 12.
  EXPECT_EQ(game.Requests().Count("LogCheckLogic"), 1);
  EXPECT_EQ(game.Requests().Last("LogCheckLogic").GetDictionary("log_game").GetInt("floor"), 51)
      << "the checked log names the floor";
  EXPECT_EQ(game.Requests().Last(UrlConstant::END_GAME_TOWER).GetInt("floor"), 51);
}

TEST(Tour, TowerResetAfterTheTopAndItsRanking) {
  Game game(Account::Veteran, standingOnFloor(61));
  openTower(game);
  EXPECT_FALSE(game.IsShown("btnStart"));
  EXPECT_TRUE(game.IsShown("tranformsMaxFloor"));
  // The account stands on 61, past the top, so the lobby shows the last real floor and offers the
  // reset in place of the fight.
  EXPECT_EQ(game.TextOf("textFloor"), "Floor 60");
  game.TourPicture("tower_reset");

  game.Tap("btnTop");
  game.Wait(0.5s);
  game.TourPicture("tower_ranking");
  EXPECT_EQ(game.FindAll("txtName").size(), 8u);
  const std::vector<Ref<Node>> names = game.FindAll("txtName");
  const std::vector<Ref<Node>> powers = game.FindAll("txtPower");
  ASSERT_EQ(names.size(), powers.size());
  bool sawOwnRow = false;
  for (size_t row = 0; row < names.size(); ++row) {
    if (game.TextOf(names[row]) != UserInfo::DisplayName) continue;
    sawOwnRow = true;
    EXPECT_NE(game.TextOf(powers[row]), "0") << "the player's own row shows the team's power";
  }
  // Without this the loop would pass silently if the player's row were missing, since it skips the
  // rows of others.
  EXPECT_TRUE(sawOwnRow);
  game.Back();
  EXPECT_FALSE(game.IsShown("MaskTop"));

  const int gems = UserInfo::Gem.Value();
  // Refuses one reset; the second attempt below is let through without clearing the rule.
  game.Network().Refuse(UrlConstant::RESET_TOWER);
  game.Tap("btnReset2");
  EXPECT_EQ(game.AlertText(), Localised("confirm_reset_tower_fee", "Special", 150));
  game.ConfirmAlert();
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems) << "a refused reset changes nothing";
  EXPECT_EQ(serverFloor(game), 61);

  game.Tap("btnReset2");
  game.ConfirmAlert();
  game.WaitFor("PopupGiftEvent", 8s);
  game.Wait(1s);
  game.Tap("btnConfirm");
  game.WaitUntil([&] { return game.IsShown("btnStart"); }, 10s, "the tower again");
  EXPECT_EQ(game.TextOf("textFloor"), "Floor 31");
  // The fee is 150 and the gift gives 50 back, so a player with 1000 gems would end with 900.
  EXPECT_EQ(UserInfo::Gem, gems - 150 + 50);
  game.ExpectStockMatchesServer();
}

/// Plays the tutorial's tower battle on that floor, and gives the tutorial's step once the player is back.
int stepAfterTutorialBattle(int floor, bool won) {
  Game game(Account::Veteran, standingOnFloor(floor));
  makeBoss(game, won);
  openTower(game);
  game.Tap("btnStart");
  game.WaitFor("btnOkay", 8s);
  // Set after the line-up has opened and just before the fight is asked for, so the lobby is
  // reached in the ordinary way and the battle itself runs as the tutorial's.
  TutorialState::STEP_TUTORIAL = 4900;
  game.Tap("btnOkay");
  BattleScreenPlayer player(game);
  player.WaitForBattle();
  EXPECT_EQ(game.IsShown("btnExit"), floor > 3) << "the tutorial's first floors cannot be left";
  if (won) {
    EXPECT_TRUE(player.PlayToResult());
  } else {
    // The exit button is hidden on these floors, so the defeat is brought about through the
    // battle's local server.
    player.Screen()->LocalServer()->ExitGame();
    player.WaitForResult();
  }
  game.Settle();
  EXPECT_EQ(TutorialState::STEP_TUTORIAL, 4900) << "the step moves on only when the player leaves the result";
  EXPECT_EQ(game.Requests().Count(UrlConstant::UPDATE_STEP_TUTORIAL), 0);
  player.LeaveResult();
  game.Settle();
  // The step is sent to the server when the tutorial ends at 5000. A fall back to 4800, which has
  // the battle fought again, sends nothing.
  EXPECT_EQ(game.Requests().Count(UrlConstant::UPDATE_STEP_TUTORIAL), TutorialState::STEP_TUTORIAL == 5000 ? 1 : 0);
  return TutorialState::STEP_TUTORIAL;
}

TEST(Tower, TheTutorialsBattleIsFoughtAgainAfterADefeat) { EXPECT_EQ(stepAfterTutorialBattle(3, false), 4800); }
TEST(Tower, TheTutorialsBattleIsFoughtAgainAfterAWinOnTheSecondFloor) {
  EXPECT_EQ(stepAfterTutorialBattle(2, true), 4800);
}
TEST(Tower, TheTutorialsBattleEndsItWithAWinOnTheThirdFloor) { EXPECT_EQ(stepAfterTutorialBattle(3, true), 5000); }

TEST(Tower, TheLobbyCopesWithOddAnswers) {
  Game game;
  // One odd answer: edit changes the lobby's data before it is shown, and check looks at the open
  // lobby.
  struct Case {
    const char* what;
    std::function<void(const JsonMap& data)> edit;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"a floor above the top shows the top", [](const JsonMap& data) { data.Set("max_floor", 10); },
       [&] { EXPECT_EQ(game.TextOf("textFloor"), "Floor 10"); }},
      {"three previews hide the other two", [](const JsonMap& data) { data.GetList("next_floor").Items().resize(3); },
       [&] { EXPECT_EQ(game.FindAll("txtFloor").size(), 3u); }},
      {"a VIP bonus shows its level and multiplier",
       [](const JsonMap& data) { data.GetDictionary("floor").Set("vip_gift_require", 4).Set("vip_gift_value", 2); },
       [&] { EXPECT_EQ(game.TextOf("Text VipValue"), "x2"); }},
      {"no boosts at all show the boost of all", [](const JsonMap& data) { data.Set("item_bonus", JsonList::New()); },
       [&] { EXPECT_TRUE(game.IsShown("all")); }},
  };
  for (const Case& tried : cases) {
    SCOPED_TRACE(tried.what);
    game.Network().Edit(UrlConstant::GET_INFO_TOWER_VER_2,
                        [&](const JsonMap& answer) { tried.edit(answer.GetDictionary("data")); });
    openTower(game);
    tried.check();
    // Back to the town after each case, because the next edit takes effect when the lobby is
    // opened and asks again.
    game.Back();
    game.WaitFor("Tower/Button", 8s);
  }
}

TEST(Tower, BoostsTravelInOrderWithoutWhetherTheyWereBought) {
  const ItemBonus item = ItemBonus::From({{"key", "buff_main"}, {"cost", 30}, {"type", "gem"}, {"value", 25}});
  // The server's 25 is a percentage and becomes the fraction 0.25, which is also what is sent on.
  EXPECT_FLOAT_EQ(item.Value, 0.25f);
  const RealtimeObject wire = item.ToSFSObject();
  EXPECT_EQ(wire.GetKeys(), (std::vector<std::string>{"key", "cost", "type", "value"}));
  EXPECT_FLOAT_EQ(wire.GetFloat("value"), 0.25f);

  ItemBonusMap boosts;
  boosts.Put(ItemBonus::From({{"key", "bonus_hp"}}));
  boosts.Put(item);
  // Takes the place of the first bonus_hp rather than joining the end, so the order stays
  // bonus_hp, buff_main; the "+" below marks the bought one.
  boosts.Put(ItemBonus::From({{"key", "bonus_hp"}, {"bought", true}}));
  std::vector<std::string> order;
  for (const ItemBonus& kept : boosts) order.push_back(kept.Key + (kept.Bought ? "+" : ""));
  EXPECT_THAT(order, testing::ElementsAre("bonus_hp+", "buff_main")) << "a later entry replaces one of the same key";
}

}  // namespace
}  // namespace vorn
