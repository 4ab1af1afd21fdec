/*
 * Plays the cash shop against a simulated store and the sandbox server: gem packs with a
 * first-purchase bonus, week and month cards with a daily gift, and an event's bonus tab. A
 * purchase passes the store, then a kTopUp request, and then shows in the gems and in the pack's
 * label, which names the bonus of the next purchase. Some tests write to the server's account
 * directly to start from an earlier purchase. reload starts the game again, so what is seen after
 * it comes from the account and not from the screen's memory.
 */
#include <gtest/gtest.h>

#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "platform/desktop/desktop_platform.h"
#include "shop/cash/cash_shop_manager.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

constexpr const char* kTopUp = UrlConstant::VORN_VERIFY_IAP;

void openGems(Game& game) {
  game.Tap("Gem/Plus");
  game.WaitFor("Pack1/btnItem");
  game.Settle();
}

/// The gem pack with that number: "p2" is the second.
std::string pack(int number) { return "Pack" + std::to_string(number) + "/btnItem"; }

// Ends on the home screen with the shop closed, so a test has to call openGems again before it
// looks at a pack.
void reload(Game& game) {
  MainGameController::Instance().ReloadGame();
  game.RunToHome();
}

TEST(Tour, CashShop) {
  Game game;
  openGems(game);
  EXPECT_TRUE(game.Sees("+300"));
  game.TourPicture("cash_shop_gems");
  game.Tap("togCardVip");
  game.WaitFor("btnMonthBuy");
  game.Settle();
  game.TourPicture("cash_shop_cards");
}

TEST(Tour, CashShopResetBonus) {
  Game game;
  // Noon of 1 and 15 March in the game's time zone.
  MainGameController::Instance().DataAllEvent.Set(
      "reset_cashshop_bonus", JsonMap{{"start_date", 1803877200}, {"end_date", 1805086800}, {"is_notify", 0}});
  // The event is entered before the shop opens, because the tab and its dates depend on it. The
  // two times are 1209600 seconds apart, the 14 days from 1/3 to 15/3.
  MainGameController::Instance().ShowCashShop(CashShopManager::TAB_RESET_BONUS, {}, {}, false);
  game.WaitFor("togResetBonus");
  game.Settle();
  EXPECT_EQ(game.TextOf("txtTimeEvent"), Localised("event_reset_bonus_time_v2", "1/3", "15/3"));
  game.TourPicture("cash_shop_reset_bonus");
}

TEST(CashShop, AGemPackBringsItsFirstBonusOnceAndNoStorePurchaseTwice) {
  Game game;
  openGems(game);
  const int gems = UserInfo::Gem.Value();
  // The label promises 300 on top of the pack's own 300, so the first purchase adds 600. It then
  // falls to +15, and the second purchase adds 315.
  EXPECT_EQ(game.TextOf("Pack2/txtBonus"), "+300");
  game.Tap(pack(2));
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems + 600);
  EXPECT_EQ(game.TextOf("Pack2/txtBonus"), "+15");
  game.Tap(pack(2));
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems + 600 + 315);
  EXPECT_EQ(game.TextOf("Pack1/txtBonus"), "+60");
  game.Tap(pack(1));
  game.Settle();
  EXPECT_EQ(game.TextOf("Pack1/txtBonus"), "") << "this pack has no repeat bonus";
  game.ExpectStockMatchesServer();

  // The two failures strike at different stages. The first stops in the store; the failure is then
  // cleared so that the second try gets past the store and is refused by the server.
  game.Services().Store().purchaseFailure = "UserCancelled";
  game.Tap(pack(3));
  game.Settle();
  game.Services().Store().purchaseFailure.clear();
  game.Network().Refuse(kTopUp);
  game.Tap(pack(3));
  game.Settle();
  // The 120 are pack 1's 60 gems and its first bonus of 60; pack 3 has added nothing.
  EXPECT_EQ(UserInfo::Gem, gems + 600 + 315 + 120);
  EXPECT_EQ(game.TextOf("Pack3/txtBonus"), "+680") << "neither a store failure nor a refusal changed anything";

  reload(game);
  game.ExpectStockMatchesServer();
  openGems(game);
  // The first bonus of pack 2 stays spent after a restart, so the account remembers it.
  EXPECT_EQ(game.TextOf("Pack2/txtBonus"), "+15");
}

TEST(CashShop, OffersOnlyTabsThatSellAndRefetchesAfterAPaymentMadeElsewhere) {
  Game game;
  MainGameController& router = MainGameController::Instance();
  // With both entries gone there is no card tab, and the shop opened for that tab shows the gem
  // packs instead.
  router.DataAllEvent.Remove("p8");
  router.DataAllEvent.Remove("p9");
  router.ShowCashShop(CashShopManager::TAB_CARD_VIP, {}, {}, false);
  game.WaitFor("Pack1/btnItem");
  EXPECT_FALSE(game.IsShown("togCardVip")) << "no card event runs";
  game.Back();
  router.ShowCashShop(7, {}, {}, false);
  game.WaitFor("Pack1/btnItem");
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_DATA_CASH_SHOP), 1) << "a second opening uses the list it has";

  // Makes the server's account look as if pack 2 had been bought elsewhere. The open shop learns
  // of it through the push below, so this must come first for the new fetch to find the purchase.
  game.Sandbox().PatchAccount([](const JsonMap& account) {
    if (!account.GetDictionary("features")) account.Set("features", JsonMap::New());
    account.GetDictionary("features").Set("cash_shop", JsonMap{{"bought", JsonMap{{"p2", true}}}});
  });
  const int gems = UserInfo::Gem.Value();
  game.Network().Push("chat", "UserZarq", RealtimeObject{{"gem", 300}, {"gem_bonus", 15}});
  game.Settle();
  // 300 gems and a bonus of 15 arrive with the push. The second fetch then turns pack 2's label to
  // the repeat bonus of +15.
  EXPECT_EQ(UserInfo::Gem, gems + 315);
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_DATA_CASH_SHOP), 2);
  EXPECT_EQ(game.TextOf("Pack2/txtBonus"), "+15");
}

TEST(CashShop, TheTutorialHoldsItOnTheGemTab) {
  Game game;
  openGems(game);
  TutorialState::STEP_TUTORIAL = 5501;
  // Three ways out of the gem tab are tried in turn: a purchase, another tab and the back button.
  // None may send a request or change the screen.
  game.Tap(pack(1));
  game.Tap("togCardVip");
  game.Tap("btnBack");
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::VORN_VERIFY_IAP), 0);
  EXPECT_TRUE(game.IsShown("Pack1/btnItem"));
  EXPECT_FALSE(game.IsShown("btnMonthBuy"));
  // The static step is cleared first, as the back button does nothing while it is set and later
  // tests would inherit it.
  TutorialState::STEP_TUTORIAL = -1;
  game.Tap("btnBack");
  game.WaitUntil([] { return !MainGameController::Instance().CashShop.IsOpen(); });
}

TEST(CashShop, ACardBringsGemsAndGoldAtOnceAndAGiftEachDay) {
  Game game;
  openGems(game);
  game.Tap("togCardVip");
  game.WaitFor("btnMonthBuy");
  const int gems = UserInfo::Gem.Value();
  const int64_t gold = UserInfo::Gold.Value();
  game.Tap("btnMonthBuy");
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems + 600);
  EXPECT_EQ(UserInfo::Gold, gold + 300000);
  EXPECT_EQ(game.TextOf("txtMonthDayRemain"), "30");
  game.Tap("btnMonthReceive");
  game.Settle();
  // The daily gift is 100 gems on top of the 600 from the purchase, and taking it uses up today:
  // 30 days become 29.
  EXPECT_EQ(UserInfo::Gem, gems + 700);
  EXPECT_EQ(game.TextOf("txtMonthDayRemain"), "29");
  EXPECT_TRUE(game.IsShown("transMonthChecked"));
  game.Tap("btnWeekBuy");
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems + 700 + 300);
  EXPECT_EQ(UserInfo::Gold, gold + 300000 + 225000);
  game.ExpectStockMatchesServer();

  game.Network().Refuse(UrlConstant::GET_GIFT_WEEK_PACKAGE_DAILY);
  game.Tap("btnWeekReceive");
  game.Settle();
  // After a refusal the button must remain, so that today's gift can still be taken; the test does
  // so after the restart.
  EXPECT_TRUE(game.IsShown("btnWeekReceive"));

  reload(game);
  game.ExpectStockMatchesServer();
  openGems(game);
  game.Tap("togCardVip");
  game.WaitFor("btnWeekReceive");
  EXPECT_EQ(game.TextOf("txtMonthDayRemain"), "29");
  EXPECT_EQ(game.TextOf("txtWeekDayRemain"), "07") << "today counts while its gift waits";
  game.Tap("btnWeekReceive");
  game.Settle();
  EXPECT_EQ(game.TextOf("txtWeekDayRemain"), "06");
  game.ExpectStockMatchesServer();
}

TEST(CashShop, ACardInItsLastDaysOffersARenewalOnceTodaysGiftIsTaken) {
  Game game;
  // Three whole days and ten hours are left. Today is counted as well while its gift waits, so the
  // label starts at 04 and falls to 03 once the gift is taken.
  constexpr int64_t kThreeDaysAndABit = 3 * 86400 + 10 * 3600;
  game.Sandbox().PatchAccount([](const JsonMap& account) {
    if (!account.GetDictionary("features")) account.Set("features", JsonMap::New());
    // The end is reckoned from the game's own starting time, so the days left do not depend on the
    // day the test runs. The entry p9 under bought marks the first-purchase bonus as used, which
    // is why the renewal later brings 300 gems and not 600.
    const JsonMap month{{"end", static_cast<int64_t>(Driver::kStartUtc) + kThreeDaysAndABit}, {"claimed", 0}};
    account.GetDictionary("features")
        .Set("cash_shop", JsonMap{{"cards", JsonMap{{"p9", month}}}, {"bought", JsonMap{{"p9", true}}}});
  });
  openGems(game);
  game.Tap("togCardVip");
  game.WaitFor("btnMonthReceive");
  EXPECT_EQ(game.TextOf("txtMonthDayRemain"), "04") << "today counts while its gift waits";
  EXPECT_FALSE(game.IsShown("btnMonthBuy2"));
  game.Tap("btnMonthReceive");
  game.Settle();
  EXPECT_EQ(game.TextOf("txtMonthDayRemain"), "03");
  EXPECT_FALSE(game.IsShown("btnMonthBuy2")) << "the count was 4 when the gift was taken";

  // The restart makes the shop judge the card anew, now with 3 days and today's gift taken, and
  // the renewal button appears.
  reload(game);
  openGems(game);
  game.Tap("togCardVip");
  game.WaitFor("btnMonthBuy2");
  EXPECT_EQ(game.TextOf("txtMonthDayRemain"), "03");
  const int gems = UserInfo::Gem.Value();
  game.Tap("btnMonthBuy2");
  game.Settle();
  // The card's 30 days are added to the 3 still held, so nothing is lost by renewing early.
  EXPECT_EQ(game.TextOf("txtMonthDayRemain"), "33") << "a renewal adds to the days held";
  EXPECT_EQ(UserInfo::Gem, gems + 300) << "the first-purchase bonus came with the first card";
  game.ExpectStockMatchesServer();
}

}  // namespace
}  // namespace vorn
