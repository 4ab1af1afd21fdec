#include <gtest/gtest.h>

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "core/player/user_info.h"
#include "rewards/wheels/fame_wheel_controller.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

MainGameController& router() { return MainGameController::Instance(); }
Ref<FameWheelController> fameWheel() { return router().dev2Module->FameWheel.Get(); }

void openFameWheel(Game& game) {
  game.Tap("VongQuay/Button");
  game.Tap("fame_wheel/btnGo");
  game.WaitFor("FameWheelLayout/btnSpin");
}

TEST(Tour, FameWheel) {
  Game game;
  openFameWheel(game);
  EXPECT_EQ(game.TextOf("txtTurnBonus"), "0/30");
  const int coins = UserInfo::FameCoin;
  game.Tap("btnSpin");
  game.Wait(1s);
  EXPECT_TRUE(fameWheel()->IsStarted());
  game.Tap("btnSpinTen");
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_FAME_WHEEL), 1) << "no second spin while one turns";
  game.Wait(4.5s);
  EXPECT_FALSE(fameWheel()->IsStarted());
  EXPECT_EQ(UserInfo::FameCoin, coins - 1);
  EXPECT_EQ(game.TextOf("txtTurnBonus"), "1/30");
  game.ExpectStockMatchesServer({"fame_coin"});
  game.Wait(3s);
  game.TourPicture("fame_wheel");

  game.Tap("btnSpinTen");
  game.Wait(4s);
  EXPECT_TRUE(game.IsShown("transGiftPanel"));
  EXPECT_FALSE(game.IsShown("btnClosePanel")) << "while the rows are revealed";
  game.WaitUntil([] { return fameWheel()->IsPanelDone(); });
  game.TourPicture("fame_wheel_ten");
  game.ExpectStockMatchesServer({"fame_coin"});
  game.Tap("btnClosePanel");
  EXPECT_EQ(game.TextOf("txtTurnBonus"), "11/30");
  game.Back();
  EXPECT_FALSE(router().dev2Module->FameWheel.IsOpen());
  EXPECT_TRUE(game.CanTap("VongQuay/Button"));
}

TEST(FameWheel, EveryGiftArrivesWhenItsSpinIsCutShort) {
  Game game;
  openFameWheel(game);
  game.Tap("btnSpin");
  game.Wait(2s);
  router().dev2Module->HideFameWheel();
  game.Settle();
  game.ExpectStockMatchesServer({"fame_coin"});

  router().dev2Module->ShowFameWheel();
  game.WaitFor("FameWheelLayout/btnSpin");
  game.Tap("btnSpinTen");
  game.Wait(5.5s);
  game.Back();
  EXPECT_FALSE(router().dev2Module->FameWheel.IsOpen()) << "the back key closes it once the wheel has stopped";
  game.ExpectStockMatchesServer({"fame_coin"});
}

TEST(FameWheel, BonusClaimsAndThePetExchange) {
  Game game;
  game.Sandbox().PatchAccount([](const JsonMap& account) { account.GetDictionary("items").Set("fame_coin", 70); });
  openFameWheel(game);
  for (int spins = 0; spins < 6; ++spins) {
    game.Tap("btnSpinTen");
    game.WaitUntil([] { return fameWheel()->IsPanelDone() && !fameWheel()->IsStarted(); });
    game.Tap("btnClosePanel");
  }
  EXPECT_EQ(game.TextOf("txtTurnBonus"), "60/30");
  game.Tap("transPetBonus");
  game.Settle();
  EXPECT_EQ(game.TextOf("txtTurnBonus"), "30/30") << "still claimable";
  game.Tap("transPetBonus");
  game.Settle();
  EXPECT_EQ(game.TextOf("txtTurnBonus"), "0/30");
  game.ExpectStockMatchesServer({"fame_coin"});

  const int gems = UserInfo::Gem;
  game.Tap("btnRefreshPet");
  game.ConfirmAlert();
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems - 100);
  game.ExpectStockMatchesServer();
}

TEST(FameWheel, RefusalsChangeNothingAndARefusedOpeningCloses) {
  Game game;
  game.Tap("VongQuay/Button");
  game.Settle();
  game.Network().Refuse(UrlConstant::GET_INFO_FAME_WHEEL);
  game.Tap("fame_wheel/btnGo");
  game.Settle();
  EXPECT_FALSE(router().dev2Module->FameWheel.IsOpen());
  EXPECT_TRUE(game.CanTap("VongQuay/Button")) << "the home is back";

  openFameWheel(game);
  const int coins = UserInfo::FameCoin;
  game.Network().Refuse(UrlConstant::GET_GIFT_FAME_WHEEL);
  game.Tap("btnSpin");
  game.Settle();
  EXPECT_FALSE(fameWheel()->IsStarted());
  EXPECT_EQ(UserInfo::FameCoin, coins);
  EXPECT_EQ(game.TextOf("txtTurnBonus"), "0/30");

  game.Sandbox().PatchAccount([](const JsonMap& account) { account.GetDictionary("items").Set("fame_coin", 0); });
  UserInfo::FameCoin = 0;
  game.Tap("btnSpin");
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_FAME_WHEEL), 1);
  const int gems = UserInfo::Gem;
  game.Tap("btnFameCoinPlus");
  game.Tap("btnConfirm");
  game.Settle();
  EXPECT_EQ(UserInfo::FameCoin, 1);
  EXPECT_EQ(UserInfo::Gem, gems - 100);
  game.ExpectStockMatchesServer({"fame_coin"});
}

}  // namespace
}  // namespace vorn
