#include <gtest/gtest.h>

#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "tests/support/game.h"
#include "tests/support/lobby_preparations.h"

// A battle that gives up waiting for the answer of its start tells the server so, by the start's number, once: a
// server that took the start late then gives back what it took.

namespace vorn {
namespace {

using namespace std::chrono_literals;

TEST(StartWithdraw, AStartGivenUpIsWithdrawnOnceByItsNumber) {
  Game game(Account::Veteran);
  game.Tap("Tower/Button");
  game.WaitUntil([&] { return game.IsShown("textFloor"); }, 8s, "the tower");
  game.Settle();
  game.Network().Delay(UrlConstant::UPDATE_START_GAME_TOWER, 40);
  game.Tap("btnStart");
  game.WaitFor("btnOkay", 8s);
  game.Tap("btnOkay");
  game.WaitUntil([&] { return game.Requests().Count(UrlConstant::UPDATE_START_GAME_TOWER) > 0; }, 20s, "the start");
  game.WaitUntil([&] { return !game.AlertText().empty(); }, 60s, "the battle given up");
  // The alert's OK reloads the game at once, which the withdraw outlasts.
  game.ConfirmAlert();
  game.Wait(45s);

  ASSERT_EQ(game.Requests().Count(UrlConstant::WITHDRAW_START_GAME), 1) << "one withdraw for the start given up";
  const std::string number = game.Requests().Last(UrlConstant::UPDATE_START_GAME_TOWER).GetString("start_number");
  EXPECT_FALSE(number.empty()) << "the start carries no number";
  EXPECT_EQ(game.Requests().Last(UrlConstant::WITHDRAW_START_GAME).GetString("start_number"), number);
}

// A reload that comes while the withdraw of a start waits for its token, well within the token's time, lets the
// withdraw go on to the server, which gives back what the start took.
TEST(StartWithdraw, AWithdrawUnderWayAtAReloadReachesTheServer) {
  Game game(Account::Veteran, ChooseHuntTeams);
  game.Tap("Tree/Button");
  game.WaitUntil([] { return MainGameController::Instance().huntGuardianController.IsOpen(); }, 8s, "the hunt");
  game.Settle();
  const auto tickets = [&] { return game.Sandbox().ReadAccount().GetDictionary("items").GetLong("battle_ticket"); };
  const auto held = tickets();
  // The server takes the start and its tickets, but the answer that reaches the client refuses it.
  game.Network().Edit(UrlConstant::START_HUNT_GUARDIAN, [](const JsonMap& answer) { answer.Set("code", 0); });
  game.Tap("Boss_f");
  game.WaitFor("btnOkay", 8s);
  game.Tap("btnOkay");
  game.WaitUntil([&] { return game.Requests().Count(UrlConstant::START_HUNT_GUARDIAN) == 1; }, 20s, "the start");
  game.Network().Delay(UrlConstant::TOKEN, 2);
  game.WaitUntil([&] { return !game.AlertText().empty(); }, 8s, "the battle given up");
  ASSERT_LT(tickets(), held) << "the start took nothing";
  MainGameController::Instance().ReloadGame();
  game.RunToHome();
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::WITHDRAW_START_GAME), 1);
  EXPECT_EQ(tickets(), held) << "the start's tickets were not given back";
}

}  // namespace
}  // namespace vorn
