/*
 * Plays the gold shop: packs paid with gems, a free pack that a video makes available again, and
 * the limits during the tutorial. openBuyGold starts from the home screen and waits for the free
 * pack's button. Request counts run through a whole test, so each expected number includes the
 * earlier taps.
 */
#include <gtest/gtest.h>

#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "platform/desktop/desktop_platform.h"
#include "shop/buy_gold_controller.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

constexpr const char* kBuy = UrlConstant::RECEIVE_GIFT_BUY_GOLD;

void openBuyGold(Game& game) {
  game.Tap("Gold/Plus");
  game.WaitFor("GoldPack1/btnFree");
  game.Settle();
}

TEST(Tour, BuyGold) {
  Game game;
  openBuyGold(game);
  game.TourPicture("buy_gold");
}

TEST(BuyGold, TakesThePacksOnceAndTheFreeOneAgainForEachVideo) {
  Game game;
  openBuyGold(game);
  const int gems = UserInfo::Gem.Value();
  const int64_t gold = UserInfo::Gold.Value();
  game.Tap("GoldPack2/btnBuy");
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems - 50);
  EXPECT_EQ(UserInfo::Gold, gold + 150000);
  EXPECT_TRUE(game.IsShown("GoldPack2/transTextClaimed"));

  game.Tap("GoldPack1/btnFree");
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems - 50) << "the free pack deducts its price of 0";
  game.Tap("GoldPack1/btnAds");
  game.Settle();
  // Pack 2 gives 150000, and the first free pack and the one after the video give 20000 each.
  EXPECT_EQ(UserInfo::Gold, gold + 150000 + 2 * 20000);
  EXPECT_EQ(game.Requests().Last(kBuy).GetString("allow"), "true");
  game.ExpectStockMatchesServer();

  // A video of another screen pays nothing here.
  BuyGoldController::OnWatchComplete("gold", "explore");
  BuyGoldController::OnCloseVideoComplete();
  game.Settle();
  // The three requests are pack 2, the free pack and the repeat after the video.
  EXPECT_EQ(game.Requests().Count(kBuy), 3);

  game.Network().Refuse(kBuy);
  game.Tap("GoldPack3/btnBuy");
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems - 50) << "a refusal takes nothing";
  // The refused purchase was the fourth request. With 10 gems the shop itself turns the tap down
  // with a bubble, so the count stays at 4.
  UserInfo::Gem = 10;
  game.Tap("GoldPack3/btnBuy");
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_gem"));
  EXPECT_EQ(game.Requests().Count(kBuy), 4);
}

TEST(BuyGold, TheTutorialKeepsItOpenAndOffersOnlyTheFreePack) {
  Game game;
  openBuyGold(game);
  TutorialState::STEP_TUTORIAL = 5501;
  game.Tap("GoldPack2/btnBuy");
  game.Back();
  game.Settle();
  EXPECT_EQ(game.Requests().Count(kBuy), 0);
  EXPECT_TRUE(game.IsShown("GoldPack1/btnFree"));
  game.Tap("GoldPack1/btnFree");
  game.Settle();
  EXPECT_EQ(game.Requests().Count(kBuy), 1);
  // The step is static and outlives this test, and while it is set Back is ignored; it is reset
  // before the screen is asked to close.
  TutorialState::STEP_TUTORIAL = -1;
  game.Back();
  game.WaitUntil([&] { return !MainGameController::Instance().BuyGold.IsOpen(); });
}

}  // namespace
}  // namespace vorn
