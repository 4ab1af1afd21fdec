/*
 * These tests play whole campaign battles through the screen and hold the outcome against three
 * records: the client's own state in `UserInfo` and `GameStatic`, the requests that left for the
 * server, and the account kept in the sandbox. A typical test tunes the shared model of a stage,
 * launches it through `BattleScreenPlayer`, plays or gives up, and then reads those records. The
 * tuning has to come before the launch, which is told just the map and the node. The later tests
 * spoil the moment around a battle instead, with a refused report, a reload, a late answer or a
 * launch that fails.
 */
#include <gmock/gmock.h>

#include "app/main_game_controller.h"
#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/server_game_logic_basic.h"
#include "battle/screen/board/game_board_logic.h"
#include "battle/screen/board/piece_controller.h"
#include "battle/screen/game_main_basic.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "core/config/campaign_model.h"
#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/utilities/records.h"
#include "engine/anim/animator.h"
#include "net/http/service_helper.h"
#include "net/realtime/sfs_chat.h"
#include "platform/desktop/desktop_platform.h"
#include "tests/support/battle_player.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

// Gives the preparation that `Game` takes at its construction, so that the account already stands
// on this stage when the client first reads it. The numbers are captured by value because the
// function outlives this call.
std::function<void(Game&)> standingOn(int mapId, int node) {
  return [=](Game& game) {
    game.Sandbox().PatchAccount(
        [=](const JsonMap& account) { account.GetDictionary("campaign_node").Set("map_id", mapId).Set("node", node); });
  };
}

/// Launches a stage whose boss falls to the first blow.
void launchEasyStage(BattleScreenPlayer& player, int mapId, int node) {
  // The model is shared, so what is written here is what the launch below finds. With one hit
  // point for both `Hp` and `MaxHp`, the first blow that lands ends the battle.
  const Shared<CampaignModel> stage = GameUtilities::GetCampaignModel(1, mapId, node);
  stage->Hp = stage->MaxHp = 1;
  stage->Support = {};
  player.LaunchStage(mapId, node);
}

// Plays a won battle from the launch to the home, taking a picture of each sight on the way, then
// checks the reward, the report and the new position on the client and in the account.
TEST(Tour, CampaignBattleIsWonPaidOnceAndLeftForHome) {
  Game game;
  BattleScreenPlayer player(game);
  const int64_t goldBefore = UserInfo::Gold.Value();
  // Whatever the board deals, a harmless boss with these hit points lasts long enough for every sight, and loses.
  const Shared<CampaignModel> stage = GameUtilities::GetCampaignModel(1, 2, 5);
  stage->Hp = stage->MaxHp = 16'000;
  stage->Damage = 20;
  stage->LimitTurn = 99;
  player.LaunchStage(2, 5);
  game.Wait(0.4s);
  game.TourPicture("battle_start");

  // Maps the node that shows a sight to the name of its picture. A sight is erased once its
  // picture is taken, so an empty map after the battle proves that all six were seen.
  std::map<std::string, const char*> sights = {
      {"EffectRivalTurn", "battle_rival_turn"}, {"EffectActive_1", "battle_flights"},
      {"EffectHitTextTypeA", "battle_blow"},    {"EffectSummon", "battle_summon"},
      {"CanvasGuardian", "battle_guardian"},    {"EffectKO", "battle_knock_out"}};
  // Takes at most one picture a call: of several sights shown together, the first by name goes now
  // and the others wait for a later call, if they are still shown then. The short wait lets the
  // effect unfold before the picture.
  const auto pictureNewSight = [&] {
    const auto seen =
        std::find_if(sights.begin(), sights.end(), [&](auto& sight) { return game.IsShown(sight.first); });
    if (seen == sights.end()) return;
    game.Wait(0.25s);
    game.TourPicture(seen->second);
    sights.erase(seen);
  };
  const Ref<GameMainBasic> screen = player.Screen();
  while (player.WaitForMyTurn()) {
    player.ExpectScreenMatchesRules();
    // Turns of both sides are counted, so the player's own are 1, 3, 5 and so on; the third of
    // them is pictured.
    if (screen->CurrentTurn() == 5) game.TourPicture("battle_my_turn");
    player.PlayMove();
    // Watches the move and the rival's reply in steps of four frames, short enough to catch brief
    // effects. It ends when the board takes a move again or the battle is over, and after 600
    // steps, 2400 frames, at the latest, so that a stuck board cannot hang the test.
    for (int i = 0; i < 600 && !screen->GetAllowAction() && !screen->IsEndGame; ++i) {
      game.Frames(4);
      pictureNewSight();
    }
  }
  EXPECT_THAT(sights, testing::IsEmpty());
  player.WaitForResult();
  game.Wait(1s);
  game.TourPicture("battle_victory");

  EXPECT_EQ(game.TextOf("btnOkay"), "Claim");
  // One report of the win and no request for a check of the battle's log: on this map the win is
  // reported directly, unlike the later map in `WinOnALaterMapIsVerifiedBeforeItIsReported`.
  EXPECT_EQ(game.Requests().Count(UrlConstant::WIN_BOSS), 1);
  EXPECT_EQ(game.Requests().Count(ServerCommand::LOG_CHECK_LOGIC), 0);
  const JsonMap report = game.Requests().Last(UrlConstant::WIN_BOSS);
  EXPECT_EQ(report.GetInt("win"), 1);
  EXPECT_EQ(JsonValue::Parse(report.GetString("data")).AsMap().GetString("os"), "Android");
  // Node 5 was won, so the client moves on to node 6.
  EXPECT_EQ(UserInfo::CurrentNode, 6);
  EXPECT_GT(UserInfo::Gold, goldBefore);
  EXPECT_EQ(game.Services().Analytics().EventsNamed("level_win").at(0).Value("level"), "1-2-5");

  // Reports the same stage as won a second time. The account must still stand on node 6
  // afterwards, and the client's stock must still agree with the server's, which a second reward
  // would upset.
  ServiceHelper::Instance().CallWinBoss({}, 5, 2, 1, 1, "{}", 0);
  player.LeaveResult();
  EXPECT_FALSE(GameMainBasic::IS_PLAYING);
  EXPECT_FALSE(PopupController::Instance().CheckIsShowEndGame());
  EXPECT_EQ(game.Sandbox().ReadAccount().GetDictionary("campaign_node").GetInt("node"), 6);
  game.ExpectStockMatchesServer();
}

// A defeat is reported too, with `win` at 0, but moves neither the node nor the stock, and its
// result leads back to the campaign map.
TEST(Tour, CampaignBattleIsLostWithoutRewardOrProgress) {
  Game game;
  BattleScreenPlayer player(game);
  const Shared<CampaignModel> stage = GameUtilities::GetCampaignModel(1, 2, 5);
  // A million hit points outlast the player, and blows twenty times as strong end the battle soon,
  // so the defeat does not hang on what the board deals.
  stage->Hp = stage->MaxHp = 1'000'000;
  stage->Damage *= 20;
  player.LaunchStage(2, 5);
  EXPECT_FALSE(player.PlayToResult());
  game.TourPicture("battle_defeat");

  EXPECT_EQ(game.Requests().Count(UrlConstant::WIN_BOSS), 1);
  EXPECT_EQ(game.Requests().Last(UrlConstant::WIN_BOSS).GetInt("win"), 0);
  EXPECT_TRUE(game.CanTap("btnSummon"));
  player.LeaveResult();
  game.WaitUntil([&] { return game.IsShown("BossCampaignController"); });
  EXPECT_EQ(UserInfo::CurrentNode, 5);
  game.ExpectStockMatchesServer();

  // The result is closed by now, so the back key must find nothing of it to confirm. Leaving the
  // battle once has set the counter to 1, and a second run of the same handler would raise it.
  game.Wait(2s);
  game.Back();
  EXPECT_EQ(GameStatic::CountGameToReleaseRam, 1) << "the back key ran the result's OK again";
}

// "Fight!" and "Your turn" both open a battle, and one on top of the other read as neither.
TEST(CampaignBattle, TheTurnsBannerWaitsForFightToEnd) {
  Game game;
  BattleScreenPlayer player(game);
  player.LaunchStage(2, 5);
  bool sawFight = false;
  bool sawTurn = false;
  // Looks at every frame, since an overlap of one frame would already be a failure, and stops at
  // the turn's banner. The flags outlive the loop so that two banners that were not shown at all
  // cannot pass for two that did not overlap.
  for (int frame = 0; frame < 240 && !sawTurn; ++frame) {
    const bool fight = game.IsShown("EffectReadyGame");
    sawTurn = game.IsShown("EffectTurn");
    sawFight = sawFight || fight;
    ASSERT_FALSE(fight && sawTurn) << "at frame " << frame;
    game.Frames();
  }
  EXPECT_TRUE(sawFight);
  EXPECT_TRUE(sawTurn);
  EXPECT_TRUE(player.Screen()->IsTurn);
}

// Opening the help must stop the clock of the screen and that of the rules together; if one ran
// on, the turn would end behind the help or the two would disagree about whose turn it is.
TEST(CampaignBattle, HelpHoldsBothClocksAndAnIdleTurnRunsOut) {
  Game game;
  BattleScreenPlayer player(game);
  player.LaunchStage(2, 5);
  player.WaitForMyTurn();
  const Ref<GameMainBasic> screen = player.Screen();
  game.Tap(screen->GetButtonHelp());
  // Longer than the 12 seconds that are enough to end the idle turn below, so a clock still
  // running under the help would show here.
  game.Wait(15s);
  EXPECT_TRUE(screen->IsTurn);
  game.Tap("ButtonSkip");
  EXPECT_FALSE(screen->GetButtonHelp()->ActiveSelf());

  game.Wait(12s);
  EXPECT_FALSE(screen->IsTurn);
  EXPECT_EQ(screen->CurrentTurn(), 1);
  ASSERT_TRUE(player.WaitForMyTurn());
  // The rival's turn 2 went by in between, so the player's next turn is 3.
  EXPECT_EQ(screen->CurrentTurn(), 3);
  player.ExpectScreenMatchesRules();

  player.GiveUp();
  player.WaitForResult();
  EXPECT_EQ(game.Requests().Last(UrlConstant::WIN_BOSS).GetInt("win"), 0);
}

// A cast is one move of a turn: the rules hold their clock until the screen has shown it, the turn then goes on to the
// swap, and a turn left idle after a cast runs out as any turn does.
TEST(CampaignBattle, ATurnGoesOnAfterACastAndRunsOutWhenLeftIdle) {
  Game game;
  BattleScreenPlayer player(game);
  const Shared<CampaignModel> stage = GameUtilities::GetCampaignModel(1, 2, 5);
  stage->Hp = stage->MaxHp = 16'000;
  player.LaunchStage(2, 5);
  ASSERT_TRUE(player.WaitForMyTurn());
  const Ref<GameMainBasic> screen = player.Screen();
  // `UserAttack` points at whichever side has the turn. This reference stays with the player's own
  // data, so comparing the two names later tells whether the turn has passed.
  ServerUserData& me = *player.Rules().UserAttack;
  // Full points and no cooldowns make a cast possible on the first turn, whatever the team would
  // otherwise have to wait for.
  me.Ap = me.MaxAp;
  for (ServerPetSkillData& skill : me.ListPetSkill) skill.Cooldown = 0;
  const BattleClock& clock = player.Rules().Context.Clock;
  // Lets part of the turn run off first. A clock that started afresh after the cast would then
  // differ from `left` by about these two seconds, far beyond the tolerance of 0.1.
  game.Wait(2s);
  const float left = clock.RemainingTime();

  ASSERT_NE(player.CastSupportSkill(), 0);
  EXPECT_FALSE(clock.IsCountingDown()) << "the cast holds the rules' clock";
  game.WaitUntil([&] { return clock.IsCountingDown(); }, 30s, "the cast to be shown");
  EXPECT_NEAR(clock.RemainingTime(), left, 0.1f) << "the clock goes on where the cast held it";
  EXPECT_EQ(player.Rules().UserAttack->UserName, me.UserName) << "the cast has not ended the turn";
  EXPECT_TRUE(screen->GetAllowAction()) << "the board takes the turn's swap";
  EXPECT_TRUE(game.IsShown("GameBoard"));

  // Checks both sides of the end of the turn: with 8 seconds left, the turn is still the player's
  // at 7.5 and has passed at 8.5.
  game.Wait(Driver::Duration(left - 0.5));
  EXPECT_EQ(player.Rules().UserAttack->UserName, me.UserName);
  game.Wait(1s);
  EXPECT_NE(player.Rules().UserAttack->UserName, me.UserName) << "the idle turn has run out";
  ASSERT_TRUE(player.WaitForMyTurn());
  player.ExpectScreenMatchesRules();
}

// Leaving a defeat by its button opens the campaign map, as the lost battle above shows, but a
// shortcut such as `btnEquip` has to end at the home.
TEST(CampaignBattle, AShortcutAfterADefeatLeadsHomeInsteadOfToTheMap) {
  Game game;
  BattleScreenPlayer player(game);
  player.LaunchStage(2, 5);
  player.GiveUp();
  player.WaitForResult();
  game.Tap("btnEquip");
  game.WaitUntil([] { return MainGameController::Instance().homeController.Exists(); });
  // The map is looked for once loading has ended, as a map still on its way would not be shown yet
  // and the check would pass too early.
  game.WaitUntil([] { return !LoadingController::Instance().CheckHaveLoading(); });
  EXPECT_FALSE(game.IsShown("BossCampaignController"));
}

// The hint is tried on both sides of its two limits: nothing at 3.8 seconds and two pieces at 4.2,
// for a player of level 29, and nothing even after 5 seconds at level 30.
TEST(CampaignBattle, OnlyBeginnersGetAHintAfterFourSeconds) {
  Game game;
  BattleScreenPlayer player(game);
  // A hinted piece is told by its enabled `Animator`, so the count is 0 without a hint and 2 with
  // the pair to swap.
  const auto hinted = [&] {
    const auto pieces = player.Screen()->gameBoardLogic->GetNode()->GetAllInChildren<PieceController>();
    return std::count_if(pieces.begin(), pieces.end(),
                         [](const Ref<PieceController>& piece) { return piece->GetComponent<Animator>()->Enabled(); });
  };
  UserInfo::Level = 29;
  player.LaunchStage(2, 5);
  game.Wait(3.8s);
  EXPECT_EQ(hinted(), 0);
  game.Wait(0.4s);
  EXPECT_EQ(hinted(), 2);

  // The level changes in the middle of the battle and is tried on the next turn, so it must be
  // read anew for each hint rather than once at the launch.
  UserInfo::Level = 30;
  player.PlayMove();
  ASSERT_TRUE(player.WaitForMyTurn());
  game.Wait(5s);
  EXPECT_EQ(hinted(), 0);
}

// Speaks to the server without a battle, by sending the reports that a client could send, and
// checks what the account makes of them.
TEST(CampaignBattle, ServerRefusesAStageAheadAndChargesAQuickPassOfTheSavedTeam) {
  Game game;
  // Sends one report and waits for its answer, which converts to false until the callback fills
  // it. The wait also keeps the local alive for the callback that writes to it by reference.
  const auto report = [&](int node, int power, bool isQuick) {
    JsonMap answer;
    ServiceHelper::Instance().CallWinBoss([&](const std::string& text) { answer = JsonValue::Parse(text).AsMap(); },
                                          node, 2, 1, 1, "{}", power, isQuick);
    game.WaitUntil([&] { return static_cast<bool>(answer); });
    return answer;
  };
  const auto saveTeam = [&](const JsonMap& team) {
    game.Sandbox().PatchAccount(
        [&](const JsonMap& account) { account.GetDictionary("setting").GetDictionary("line_up").Set("1", team); });
  };
  // The team is kept to be put back later, and the tickets are counted before the first report, so
  // the last check also proves that the refused reports cost none.
  const JsonMap saved =
      game.Sandbox().ReadAccount().GetDictionary("setting").GetDictionary("line_up").GetDictionary("1");
  const int64_t tickets = game.Sandbox().Count("battle_ticket");
  // The account stands on node 5, so a win on node 6 is refused with code 0.
  EXPECT_EQ(report(6, 0, false).GetInt("code"), 0);
  // The power that the report claims is not read: the saved team's decides.
  saveTeam(JsonMap{{"main", 1001}});
  EXPECT_EQ(report(5, 1'000'000, true).GetInt("code"), 0);
  saveTeam(saved);
  // With the saved team back, a claimed power of 1 passes where a claimed million was refused. The
  // pass moves the node from 5 to 6 and costs one ticket.
  const JsonMap passed = report(5, 1, true).GetDictionary("data");
  EXPECT_EQ(passed.GetInt("node"), 6);
  EXPECT_EQ(passed.GetInt("battle_ticket"), tickets - 1);
}

// After node 10 of map 2, `NewMapUnlock` holds 3 while the player's position stays at map 2, node
// 10. `PassLastNode` stays false, since it is for the end of map 3, as the next test shows.
TEST(CampaignBattle, LastStageOfAMapOnlyNotesTheNextMap) {
  Game game(Account::Veteran, standingOn(2, 10));
  BattleScreenPlayer player(game);
  launchEasyStage(player, 2, 10);
  ASSERT_TRUE(player.PlayToResult());
  EXPECT_EQ(std::tuple(GameStatic::NewMapUnlock, UserInfo::CurrentMapId, UserInfo::CurrentNode), std::tuple(3, 2, 10));
  EXPECT_FALSE(UserInfo::PassLastNode);
}

// Wins the same last stage twice, first with the report refused and then with it accepted. Nothing
// clears the refusal in between, so the test counts on the first report using it up.
TEST(CampaignBattle, LastStageCountsOnlyWhenTheServerAcceptsIt) {
  Game game(Account::Veteran, standingOn(3, 10));
  BattleScreenPlayer player(game);
  game.Network().Refuse(UrlConstant::WIN_BOSS);
  launchEasyStage(player, 3, 10);
  while (player.WaitForMyTurn()) player.PlayMove();
  // The alert about the refused report comes before the result and has to be confirmed first,
  // which is why this battle is played by hand and not with `PlayToResult`.
  game.WaitUntil([&] { return game.AlertText() == Localised("wrong_data"); });
  EXPECT_FALSE(UserInfo::PassLastNode);
  game.ConfirmAlert();
  player.WaitForResult();
  player.LeaveResult();

  launchEasyStage(player, 3, 10);
  ASSERT_TRUE(player.PlayToResult());
  EXPECT_TRUE(UserInfo::PassLastNode);
  EXPECT_TRUE(game.Sandbox().ReadAccount().GetDictionary("campaign_node").GetBool("is_last"));
}

// On a later map the battle's log goes to the server first, and the win is reported only after the
// answer to it.
TEST(CampaignBattle, WinOnALaterMapIsVerifiedBeforeItIsReported) {
  Game game;
  BattleScreenPlayer player(game);
  // The model of map 1 is made to stand for map 6, so that `launchEasyStage` finds a stage there.
  GameUtilities::GetCampaignModel(1, 1, 1)->MapId = 6;
  game.Network().Delay(ServerCommand::LOG_CHECK_LOGIC, 2);
  // The answer is written by hand, and the client must take its new position from it: difficulty
  // 2, map 1, node 1.
  game.Network().Replace(UrlConstant::WIN_BOSS,
                         JsonMap{{"map_diff", 2}, {"map_id", 1}, {"node", 1}, {"gift", JsonMap{{"exp", 20000}}}});
  launchEasyStage(player, 6, 1);
  ASSERT_TRUE(player.PlayToResult());
  const double verified = game.Requests().All(ServerCommand::LOG_CHECK_LOGIC).at(0).time;
  // The check is answered two seconds late, so a report sent at least two seconds after the check
  // was sent must have waited for the answer.
  EXPECT_GE(game.Requests().All(UrlConstant::WIN_BOSS).at(0).time, verified + 2);
  EXPECT_EQ(std::tuple(UserInfo::CurrentMapDiff, UserInfo::CurrentMapId, UserInfo::CurrentNode), std::tuple(2, 1, 1));
}

// Plays six battles in one game, each under a step of the tutorial, and checks the step that
// follows and whether it was saved.
TEST(CampaignBattle, TutorialStagesMoveTheStep) {
  Game game;
  BattleScreenPlayer player(game);
  // In these cases a win saves the new step once and a defeat moves it on the client alone. Step
  // 1700, for instance, becomes 1800 with one save when won, and 1600 with none when lost.
  const struct {
    int during;
    bool wins;
    int after;
    int saves;
  } kCases[] = {{1502, false, 1400, 0}, {1502, true, 1600, 1},  {1700, false, 1600, 0},
                {1700, true, 1800, 1},  {4400, false, 4600, 0}, {4600, true, -1, 1}};
  for (const auto& battle : kCases) {
    // The battle is launched outside the tutorial, and the step is set once the player's turn has
    // come, so it bears on the end of the battle and not on its start.
    TutorialState::STEP_TUTORIAL = -1;
    game.Requests().Clear();
    launchEasyStage(player, 1, 1);
    player.WaitForMyTurn();
    TutorialState::STEP_TUTORIAL = battle.during;
    if (!battle.wins) player.GiveUp();
    EXPECT_EQ(player.PlayToResult(), battle.wins);
    EXPECT_EQ(TutorialState::STEP_TUTORIAL, battle.after) << battle.during;
    EXPECT_EQ(game.Requests().Count(UrlConstant::UPDATE_STEP_TUTORIAL), battle.saves) << battle.during;
    // Takes away the result and the battle by hand, since the next case launches over whatever
    // this one leaves.
    PopupController::Instance().HideResultEndGame();
    player.Screen()->GetNode()->Destroy();
  }
}

// The battle is won but its report has not gone out when the game reloads. The win belongs to the
// session that is being dropped, so neither a report nor an alert may follow.
TEST(CampaignBattle, AWinThatEndsAfterAReloadReportsNothing) {
  Game game(Account::Veteran);
  BattleScreenPlayer player(game);
  launchEasyStage(player, 1, 1);
  while (player.WaitForMyTurn()) player.PlayMove();
  ASSERT_EQ(game.Requests().Count(UrlConstant::WIN_BOSS), 0) << "the win was reported before the reload";
  // The battle is still on screen when the boss's gold lands, as the reload waits for the player's data.
  game.Network().Delay(UrlConstant::INIT_DATA_VER_2, 10);
  MainGameController::Instance().ReloadGame();
  // Outlasts the reload's delay of 10 seconds, so a late report would have had its time to go out.
  game.Wait(12s);
  EXPECT_EQ(game.Requests().Count(UrlConstant::WIN_BOSS), 0);
  EXPECT_EQ(game.AlertText(), "");
}

// Here the reload begins before the battle has ended, and the end comes while the old screen still
// stands. Its result must not open over the new home or take its taps.
TEST(CampaignBattle, ABattleThatEndsAfterAReloadLeavesNoResultOverTheHome) {
  Game game(Account::Veteran);
  BattleScreenPlayer player(game);
  launchEasyStage(player, 1, 1);
  ASSERT_TRUE(player.WaitForMyTurn());
  player.PlayMove();
  ASSERT_FALSE(player.Screen()->IsEndGame) << "the battle ended before the reload";
  // The winning blow lands while the reload waits for the player's data, with the battle still on screen.
  game.Network().Delay(UrlConstant::INIT_DATA_VER_2, 3);
  MainGameController::Instance().ReloadGame();
  const Ref<GameMainBasic> screen = player.Screen();
  // The reference turns false when the screen is destroyed, so the wait ends either way, and the
  // check after it tells a blow that landed in time from a home that came back first.
  game.WaitUntil([&] { return !screen || screen->IsEndGame; }, 3s, "the winning blow");
  ASSERT_TRUE(screen) << "the home came back before the blow landed";
  game.RunToHome();
  game.Wait(5s);
  EXPECT_FALSE(game.IsShown("EndGameResult"));
  EXPECT_TRUE(game.CanTap("Inbox"));
  EXPECT_EQ(game.Requests().Count(UrlConstant::WIN_BOSS), 0);
}

// A town screen whose bundle is still on its way when a battle launches would open over the battle and take its taps.
TEST(CampaignBattle, AScreenAskedForJustBeforeTheLaunchStaysClosedOverTheBattle) {
  Game game(Account::Veteran);
  BattleScreenPlayer player(game);
  // The help is asked for and must not be open yet: had it opened at once, the launch would have
  // no pending screen to hold back.
  MainGameController::Instance().ShowHelp("campaign");
  ASSERT_FALSE(game.IsShown("HelpController")) << "the help opened before the launch";
  launchEasyStage(player, 1, 1);
  game.Wait(2s);
  EXPECT_FALSE(game.IsShown("HelpController"));
  EXPECT_FALSE(LoadingController::Instance().CheckHaveLoading());
  EXPECT_TRUE(player.WaitForMyTurn());
}

// What a request's answer opens belongs to the town that asked: a battle launched meanwhile keeps it closed, whether
// the screen has still to be made or stands made and hidden, and whether the answer comes to an HTTP command's
// callback, or to a realtime request's callback or its connection's listeners.
enum class AnsweredBy { HttpCallback, RealtimeCallback, RealtimeListener };

// One case: whether the help screen was made and hidden beforehand, and which way the answer comes
// back.
struct LateAnswer {
  bool madeBefore;
  AnsweredBy by;
};

// The names stand in the order of the enum, whose value is the index. A screen made before and a
// realtime callback give "MadeBeforeRealtimeCallback"; the names of the cases must differ for the
// suite to accept them.
std::string nameOf(const LateAnswer& late) {
  constexpr const char* kBy[] = {"Http", "RealtimeCallback", "RealtimeListener"};
  return std::string(late.madeBefore ? "MadeBefore" : "ToBeMade") + kBy[static_cast<int>(late.by)];
}

class ScreenAnsweredAfterTheLaunch : public testing::TestWithParam<LateAnswer> {};

TEST_P(ScreenAnsweredAfterTheLaunch, StaysClosedOverTheBattle) {
  Game game(Account::Veteran);
  BattleScreenPlayer player(game);
  MainGameController& router = MainGameController::Instance();
  // Opens the help and hides it again. The check on `helpController` makes sure that hiding kept
  // the screen, as otherwise this case would be the same as one still to be made.
  if (GetParam().madeBefore) {
    router.ShowHelp("campaign");
    game.WaitFor("HelpController");
    router.HideHelp();
    ASSERT_TRUE(router.helpController);
  }
  // Records that the answer came, apart from whether the help opened. Without it, an answer that
  // never arrived would look like a screen rightly kept closed.
  bool answered = false;
  const auto showHelp = [&] {
    answered = true;
    MainGameController::Instance().ShowHelp("campaign");
  };
  // Each way sends its request before the launch and has the answer delayed by two seconds, so
  // that it lands when the battle has been launched.
  switch (GetParam().by) {
    case AnsweredBy::HttpCallback:
      game.Network().Delay(UrlConstant::TOKEN, 2);
      ServiceHelper::Instance().GetToken([&](const std::string&) { showHelp(); });
      break;
    case AnsweredBy::RealtimeCallback:
      ASSERT_TRUE(SFSChat::API && SFSChat::API->IsConnectSuccess);
      game.Network().Delay(ServerCommand::LOG_CHECK_LOGIC, 2);
      SFSChat::API->HandleClientRequest(ServerCommand::LOG_CHECK_LOGIC, RealtimeObject::New(),
                                        [&](const RealtimeObject&) { showHelp(); });
      break;
    case AnsweredBy::RealtimeListener:
      ASSERT_TRUE(SFSChat::API && SFSChat::API->IsConnectSuccess);
      game.Network().Delay(ServerCommand::LOG_CHECK_LOGIC, 2);
      // The listener is added before the request goes out and picks its own command by name; the
      // request itself carries no callback, so the answer can reach `showHelp` this way alone.
      SFSChat::API->AddListenerResponse([&](const std::string& cmd, const RealtimeObject&) {
        if (cmd == ServerCommand::LOG_CHECK_LOGIC) showHelp();
      });
      SFSChat::API->HandleClientRequest(ServerCommand::LOG_CHECK_LOGIC, RealtimeObject::New());
      break;
  }
  launchEasyStage(player, 1, 1);
  game.WaitUntil([&] { return answered; }, 5s, "the answer");
  game.Wait(1s);
  EXPECT_FALSE(game.IsShown("HelpController"));
  EXPECT_TRUE(player.WaitForMyTurn());
}

INSTANTIATE_TEST_SUITE_P(
    CampaignBattle, ScreenAnsweredAfterTheLaunch,
    testing::Values(LateAnswer{false, AnsweredBy::HttpCallback}, LateAnswer{true, AnsweredBy::HttpCallback},
                    LateAnswer{false, AnsweredBy::RealtimeCallback}, LateAnswer{true, AnsweredBy::RealtimeCallback},
                    LateAnswer{false, AnsweredBy::RealtimeListener}, LateAnswer{true, AnsweredBy::RealtimeListener}),
    [](const testing::TestParamInfo<LateAnswer>& late) { return nameOf(late.param); });

// The launch goes straight to the router, as there is no battle to wait for, and must end with the
// loading gone and an alert that can be confirmed.
TEST(CampaignBattle, FailedPreparationEndsInTheConnectionAlert) {
  Game game;
  UserInfo::PetId = 999;
  MainGameController::Instance().OnHandlePlayCampaign(GameUtilities::GetCampaignModel(1, 2, 5));
  game.WaitUntil([&] { return !game.AlertText().empty(); });
  EXPECT_FALSE(LoadingController::Instance().CheckHaveLoading());
  EXPECT_FALSE(BattleScreenPlayer(game).BoardInView()) << "nothing of the battle under the alert";
  EXPECT_TRUE(game.CanTap("btnConfirm"));
}

// Fails one step later than the test above, at the start of the battle itself, and so logs an
// error, which has to be announced before the launch. The player must end up at the same alert.
TEST(CampaignBattle, FailedStartEndsInTheConnectionAlert) {
  Game game;
  game.ExpectLoggedError("The battle cannot start");
  UserInfo::PetId = 5005;
  UserInfo::CurrentMapIdSelect = 99;
  MainGameController::Instance().OnHandlePlayCampaign(GameUtilities::GetCampaignModel(1, 2, 5));
  game.WaitUntil([&] { return !game.AlertText().empty(); });
  EXPECT_FALSE(LoadingController::Instance().CheckHaveLoading());
  EXPECT_FALSE(BattleScreenPlayer(game).BoardInView()) << "nothing of the battle under the alert";
  EXPECT_TRUE(game.CanTap("btnConfirm"));
}

}  // namespace
}  // namespace vorn
