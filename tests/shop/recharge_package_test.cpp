/*
 * Buys recharge packages in the shop and receives them in two steps: the payment adds a claim to
 * the row, and a separate tap collects it.
 */
#include <gtest/gtest.h>

#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "core/player/user_info.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

// Starts in the town. The package tab exists only after the gem shop has opened, hence the wait
// between the taps.
void openPackages(Game& game) {
  game.Tap("Gem/Plus");
  game.WaitFor("togRechargePackage");
  game.Tap("togRechargePackage");
  game.WaitFor("btnDaily");
  game.Settle();
}

TEST(Tour, RechargePackages) {
  Game game;
  openPackages(game);
  game.TourPicture("recharge_packages");
}

TEST(RechargePackages, APurchaseAddsAClaimThatTheRowThenReceives) {
  Game game;
  openPackages(game);
  const int gems = UserInfo::Gem.Value();
  const int64_t gold = UserInfo::Gold.Value();
  game.Tap("btnFree");
  game.Settle();
  EXPECT_EQ(UserInfo::Gold, gold + 50000);
  EXPECT_FALSE(game.IsShown("btnFree")) << "the free package is taken once a day";

  // Several rows share this button name, so the first is taken explicitly.
  game.Tap(game.FindAll("btnPayment").front());
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems) << "the contents come with the claim";
  EXPECT_EQ(game.Requests().Count(UrlConstant::VORN_VERIFY_IAP), 1);
  // The refused claim must change nothing and keep the button, so that the same tap succeeds the
  // second time: gems go from 500 to 500 and then to 580.
  game.Network().Refuse(UrlConstant::GET_GIFT_RECHARGE_PACKAGE);
  game.Tap("btnReceive");
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems);
  game.Tap("btnReceive");
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems + 80);
  EXPECT_EQ(UserInfo::Gold, gold + 50000 + 100000);
  EXPECT_FALSE(game.IsShown("btnReceive"));
  game.ExpectStockMatchesServer();

  game.Tap("btnWeekly");
  game.WaitFor("btnFree");
  MainGameController::Instance().ReloadGame();
  game.RunToHome();
  game.ExpectStockMatchesServer();
}

}  // namespace
}  // namespace vorn
