// The world boss's lobby against the sandbox, and its battle on the shared boss.

#include <gmock/gmock.h>

#include "app/main_game_controller.h"
#include "battle/screen/fight_wait.h"
#include "boot/loading_controller.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "engine/assets/scenes.h"
#include "engine/scene/clock.h"
#include "modes/pve/world_boss_controller.h"
#include "net/http/service_helper.h"
#include "tests/support/battle_player.h"
#include "tests/support/held_fight.h"
#include "tests/support/network/period_records.h"
#include "tests/support/second_client.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

constexpr int64_t kFirstBossHp = 300'000;

MainGameController& router() { return MainGameController::Instance(); }

bool lobbyShown() {
  const ScreenRef<WorldBossController>& lobby = router().worldBossController;
  return lobby.IsOpen() && lobby->GetNode()->Find("Controller")->ActiveSelf();
}

/// As the town's world-boss gate does: the mystery land that holds it is not open in this build.
void openLobby(Game& game) {
  router().GetInfoWorldBoss(Bind(&router(), &MainGameController::ShowWorldBoss));
  game.WaitUntil(lobbyShown, 8s, "the world boss");
  game.Settle();
}

TEST(Tour, WorldBossLobby) {
  Game game;
  openLobby(game);
  game.TourPicture("world_boss");
  EXPECT_EQ(game.TextOf("txtRank"), Localised("rank") + ": ???");
  EXPECT_EQ(game.TextOf("txtHp"), "100%");
  game.Tap("btnReward");
  game.TourPicture("world_boss_rewards");
  game.Tap("btnCloseReward");
  EXPECT_FALSE(game.IsShown("canvasReward"));
  game.Back();
  EXPECT_FALSE(router().worldBossController.IsOpen()) << "the closed panel left nothing on the back stack";
}

TEST(Tour, WorldBossBetweenWeeks) {
  Game game;
  game.Network().Edit(UrlConstant::GET_INFO_WORLD_BOSS, [](const JsonMap& answer) {
    const JsonMap time = answer.GetDictionary("data").GetDictionary("time");
    time.Set("current_week",
             JsonMap{{"start", GameStatic::SERVER_TIME + 3600}, {"end", GameStatic::SERVER_TIME + 7200}});
  });
  openLobby(game);
  game.TourPicture("world_boss_next_week");
  EXPECT_TRUE(game.IsShown("transformNextWeek"));
  EXPECT_FALSE(game.IsShown("btnStart"));
  EXPECT_EQ(game.TextOf("txtTime"), "01:00:00");
}

const SecondClient::Step kOpenLobby{"open_world_boss", [](Game& game) {
                                      openLobby(game);
                                      return game.TextOf("txtHp");
                                    }};

/// Two strikes at the boss, and then the exit: the boss keeps what it lost.
void strikeAndLeave(Game& game) {
  BattleScreenPlayer player(game);
  game.Tap("btnStart");
  game.WaitFor("btnOkay", 8s);
  game.Tap("btnOkay");
  player.WaitForBattle();
  for (int move = 0; move < 2 && player.WaitForMyTurn(); ++move) player.PlayMove();
  game.TourPicture("world_boss_battle");
  ASSERT_TRUE(player.WaitForMyTurn());
  player.GiveUp();
  player.WaitForResult();
  game.Settle();
  EXPECT_EQ(player.RewardsClearOfShortcuts(), 0) << "a fight that does not beat the boss pays nothing of its own";
  player.LeaveResult();
  game.WaitUntil(lobbyShown, 30s, "the lobby again");
  game.Settle();
}

TEST(WorldBoss, AFightMovesTheRankAndASecondPlayerSeesTheBossLower) {
  Game game;
  SecondClient other(game);
  EXPECT_EQ(other.Run("open_world_boss"), "100%");
  openLobby(game);
  const int tickets = UserInfo::BattleTicket.Value();
  strikeAndLeave(game);
  EXPECT_EQ(game.Requests().Count(UrlConstant::UPDATE_START_GAME_WORLD_BOSS), 1);
  ASSERT_EQ(game.Requests().Count(UrlConstant::END_WORLD_BOSS), 1);
  const int64_t damage = game.Requests().Last(UrlConstant::END_WORLD_BOSS).GetLong("damage").Value();
  ASSERT_GT(damage, 0);
  EXPECT_EQ(game.TextOf("txtRank"), Localised("rank") + ": 9") << "below the eight stand-ins of the ranking";
  EXPECT_EQ(game.TextOf("txtDamage"), WorldBossController::ConvertStringDamage(damage));
  EXPECT_EQ(game.TextOf("txtHp"), std::to_string(static_cast<int>((kFirstBossHp - damage) * 100 / kFirstBossHp)) + "%");
  EXPECT_EQ(UserInfo::BattleTicket, tickets) << "the day's first entry is free";
  game.ExpectStockMatchesServer();

  other.Back();
  other.WaitFor("MysteryLand/Button");
  EXPECT_EQ(other.Run("open_world_boss"), game.TextOf("txtHp"));
  EXPECT_EQ(other.TextOf("txtRank"), Localised("rank") + ": ???") << "the other has not fought";
  router().ReloadGame();
  game.RunToHome();
  game.ExpectStockMatchesServer();
}

TEST(WorldBoss, DamageIsShortenedToThousandsAndMillions) {
  const std::pair<int64_t, const char*> cases[] = {{100'000, "100000"},
                                                   {100'001, "100K"},
                                                   {1'000'000'000, "1000000K"},
                                                   {1'000'000'001, "1000M"},
                                                   {9'000'000'000'000, "9000000M"}};
  for (const auto& [damage, text] : cases) EXPECT_EQ(WorldBossController::ConvertStringDamage(damage), text) << damage;
}

/// The player's entries of the day, as the sandbox counts them.
void useEntries(Game& game, int used) {
  game.Sandbox().PatchAccount([used](const JsonMap& account) {
    SetPeriodRecord(account, "world_boss_entries", JsonMap{{"used", used}});
  });
}

void askForFight(Game& game) {
  game.Tap("btnStart");
  game.WaitFor("btnOkay", 8s);
  game.Tap("btnOkay");
}

TEST(WorldBoss, AFightThatIsRefusedOrNeverComesLetsTheLobbyGo) {
  Game game;
  openLobby(game);
  useEntries(game, 5);
  askForFight(game);
  game.Settle();
  EXPECT_EQ(game.AlertText(), Localised("connection_error")) << "the sandbox refused: no entries are left";
  EXPECT_FALSE(LoadingController::Instance().CheckHaveLoading());
  game.ConfirmAlert();
  EXPECT_TRUE(game.IsShown("btnOkay")) << "the team stays chosen for another try";

  useEntries(game, 0);
  game.Network().Drop(ServerCommand::CLIENT_LOAD_ASSET);
  game.Tap("btnOkay");
  game.Wait(10s);
  EXPECT_TRUE(game.AlertText().empty()) << "a slow server is given time";
  game.Wait(6s);
  EXPECT_EQ(game.AlertText(), Localised("connection_error"));
  EXPECT_FALSE(LoadingController::Instance().CheckHaveLoading());
}

// The player was told that the fight failed: its battle, which the sandbox opened all the same, is left rather than
// launched, whether it comes late or never, so that the sandbox voids it, takes nothing for it and lets the player
// fight again at once.
void expectAGivenUpFightToHoldNothing(bool comesLate) {
  Game game;
  openLobby(game);
  useEntries(game, 1);
  const int tickets = UserInfo::BattleTicket.Value();
  if (comesLate) {
    game.Network().Delay(ServerCommand::CLIENT_LOAD_ASSET, FightWait::kPatience + 5);
  } else {
    game.Network().Drop(ServerCommand::CLIENT_LOAD_ASSET);
  }
  askForFight(game);
  game.Wait(FightWait::kPatience * 1s + 1s);
  EXPECT_EQ(game.AlertText(), Localised("connection_error"));
  game.ConfirmAlert();
  game.Wait(5s);
  EXPECT_TRUE(game.AlertText().empty()) << "the player is told once";
  EXPECT_FALSE(LoadingController::Instance().CheckBattleLoading());
  EXPECT_EQ(game.Requests().Count(UrlConstant::UPDATE_START_GAME_WORLD_BOSS), 0);
  EXPECT_EQ(UserInfo::BattleTicket, tickets);
  game.ExpectStockMatchesServer();

  BattleScreenPlayer player(game);
  game.Tap("btnOkay");
  player.WaitForBattle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::UPDATE_START_GAME_WORLD_BOSS), 1);
}

TEST(WorldBoss, AFightWhoseBattleComesAfterItWasGivenUpNeverLaunches) { expectAGivenUpFightToHoldNothing(true); }
TEST(WorldBoss, AFightWhoseBattleNeverComesHoldsNothingOnceGivenUp) { expectAGivenUpFightToHoldNothing(false); }

// Another request's failure that raises the reload alert while the fight is awaited ends the fight as its own give-up
// would: its battle, which comes under the alert, is left rather than launched, and nothing is charged.
TEST(WorldBoss, AFightAwaitedWhenAnotherRequestFailsIsLeftUnderItsAlert) {
  Game game;
  openLobby(game);
  useEntries(game, 1);
  const int64_t tickets = UserInfo::BattleTicket.Value();
  game.Network().Delay(ServerCommand::CLIENT_LOAD_ASSET, 3);
  askForFight(game);
  game.Network().Fail(UrlConstant::CONFIG_PET, WebError::kTimeout);
  ServiceHelper::Instance().GetConfigPet([](const std::string&) {});
  game.Wait(1s);
  EXPECT_EQ(game.AlertText(), Localised("connection_error"));
  game.Wait(5s);
  EXPECT_FALSE(LoadingController::Instance().CheckBattleLoading());
  EXPECT_EQ(game.Requests().Count(ServerCommand::EXIT_GAME), 1);
  EXPECT_EQ(game.Requests().Count(UrlConstant::UPDATE_START_GAME_WORLD_BOSS), 0);
  EXPECT_EQ(UserInfo::BattleTicket, tickets);
  game.ExpectStockMatchesServer();
}

// Wherever the hold-up catches the fight, the player meets it once: no battle and the tickets back, or the battle.
// A start report that fails slowly, and again on its retry, outlasts the battle's patience: once the battle has given
// itself up, no further retry of the report goes out to pay for it.
TEST(WorldBoss, AStartReportStillRetryingWhenTheBattleGivesUpIsNotSentAgain) {
  Game game;
  openLobby(game);
  useEntries(game, 1);
  const int64_t tickets = UserInfo::BattleTicket.Value();
  LockstepNetwork::Rule& slowFailure = game.Network().Fail(UrlConstant::UPDATE_START_GAME_WORLD_BOSS);
  slowFailure.delay = 20;
  slowFailure.Times(3);
  askForFight(game);
  game.WaitUntil([&] { return !game.AlertText().empty(); }, 60s, "the message");
  const int sent = game.Requests().Count(UrlConstant::UPDATE_START_GAME_WORLD_BOSS);
  game.Wait(45s);
  EXPECT_EQ(game.Requests().Count(UrlConstant::UPDATE_START_GAME_WORLD_BOSS), sent);
  EXPECT_EQ(game.AlertText(), Localised("connection_error"));
  game.ConfirmAlert();
  game.Settle();
  EXPECT_TRUE(game.AlertText().empty());
  EXPECT_EQ(UserInfo::BattleTicket, tickets);
  game.ExpectStockMatchesServer();
}

// A server that stops answering while the lobby's line is cut loses that line and then times out a request: one outage,
// told once.
TEST(WorldBoss, AStoppedServerUnderTheLobbyIsToldOnce) {
  Game game;
  openLobby(game);
  const std::string zone = game.Requests().All("Login").back().zone;
  game.Network().Hold(kFightHoldSeconds);
  ServiceHelper::Instance().GetToken([](const std::string&) {});
  game.Wait(1s);
  game.Network().Cut(zone);
  std::vector<std::string> told;
  for (auto waited = 0ms; waited < 60s; waited += 100ms) {
    game.Wait(100ms);
    const std::string text = game.AlertText();
    if (!text.empty() && (told.empty() || told.back() != text)) told.push_back(text);
    if (text.empty() && !told.empty() && !told.back().empty()) told.emplace_back();
  }
  EXPECT_EQ(told.size(), 1u) << testing::PrintToString(told);
}

class WorldBossHeldUp : public testing::TestWithParam<HeldMoment> {};

TEST_P(WorldBossHeldUp, RightAfterFightTheFightEndsOneWay) {
  Game game;
  openLobby(game);
  useEntries(game, 1);
  ExpectAHeldFightEndsOneWay(
      game, GetParam(), [&] { askForFight(game); }, [] { return UserInfo::BattleTicket.Value(); });
}

INSTANTIATE_TEST_SUITE_P(
    AtTheFightTheBattleOrItsStart, WorldBossHeldUp,
    testing::Values(HeldMoment{ServerCommand::FIGHT_WORLD_BOSS}, HeldMoment{ServerCommand::INIT_GAME},
                    HeldMoment{UrlConstant::UPDATE_START_GAME_WORLD_BOSS},
                    HeldMoment{UrlConstant::UPDATE_START_GAME_WORLD_BOSS, kStartHoldSeconds},
                    HeldMoment{UrlConstant::UPDATE_START_GAME_WORLD_BOSS, kLateStartSeconds, true}));

TEST(WorldBoss, AFightAskedForBeforeTheLoginGoesOutOnceAtTheLogin) {
  Game game;
  game.Network().Delay(LockstepNetwork::kConnect, 10);
  router().GetInfoWorldBoss(Bind(&router(), &MainGameController::ShowWorldBoss));
  game.WaitUntil(lobbyShown, 8s, "the world boss");
  askForFight(game);
  game.Wait(1s);
  EXPECT_EQ(game.Requests().Count(ServerCommand::FIGHT_WORLD_BOSS), 0);
  BattleScreenPlayer player(game);
  player.WaitForBattle();
  EXPECT_EQ(game.Requests().Count(ServerCommand::FIGHT_WORLD_BOSS), 1);
}

TEST(WorldBoss, AFightAskedForBeforeALoginThatNeverComesLetsTheLobbyGo) {
  Game game;
  game.Network().Delay(LockstepNetwork::kConnect, 120);
  router().GetInfoWorldBoss(Bind(&router(), &MainGameController::ShowWorldBoss));
  game.WaitUntil(lobbyShown, 8s, "the world boss");
  askForFight(game);
  game.Wait(16s);
  EXPECT_EQ(game.AlertText(), Localised("connection_error"));
  EXPECT_FALSE(LoadingController::Instance().CheckHaveLoading());
}

TEST(WorldBoss, ALineUpThatOutlivesItsLobbyAsksForNoFight) {
  Game game;
  openLobby(game);
  game.Tap("btnStart");
  game.WaitFor("btnOkay", 8s);
  router().QuitWorldBoss();
  game.Tap("btnOkay");
  game.Wait(20s);
  EXPECT_EQ(game.Requests().Count(ServerCommand::FIGHT_WORLD_BOSS), 0);
  EXPECT_FALSE(LoadingController::Instance().CheckHaveLoading());
  EXPECT_FALSE(game.IsShown("btnOkay"));
}

TEST(WorldBoss, TheBackKeyUnderTheBattlesLoadingViewKeepsTheLobbyItsBattleNeeds) {
  Game game;
  openLobby(game);
  askForFight(game);
  const auto loadingOverTheTown = [] {
    return LoadingController::Instance().CheckBattleLoading() && Scenes::ActiveName() == GameConstants::HOME_SCENE;
  };
  game.WaitUntil(loadingOverTheTown, 8s, "the battle's loading view");
  game.Back();
  BattleScreenPlayer player(game);
  player.WaitForBattle();
  EXPECT_TRUE(router().worldBossController.IsOpen()) << "the battle plays on the lobby's connection";
}

// The battle's first words come after the sandbox's five seconds of waiting for the payment, with the end that it
// gave the battle behind them: nothing was charged and nothing played, so the player is told that the connection
// failed, with neither the loading view nor a defeat under the alert.
TEST(WorldBoss, ABattleThatEndsBeforeItsFirstTurnTellsThatTheConnectionFailed) {
  Game game;
  openLobby(game);
  game.Network().Delay(ServerCommand::INIT_GAME, 8);
  askForFight(game);
  game.Wait(12s);
  EXPECT_FALSE(LoadingController::Instance().CheckBattleLoading());
  EXPECT_EQ(game.AlertText(), Localised("connection_error"));
  EXPECT_FALSE(game.IsShown("EndGameResult/EndGame/Panel/Main/canvasGroupButtons/btnOkay"));
}

// The chat's line is cut under the alert of a battle whose start was refused: the loss stops the game's clock, and its
// own alert gives way to the battle's, whose OK leads back to the lobby. The town loads all the same, its loader comes
// down once the lobby is there, and the game runs again.
TEST(WorldBoss, TheWayBackUnderAnOutageThatStoppedTheGameEndsItsLoad) {
  Game game;
  openLobby(game);
  game.Network().Refuse(UrlConstant::UPDATE_START_GAME_WORLD_BOSS);
  askForFight(game);
  game.WaitUntil([&] { return game.AlertText() == Localised("connection_error"); }, 20s, "the battle's alert");
  game.Network().Cut("chat");
  game.Settle();
  game.ConfirmAlert();
  game.WaitUntil(lobbyShown, 20s, "the lobby again");
  game.Wait(2s);
  EXPECT_FALSE(LoadingController::Instance().CheckHaveLoading());
  EXPECT_EQ(Scenes::ActiveName(), GameConstants::HOME_SCENE);
  EXPECT_EQ(Clock::TimeScale(), 1);
}

TEST(WorldBoss, AtTheWeeksVeryStartTheFightIsOpen) {
  Game game;
  game.Network().Edit(UrlConstant::GET_INFO_WORLD_BOSS, [](const JsonMap& answer) {
    answer.GetDictionary("data")
        .GetDictionary("time")
        .GetDictionary("current_week")
        .Set("start", GameStatic::SERVER_TIME);
  });
  openLobby(game);
  EXPECT_TRUE(game.CanTap("btnStart"));
  EXPECT_FALSE(game.IsShown("transformNextWeek"));
  EXPECT_THAT(game.TextOf("txtTimeLabel"), testing::StartsWith(Localised("time_to_end", "").substr(0, 6)));
}

TEST(WorldBoss, ARefusedReportStillLeadsBackWithoutRewards) {
  Game game;
  openLobby(game);
  const int64_t gold = UserInfo::Gold.Value();
  game.Network().Refuse(UrlConstant::END_WORLD_BOSS);
  strikeAndLeave(game);
  EXPECT_EQ(UserInfo::Gold, gold);
  game.ExpectStockMatchesServer();
}

TEST(WorldBoss, WithTooFewTicketsTheStartSellsThemAndARefusalChangesNothing) {
  Game game(Account::Veteran, [](Game& game) {
    game.Sandbox().PatchAccount([](const JsonMap& account) {
      account.GetDictionary("items").Set("battle_ticket", 2);
      SetPeriodRecord(account, "world_boss_entries", JsonMap{{"used", 1}});
    });
  });
  openLobby(game);
  EXPECT_EQ(game.TextOf("txtCost"), "5") << "the day's free entry has gone";
  const int64_t gems = UserInfo::Gem.Value();
  game.Network().Refuse(UrlConstant::BUY_BATTLE_TICKET);
  game.Tap("btnStart");
  game.Tap("btnConfirm");
  game.Settle();
  EXPECT_EQ(UserInfo::BattleTicket, 2);
  EXPECT_EQ(UserInfo::Gem, gems);
  EXPECT_FALSE(game.IsShown("btnConfirm")) << "the purchase closes on its confirm, whatever the answer";
  game.Tap("btnStart");
  game.Tap("btnConfirm");
  game.Settle();
  EXPECT_GT(UserInfo::BattleTicket, 2);
  EXPECT_LT(UserInfo::Gem, gems);
  game.ExpectStockMatchesServer();
}

TEST(WorldBoss, ASlotThatOpensDuringABattleWaitsForTheLobbyToShowAgain) {
  Game game;
  game.Network().Edit(UrlConstant::GET_INFO_WORLD_BOSS, [](const JsonMap& answer) {
    answer.GetDictionary("data").GetDictionary("time").GetDictionary("time_2").Set("start",
                                                                                   GameStatic::SERVER_TIME + 20);
  });
  openLobby(game);
  askForFight(game);
  BattleScreenPlayer player(game);
  player.WaitForBattle();
  const int asked = game.Requests().Count(UrlConstant::GET_INFO_WORLD_BOSS);
  game.Wait(30s);
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_INFO_WORLD_BOSS), asked);
  EXPECT_FALSE(lobbyShown()) << "the lobby stays behind the battle";
  ASSERT_TRUE(player.WaitForMyTurn());
  player.GiveUp();
  player.WaitForResult();
  game.Settle();
  EXPECT_EQ(player.RewardsClearOfShortcuts(), 0) << "a fight that does not beat the boss pays nothing of its own";
  player.LeaveResult();
  game.WaitUntil(lobbyShown, 30s, "the lobby again");
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_INFO_WORLD_BOSS), asked + 1);
}

}  // namespace
}  // namespace vorn
