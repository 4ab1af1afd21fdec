#include <gtest/gtest.h>

#include "core/constants/url_constant.h"
#include "tests/support/game.h"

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

}  // namespace
}  // namespace vorn
