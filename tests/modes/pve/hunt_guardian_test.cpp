/*
 * Plays the guardian hunt from the town's button to the battle and back, and holds what the
 * screens show against what the sandbox server keeps. Account changes and answer edits have to be
 * in place before the hunt opens, because opening it fetches the data they alter. The static flag
 * NEED_NEW_DATA links battle and lobby: it stands raised after a fight and is down again once the
 * lobby has fetched. The last test needs no game and puts numbers straight through the chest's
 * level arithmetic.
 */
#include <gmock/gmock.h>

#include <climits>

#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "core/player/user_info.h"
#include "modes/pve/hunt_guardian/hunt_guardian_controller.h"
#include "tests/support/battle_player.h"
#include "tests/support/lobby_preparations.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

/// Teams that beat each guardian, of the veteran's own pets; and guardians that fall to the first blow.
void prepare(Game& game) { game.Sandbox().PatchAccount(SetTeamForEveryLine); }

JsonMap huntOnServer(Game& game) {
  return game.Sandbox().ReadAccount().GetDictionary("features").GetDictionary("hunt_guardian");
}

/// The fire guardian, wounded almost to nothing on the server.
void woundFireGuardian(Game& game) {
  // Guardian 1 is the one behind Boss_f, as the report's guardian_id confirms later. The wound is
  // made on the server, so it must come before the hunt is opened.
  game.Sandbox().PatchAccount([](const JsonMap& account) {
    account.GetDictionary("features")
        .GetDictionary("hunt_guardian")
        .GetDictionary("guardians")
        .GetDictionary("1")
        .Set("hp", 1);
  });
}

// The tap needs the town on screen, so a test already in the hunt goes back and waits for
// Tree/Button before calling this again.
void openHunt(Game& game) {
  game.Tap("Tree/Button");
  game.WaitUntil([] { return MainGameController::Instance().huntGuardianController.IsOpen(); }, 8s, "the hunt");
  game.Settle();
}

TEST(Tour, HuntGuardianBeatenToItsNextLevel) {
  Game game(Account::Veteran, prepare);
  woundFireGuardian(game);
  openHunt(game);
  game.TourPicture("hunt_guardian");
  // Taken before the fight, so that its price can be checked as a difference, whatever stock the
  // account starts with.
  const int tickets = UserInfo::BattleTicket.Value();

  BattleScreenPlayer player(game);
  game.Tap("Boss_f");
  game.WaitFor("btnOkay", 8s);
  game.Tap("btnOkay");
  player.WaitForBattle();
  ASSERT_TRUE(player.PlayToResult());
  EXPECT_EQ(UserInfo::BattleTicket, tickets - 5) << "the start answer gives the tickets";
  EXPECT_EQ(game.Requests().Count("LogCheckLogic"), 1);
  const JsonMap report = game.Requests().Last(UrlConstant::END_HUNT_GUARDIAN);
  EXPECT_EQ(report.GetInt("guardian_id"), 1);
  // The log travels as a string of JSON inside the report, so it has to be parsed a second time
  // before its keys can be looked up.
  const JsonMap sentLog = JsonValue::Parse(report.GetString("data")).AsMap();
  for (const char* key : {"level", "guardianId", "delta_time_check"}) EXPECT_TRUE(sentLog.ContainsKey(key)) << key;
  // Still raised here, while the result is showing; the lobby's return must fetch and lower it, or
  // it would show the guardian's old level.
  EXPECT_TRUE(HuntGuardianController::NEED_NEW_DATA);
  player.LeaveResult();
  game.WaitUntil([] { return MainGameController::Instance().huntGuardianController.IsOpen(); }, 10s, "the hunt again");
  game.Settle();
  EXPECT_FALSE(HuntGuardianController::NEED_NEW_DATA);
  EXPECT_EQ(huntOnServer(game).GetDictionary("guardians").GetDictionary("1").GetInt("level"), 2);
  EXPECT_EQ(game.TextOf("Boss_f/txtLevel"), "Level 2");
  EXPECT_EQ(huntOnServer(game).GetInt("exp"), 20);
  game.ExpectStockMatchesServer();
}

TEST(Tour, HuntGuardianChestOpensOnceAfterTheReset) {
  Game game(Account::Veteran, [](Game& game) {
    prepare(game);
    game.Sandbox().PatchAccount([](const JsonMap& account) {
      // Replaces the whole hunt record, not just two of its fields. The 350 experience of week 1
      // pays out as chest level 3, and the new week then starts from nothing, as the reward panel
      // shows further down.
      account.GetDictionary("features").Set("hunt_guardian", JsonMap{{"week", 1}, {"exp", 350}});
    });
  });
  openHunt(game);
  EXPECT_TRUE(game.IsShown("gameObjectGiftReset"));
  EXPECT_FALSE(game.IsShown("btnCloseGiftReset")) << "the close waits for the last gift";
  game.Wait(3s);
  game.TourPicture("hunt_guardian_chest");
  EXPECT_TRUE(game.IsShown("btnCloseGiftReset"));
  EXPECT_EQ(game.FindAll("transGiftContainer").size(), 3u) << "the gifts of chest level 3";
  game.ExpectStockMatchesServer();
  game.Tap("btnCloseGiftReset");
  EXPECT_FALSE(game.IsShown("gameObjectGiftReset"));

  game.Tap("btnGiftReward");
  game.Wait(0.5s);
  game.TourPicture("hunt_guardian_rewards");
  EXPECT_EQ(game.FindAll("gameObjectGiftReward/txtLevelChest").size(), 1u) << "with no experience only the first level";
  EXPECT_EQ(game.TextOf("txtHeading"), "Filling now") << "the first level is not completed yet";
  EXPECT_FALSE(game.IsShown("txtPiece")) << "the first level has no random pieces to introduce";
  // The first step back closes the reward panel and the second closes the hunt, so that the next
  // opening starts from the town.
  game.Back();
  game.Back();
  game.WaitFor("Tree/Button", 8s);
  openHunt(game);
  EXPECT_FALSE(game.IsShown("gameObjectGiftReset")) << "the chest is sent once";
}

TEST(HuntGuardian, TheRewardPanelShowsTheCompletedLevelBesideTheOneBeingFilled) {
  Game game(Account::Veteran, prepare);
  openHunt(game);
  game.Back();
  game.WaitFor("Tree/Button", 8s);
  // Set between two visits, so the second must show the server's present value. 250 completes
  // level 2 and leaves level 3 partly filled, hence the two headings below, the completed one
  // first.
  game.Sandbox().PatchAccount(
      [](const JsonMap& account) { account.GetDictionary("features").GetDictionary("hunt_guardian").Set("exp", 250); });
  openHunt(game);
  game.Tap("btnGiftReward");
  game.Wait(0.5s);
  std::vector<std::string> headings, levels;
  for (const Ref<Node>& node : game.FindAll("txtHeading")) headings.push_back(game.TextOf(node));
  for (const Ref<Node>& node : game.FindAll("gameObjectGiftReward/txtLevelChest")) levels.push_back(game.TextOf(node));
  EXPECT_THAT(headings, testing::ElementsAre("Completed", "Filling now"));
  EXPECT_THAT(levels, testing::ElementsAre("Chest level 2", "Chest level 3"));
  ASSERT_EQ(game.FindAll("txtPiece").size(), 1u) << "only the third level has random pieces";
}

TEST(HuntGuardian, RandomPieceCountsTooLargeToAddUpShowTheRewardPanel) {
  Game game(Account::Veteran, prepare);
  game.Network().Edit(UrlConstant::GET_GUARDIAN_INFO, [](const JsonMap& answer) {
    for (const JsonMap& level : answer.GetDictionary("data").GetList("guardian_chest_config").Maps()) {
      for (const char* kind : {"piece_guardian_random_1", "piece_guardian_random_2", "piece_guardian_random_3"}) {
        // Three times INT_MAX is 6442450941, far more than an int holds. Each level gets these
        // counts, so whichever one the panel shows is affected.
        level.GetDictionary("gift").Set(kind, INT_MAX);
      }
    }
  });
  openHunt(game);
  game.Tap("btnGiftReward");
  game.Wait(0.5s);
  EXPECT_FALSE(game.FindAll("txtPiece").empty());
}

TEST(HuntGuardian, StaleDataAreFetchedAgainAndTheLineUpOpensOnTheFreshBoss) {
  Game game(Account::Veteran, prepare);
  openHunt(game);
  // Raises by hand the flag that a fight leaves behind. The request log is cleared next, so that
  // the count of one below belongs to the tap on the boss alone.
  HuntGuardianController::NEED_NEW_DATA = true;
  game.Requests().Clear();
  game.Tap("Boss_w");
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GUARDIAN_INFO), 1);
  EXPECT_FALSE(HuntGuardianController::NEED_NEW_DATA);
  EXPECT_TRUE(game.IsShown("btnOkay"));
  EXPECT_EQ(game.TextOf("txtCostTicket"), "5") << "the tickets of a fight";
}

// From the line-up a pet's detail leads to its awakening, which sends the player back to the detail to raise the pet
// first. Each screen closes back to the one that opened it, so nothing is left standing over the hunt's battle, where
// its shortcuts would lead out of the hunt while the battle runs on.
TEST(HuntGuardian, ScreensOpenedFromTheLineUpCloseBackToItBeforeTheFight) {
  Game game(Account::Veteran, prepare);
  openHunt(game);
  game.Tap("Boss_f");
  game.WaitFor("btnOkay", 8s);
  game.Tap("PetView/btnOpenUpgrade");
  game.Settle();
  game.Tap("Links/btnAwaken");
  game.Settle();
  game.Tap("Footer/btnAwaken");
  game.Settle();
  ASSERT_THAT(game.AlertText(), testing::HasSubstr("level"));
  game.ConfirmAlert();
  game.Settle();
  // The steps back below rely on this stack: line-up, detail, awakening, detail. Each one must
  // uncover exactly the screen beneath it.
  ASSERT_TRUE(game.IsShown("UpgradePetLayout"));

  game.Back();
  game.Settle();
  EXPECT_TRUE(game.IsShown("AwakenPetLayout")) << "the detail closes back to the awakening";
  EXPECT_FALSE(game.IsShown("btnOkay"));
  game.Back();
  game.Settle();
  EXPECT_TRUE(game.IsShown("UpgradePetLayout")) << "the awakening closes back to the detail";
  game.Back();
  game.Settle();
  EXPECT_TRUE(game.IsShown("btnOkay")) << "and the detail to the line-up";

  BattleScreenPlayer player(game);
  game.Tap("btnOkay");
  player.WaitForBattle();
  for (const char* screen : {"AwakenPetLayout", "UpgradePetLayout", "PopupLineUp"}) {
    EXPECT_FALSE(game.IsShown(screen)) << screen << " stands over the battle";
  }
}

TEST(HuntGuardian, ChestLevelsFollowTheExperience) {
  std::vector<JsonMap> levels;
  // Level n is completed at n * 100 experience, so the twelfth and last is completed at 1200.
  for (int level = 1; level <= 12; ++level) levels.push_back({{"level", level}, {"exp_total", level * 100}});
  // An empty config gives 0, which therefore stands for "no such level" in the checks below.
  const auto levelOf = [](const JsonMap& config) { return config ? config.GetInt("level").Value() : 0; };
  EXPECT_EQ(levelOf(HuntGuardianController::CurrentLevelConfig(levels, ClampedLong(0))), 1);
  EXPECT_EQ(levelOf(HuntGuardianController::PreviousLevelConfig(levels, ClampedLong(0))), 0);
  // 1150 is past the 1100 of level 11 and short of the 1200 of level 12: 11 is completed and 12 is
  // being filled.
  EXPECT_EQ(levelOf(HuntGuardianController::CurrentLevelConfig(levels, ClampedLong(1150))), 12);
  EXPECT_EQ(levelOf(HuntGuardianController::PreviousLevelConfig(levels, ClampedLong(1150))), 11);
  EXPECT_EQ(levelOf(HuntGuardianController::CurrentLevelConfig(levels, ClampedLong(5000))), 12)
      << "beyond the last level";
  // Past the end, the last level is already the current one, so no completed level is given beside
  // it.
  EXPECT_EQ(levelOf(HuntGuardianController::PreviousLevelConfig(levels, ClampedLong(5000))), 0);
  // This level runs from 200 - 100 = 100 to 200. An experience of 150 fills 50 of it, and anything
  // outside the range is held to 0 or 100, even INT64_MIN, from which a plain subtraction of 100
  // would overflow.
  const JsonMap second{{"level", 2}, {"exp_total", 200}, {"exp_required", 100}};
  const std::pair<int64_t, int64_t> filled[] = {{150, 50},   {100, 0},         {0, 0},
                                                {5000, 100}, {INT64_MAX, 100}, {INT64_MIN, 0}};
  for (const auto& [experience, progress] : filled) {
    EXPECT_EQ(HuntGuardianController::ChestProgress(second, ClampedLong(experience)), progress) << experience;
  }
  // The art changes after each ten levels, from 10 to 11 for instance, and stays at the fourth
  // from level 31 on, however high the level.
  EXPECT_EQ(HuntGuardianController::ChestArt(10), 1);
  EXPECT_EQ(HuntGuardianController::ChestArt(11), 2);
  EXPECT_EQ(HuntGuardianController::ChestArt(31), 4);
  EXPECT_EQ(HuntGuardianController::ChestArt(80), 4);
}

}  // namespace
}  // namespace vorn
