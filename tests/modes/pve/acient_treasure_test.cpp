/*
 * Plays the treasure mode from its lobby: a branch is chosen on a wheel, floors are fought, and
 * boosts and lives are paid for with battle tickets. The helpers work in order: prepare sets up
 * the account and the bosses before play, openTreasure shows the lobby and so fills UserInfo, and
 * joinSeason reads the open branches from there. Tests then compare the client's UserInfo with the
 * sandbox's season record. Others edit the server's answers to reach missing records, extreme
 * floors and a far-off season end.
 */
#include <gmock/gmock.h>

#include <limits>
#include <map>

#include "app/main_game_controller.h"
#include "boot/loading_controller.h"
#include "core/config/boss_models.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "modes/pve/ancient_treasure/acient_treasure_controller.h"
#include "tests/support/battle_player.h"
#include "tests/support/lobby_preparations.h"
#include "tests/support/network/period_records.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

// Holds the branches' letters in their order on the wheel. A letter's position is both the number
// in its node's name and the count of steps to it: 'e' is at 2, so its node is Branch2.
constexpr const char* kWheel = "fwetld";

/// A team for each element, of the veteran's own pets; and bosses that fall to the first blow.
void prepare(Game& game) {
  game.Sandbox().PatchAccount(SetTeamForEveryLine);
  game.Network().Edit(UrlConstant::CONFIG_ACIENT_TREASURE_VER_2, [](const JsonMap& answer) {
    // Writing through the reference changes the answer itself, so the client receives bosses with
    // 1 hp.
    for (const JsonMap& floor : answer.GetList("data").Maps()) floor.Set("hp", 1);
  });
}

/// As the gate of the mystery land does.
void openTreasure(Game& game) {
  MainGameController::Instance().ShowAcientTreasure();
  game.WaitUntil([] { return MainGameController::Instance().acientTreasureController.IsOpen(); }, 8s, "the lobby");
  game.Settle();
}

/// Chooses the first branch that the season opens, on the wheel.
std::string joinSeason(Game& game) {
  // The list of open branches is filled when the lobby opens, so openTreasure has to run first.
  const std::string branch = UserInfo::CurrentDataInfoAcientTreasure.GetList("allow")[0].ToString();
  game.Tap(fmt::format("Branch{}", std::string_view(kWheel).find(branch)));
  // The wheel needs time to settle on the chosen branch before btnJoin is tapped.
  game.Wait(1s);
  game.Tap("btnJoin");
  game.ConfirmAlert();
  game.Settle();
  return branch;
}

// Reads the lives from the sandbox's season record and not from the client, so it shows what a
// purchase or a join really stored.
int livesOnServer(Game& game) {
  return PeriodRecord(game.Sandbox().ReadAccount(), "acient_season").GetInt("life").Value();
}

// Follows one run from the wheel to a won floor, then reloads the game to see that the results
// were stored.
TEST(Tour, AcientTreasureBranchChosenBoostBoughtAndFloorWon) {
  Game game(Account::Veteran, prepare);
  openTreasure(game);
  game.TourPicture("acient_treasure_wheel");
  const std::string branch = joinSeason(game);
  ASSERT_TRUE(game.IsShown("btnStart"));
  EXPECT_EQ(game.TextOf("txtFloor"), "Floor 1");
  EXPECT_EQ(livesOnServer(game), 3);

  const int tickets = UserInfo::BattleTicket.Value();
  game.Tap("bonus_damage");
  EXPECT_EQ(game.AlertText(), "Raise your team's damage for the next fight?\nIt costs 4 Battle Tickets.");
  game.TourPicture("acient_treasure_boost");
  game.ConfirmAlert();
  game.Settle();
  EXPECT_EQ(UserInfo::BattleTicket, tickets - 4);
  EXPECT_FALSE(game.IsShown("all"));
  game.TourPicture("acient_treasure_info");

  BattleScreenPlayer player(game);
  game.Tap("btnStart");
  game.WaitFor("btnOkay", 8s);
  game.Tap("btnOkay");
  player.WaitForBattle();
  // The bosses' 1 hp from prepare makes the win certain, so a failure here stops the test before
  // it reads a report that would say otherwise.
  ASSERT_TRUE(player.PlayToResult());
  EXPECT_EQ(game.Requests().Count("LogCheckLogic"), 1) << "a won floor's log is checked";
  const JsonMap report = game.Requests().Last(UrlConstant::END_GAME_ACIENT_TREASURE);
  EXPECT_EQ(report.GetString("branch"), branch);
  EXPECT_EQ(report.GetInt("win"), 1);
  player.LeaveResult();
  game.WaitUntil([&] { return game.IsShown("transformInfoPage"); }, 10s, "the branch's page again");
  EXPECT_EQ(game.TextOf("txtFloor"), "Floor 2");
  EXPECT_EQ(AcientTreasureController::DicOrderItem.Find("bonus_damage")->Bought, false) << "boosts last one battle";
  game.ExpectStockMatchesServer();
  // Reloading makes the client load its stock afresh, so the second comparison also covers what it
  // reads back from the server.
  MainGameController::Instance().ReloadGame();
  game.RunToHome();
  game.ExpectStockMatchesServer();
}

// Tries the first closed branch, then joins an open one, runs out of lives and buys one, with the
// first purchase refused.
TEST(AcientTreasure, AClosedBranchCannotBeJoinedAndALifeIsBoughtWithTickets) {
  Game game(Account::Veteran, prepare);
  openTreasure(game);
  const std::vector<std::string> open = UserInfo::CurrentDataInfoAcientTreasure.GetList("allow").ToStrings();
  for (int index = 0; index < 6; ++index) {
    // Open branches are skipped, and the break below ends the search after the first closed one.
    if (std::find(open.begin(), open.end(), std::string(1, kWheel[index])) != open.end()) continue;
    // The wheel starts at position 0, so a closed branch at index 3 takes three steps. The pause
    // lets each turn finish before the next tap.
    for (int step = 0; step < index; ++step) {
      game.Tap("btnNextBranch");
      game.Wait(0.6s);
    }
    game.Tap("btnJoin");
    EXPECT_THAT(game.LastBubble(), testing::StartsWith("That line is closed"));
    EXPECT_EQ(game.Requests().Count(UrlConstant::ON_CHOOSE_BRANCH_ACIENT_TREASURE), 0);
    break;
  }

  joinSeason(game);
  // The lives are emptied only on the server, so the lobby is closed and opened again for the
  // client to learn of it.
  game.Sandbox().PatchAccount(
      [](const JsonMap& account) { PeriodRecordToPatch(account, "acient_season").Set("life", 0); });
  game.Back();
  openTreasure(game);
  const int tickets = UserInfo::BattleTicket.Value();
  game.Network().Refuse(UrlConstant::BUY_LIFE_ACIENT_TREASURE_VER_2);
  // With no lives left, btnStart offers a life for tickets instead of starting a fight, and
  // btnConfirm buys it.
  game.Tap("btnStart");
  game.Tap("btnConfirm");
  game.Settle();
  EXPECT_EQ(UserInfo::BattleTicket, tickets) << "a refused purchase changes nothing";

  game.Tap("btnStart");
  game.Tap("btnConfirm");
  game.Settle();
  // The refusal was spent on the first try, so this purchase goes through: 5 tickets turn 0 lives
  // into 1.
  EXPECT_EQ(UserInfo::BattleTicket, tickets - 5);
  EXPECT_EQ(livesOnServer(game), 1);
  game.ExpectStockMatchesServer();
}

TEST(Tour, AcientTreasureRewardsAndTheRankingOnlyBetweenSeasons) {
  Game game(Account::Veteran, prepare);
  openTreasure(game);
  joinSeason(game);
  game.Tap("btnTopServer");
  EXPECT_EQ(game.LastBubble(), Localised("not_time_arena_pvp"));
  // The bubble comes from the client alone; the ranking is not requested while the season runs.
  EXPECT_EQ(game.Requests().Count(UrlConstant::ON_GET_TOP_ACIENT_TREASURE), 0);

  game.Tap("btnReward");
  game.Settle();
  game.Wait(0.5s);
  game.TourPicture("acient_treasure_rewards");
  EXPECT_EQ(game.FindAll("AcientTreasureReward").size(), 10u);
  game.Back();
  EXPECT_FALSE(game.IsShown("transformRewards"));

  game.Tap("btnFloors");
  game.Wait(0.5s);
  game.TourPicture("acient_treasure_floors");
  EXPECT_TRUE(game.IsShown("Cell 0/btnFight"));
  // Back closes the floor list and leaves the branch's page open beneath it.
  game.Back();
  EXPECT_TRUE(game.IsShown("transformInfoPage"));
}

// Answers with a bare true where a map of records is expected. The loading cover must still go
// away, and the lobby must not open on half its data.
TEST(AcientTreasure, AnAnswerWithoutItsRecordsLetsTheWaitGo) {
  Game game;
  // The player's record; then the bosses, which the game has not yet read.
  for (const char* path : {UrlConstant::GET_INFO_ACIENT_TREASURE_V2, UrlConstant::CONFIG_ACIENT_TREASURE_VER_2}) {
    SCOPED_TRACE(path);
    // Boss models already held in memory would spare the client the second request, and the
    // replaced answer would never be read.
    GameStatic::ConfigAcientTreasureBossModel.clear();
    game.Network().Replace(path, JsonValue(true));
    MainGameController::Instance().ShowAcientTreasure();
    game.Settle();
    EXPECT_FALSE(LoadingController::Instance().CheckWating());
    EXPECT_FALSE(MainGameController::Instance().acientTreasureController.IsOpen());
  }
  EXPECT_TRUE(game.Sees(Localised("connection_error"))) << "the bosses were refused";
}

TEST(AcientTreasure, RanksBeyondReachShowAsNineThousandNineHundredNinetyNine) {
  for (const auto& [rank, shown] :
       {std::pair{0, 9999}, {-3, 9999}, {9999, 9999}, {12000, 9999}, {1, 1}, {9998, 9998}}) {
    // Ranks from 1 to 9998 are shown as they are. Zero, negative ranks and larger ones become
    // 9999, so -3 can never look better than first place.
    EXPECT_EQ(AcientTreasureController::ShownRank(rank), shown) << rank;
  }
  EXPECT_EQ(AcientTreasureController::RankIconName(3), "Lobby-Ver2-iconRank_0003");
  EXPECT_EQ(AcientTreasureController::RankIconName(4), "Lobby-Ver2-iconRank_0004");
}

/// The server's floor on a branch may be any number: the wheel counts the floors passed, none below the first, and a
/// branch's floor list opens at its start for a floor of the least int.
TEST(AcientTreasure, FloorsAtTheEndsOfTheirRangeAreCountedAndListedWithinTheBranch) {
  constexpr int kLeast = std::numeric_limits<int>::min(), kMost = std::numeric_limits<int>::max();
  // The floor and the floors passed, of each branch but the one that is joined, which is at the least int.
  const std::pair<int, int> others[] = {{kMost, kMost - 1}, {0, 0}, {1, 0}, {4, 3}, {kLeast, 0}};
  // The edit below fills this map by reference on each answer, so it is declared before the game
  // and outlives it.
  std::map<std::string, int> passed;
  Game game(Account::Veteran, [&](Game& game) {
    prepare(game);
    game.Network()
        .Edit(UrlConstant::GET_INFO_ACIENT_TREASURE_V2,
              [&](const JsonMap& answer) {
                const JsonMap data = answer.GetDictionary("data");
                const std::string joined = data.GetList("allow")[0].ToString();
                // The walk through others restarts with each answer, so a repeated request gives
                // the branches the same floors. Five entries serve six branches because the joined
                // one takes none.
                const auto* next = std::begin(others);
                for (const std::string branch : AcientTreasureController::configCircleBranch) {
                  const auto [floor, count] = branch == joined ? std::pair{kLeast, 0} : *next++;
                  data.GetDictionary("node").Set(branch, floor);
                  passed[branch] = count;
                }
              })
        .Always();
  });
  openTreasure(game);
  // Proves that the edit ran and covered the whole wheel; with an empty map the loop below would
  // check nothing.
  ASSERT_EQ(passed.size(), AcientTreasureController::configCircleBranch.size());
  for (const auto& [branch, count] : passed) {
    EXPECT_THAT(game.VisibleTexts(),
                testing::Contains(fmt::format("{}/{}", count, AcientTreasureController::FloorCount(branch))))
        << branch;
  }
  joinSeason(game);
  game.Tap("btnFloors");
  game.Wait(0.5s);
  EXPECT_TRUE(game.IsShown("Cell 0"));
}

/// A season's end may lie further off than an int's seconds reach: the wheel counts down from the longest time that it
/// can show, rather than from a negative time that ends at once.
TEST(AcientTreasure, ASeasonEndingFarOffCountsDownFromTheLongestTimeShown) {
  Game game(Account::Veteran, [](Game& game) {
    prepare(game);
    game.Network()
        .Edit(UrlConstant::GET_INFO_ACIENT_TREASURE_V2,
              [](const JsonMap& answer) {
                const JsonMap data = answer.GetDictionary("data");
                const int64_t start = data.GetDictionary("start").GetLong("now").Value();
                data.GetDictionary("start").Set("now", 0);
                // 3,000,000,000 seconds exceed the int limit of 2,147,483,647 and would wrap to a
                // negative number if narrowed, hence the 64-bit sum.
                data.GetDictionary("end").Set("now", start + int64_t{3'000'000'000});
              })
        .Always();
  });
  openTreasure(game);
  game.Wait(2s);
  // The largest int is 596523 hours, 14 minutes and 7 seconds. The prefix accepts minutes 10 to
  // 19, so the seconds spent opening the lobby and waiting do not matter.
  EXPECT_THAT(game.TextOf("txtTimeWheel"), testing::HasSubstr("596523:1"));
}

}  // namespace
}  // namespace vorn
