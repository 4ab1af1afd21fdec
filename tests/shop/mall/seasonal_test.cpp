#include <gtest/gtest.h>

#include <functional>

#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "core/player/user_info.h"
#include "core/utilities/formatting.h"
#include "engine/ui/button.h"
#include "shop/mall/mall_shop_manager.h"
#include "shop/mall/seasonal_shops.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

MainGameController& router() { return MainGameController::Instance(); }

void openMall(Game& game) {
  game.Tap("Shop/Button");
  game.WaitFor("MallShopLayout/togMarketDaily");
  game.Settle();
}

template <class Panel>
Ref<MallShopItem> rowOf(Game& game, int id) {
  for (const Ref<MallShopItem>& row : game.Get<Panel>()->Rows()) {
    if (row->GetID() == id) return row;
  }
  return nullptr;
}

void buyOne(Game& game, const Ref<MallShopItem>& row) {
  game.Tap(row->ButtonBuy());
  game.ConfirmAlert();
  game.Settle();
}

TEST(Tour, MallSeasonalShops) {
  Game game;
  openMall(game);
  EXPECT_EQ(router().MallShop->CurrentTab(), MallShopManager::TAB_SHOP_HALLOWEEN_2) << "the newest season comes first";
  EXPECT_TRUE(game.Sees("Harvest Moon Market"));
  game.TourPicture("mall_harvest_shop");

  buyOne(game, rowOf<ShopHalloween2Controller>(game, 1));
  EXPECT_EQ(UserInfo::Candle, 170);
  game.Tap(rowOf<ShopHalloween2Controller>(game, 2)->ButtonBuy());
  for (int step = 0; step < 4; ++step) game.Tap("PopupAlertBuy/holdButtonPlus");
  game.Tap("PopupAlertBuy/btnConfirm");
  game.Settle();
  EXPECT_EQ(game.Requests().Last(UrlConstant::RECEIVE_GIFT_SHOP_HALLOWEEN_2).GetInt("quantity"), 5);
  EXPECT_EQ(UserInfo::Juice, 40);
  EXPECT_EQ(rowOf<ShopHalloween2Controller>(game, 2)->GetBought(), 1) << "a quantity buy counts once";
  game.ExpectStockMatchesServer({"candle", "juice"});

  game.Tap("MallShopLayout/togShopAnniversary");
  game.Settle();
  game.Wait(4s);
  game.TourPicture("mall_festival_shop");
  for (const char* token : {"CandleXmas", "FaceTiger", "GodOfWealth"}) {
    EXPECT_TRUE(game.IsShown(fmt::format("InfoUser/{}", token)));
    EXPECT_FALSE(game.IsShown(fmt::format("InfoUser/{}/Plus", token))) << "a + with nothing behind it";
  }
  buyOne(game, rowOf<ShopAnniversaryLayout>(game, 3));
  EXPECT_EQ(UserInfo::CandleXmas, 35) << "every token that is checked is also taken";
  game.Tap(rowOf<ShopAnniversaryLayout>(game, 4)->ButtonBuy());
  game.Tap("PopupAlertBuy/holdButtonPlus");
  game.Tap("PopupAlertBuy/btnConfirm");
  game.Settle();
  EXPECT_EQ(UserInfo::SeasonItem.GetInt("season_item_1"), 30);
  game.ExpectStockMatchesServer({"candle_xmas"});

  game.Tap("MallShopLayout/togShopHalloween");
  game.Settle();
  game.Wait(4s);
  game.TourPicture("mall_ocean_shop");
  buyOne(game, rowOf<ShopHalloweenLayout>(game, 1));
  EXPECT_EQ(UserInfo::OceanCoin, 275);
  game.ExpectStockMatchesServer({"ocean_coin"});
}

/// Buys one unit of the row, through whichever confirmation it asks for.
void buyOneUnit(Game& game, const Ref<MallShopItem>& row) {
  game.Tap(row->ButtonBuy());
  if (game.IsShown("PopupAlertBuy/btnConfirm")) {
    game.Tap("PopupAlertBuy/btnConfirm");
  } else {
    game.ConfirmAlert();
  }
  game.Settle();
}

TEST(Mall, EverySeasonalShopsTopBarCountsWhatTheBagHoldsBeforeAndAfterAPurchase) {
  struct Counter {
    const char* node;
    const char* kind;
  };
  const struct {
    const char* name;
    const char* tab;
    std::function<Ref<MallShopItem>(Game&)> tokenRow;
    std::vector<Counter> fixed;
    /// The counters that the bar adds for the shop, in its order.
    std::vector<std::string> added;
  } shops[] = {
      {"Harvest Moon Market",
       "MallShopLayout/togShopHalloween2",
       [](Game& game) { return rowOf<ShopHalloween2Controller>(game, 1); },
       {{"InfoUser/OceanCoin", "ocean_coin"}, {"InfoUser/Gold", "gold"}},
       {"candle", "juice"}},
      {"Festival of Lanterns",
       "MallShopLayout/togShopAnniversary",
       [](Game& game) { return rowOf<ShopAnniversaryLayout>(game, 4); },
       {{"InfoUser/FaceTiger", "face_tiger"},
        {"InfoUser/GodOfWealth", "god_of_wealth"},
        {"InfoUser/CandleXmas", "candle_xmas"},
        {"InfoUser/Gem", "gem"}},
       {"season_item_1"}},
      {"Ocean Treasures",
       "MallShopLayout/togShopHalloween",
       [](Game& game) { return rowOf<ShopHalloweenLayout>(game, 1); },
       {{"InfoUser/OceanCoin", "ocean_coin"}},
       {}},
  };
  Game game;
  openMall(game);
  const auto expectBarMatchesBag = [&game](const auto& shop, const char* when) {
    for (const Counter& counter : shop.fixed) {
      EXPECT_EQ(game.TextOf(counter.node), GameUtilities::ShortCutNumber(game.Sandbox().Count(counter.kind)))
          << shop.name << ", " << when << ": " << counter.kind;
    }
    const std::vector<Ref<Node>> added = game.FindAll("InfoUserItem");
    ASSERT_EQ(added.size(), shop.added.size()) << shop.name << ", " << when;
    for (size_t index = 0; index < added.size(); ++index) {
      EXPECT_EQ(game.TextOf(added[index]), GameUtilities::ShortCutNumber(game.Sandbox().Count(shop.added[index])))
          << shop.name << ", " << when << ": " << shop.added[index];
    }
  };
  for (const auto& shop : shops) {
    game.Tap(shop.tab);
    game.Settle();
    ASSERT_TRUE(game.Sees(shop.name));
    expectBarMatchesBag(shop, "on opening");
    const int64_t before = game.Sandbox().Count(shop.tokenRow(game)->GetCostType());
    buyOneUnit(game, shop.tokenRow(game));
    ASSERT_LT(game.Sandbox().Count(shop.tokenRow(game)->GetCostType()), before) << shop.name << ": nothing was bought";
    expectBarMatchesBag(shop, "after a purchase");
  }
}

TEST(Mall, ASeasonalShopSellsNoMoreThanTheTokensPayFor) {
  Game game;
  openMall(game);
  UserInfo::Candle = 10;
  game.Tap(rowOf<ShopHalloween2Controller>(game, 1)->ButtonBuy());
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_item", Localised("candle")));
  EXPECT_TRUE(game.AlertText().empty());
  UserInfo::Juice = 30;
  game.Tap(rowOf<ShopHalloween2Controller>(game, 2)->ButtonBuy());
  for (int step = 0; step < 4; ++step) game.Tap("PopupAlertBuy/holdButtonPlus");
  game.Tap("PopupAlertBuy/btnConfirm");
  game.Settle();
  EXPECT_EQ(game.Requests().Last(UrlConstant::RECEIVE_GIFT_SHOP_HALLOWEEN_2).GetInt("quantity"), 2)
      << "no more than the juice pays for";
  EXPECT_EQ(game.Requests().Count(UrlConstant::RECEIVE_GIFT_SHOP_HALLOWEEN_2), 1);
}

TEST(Mall, AnEndedSeasonSaysSoAndTheNextShowingFetchesAgain) {
  Game game;
  game.Network().Edit(UrlConstant::GET_INFO_SHOP_HALLOWEEN_2,
                      [](const JsonMap& answer) { answer.GetDictionary("data").Set("end_time", 3); });
  openMall(game);
  game.Wait(4s);
  EXPECT_EQ(game.LastBubble(), Localised("hot_event_time_out"));
  game.Tap("MallShopLayout/togMarketDaily");
  game.Tap("MallShopLayout/togShopHalloween2");
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_INFO_SHOP_HALLOWEEN_2), 2);
}

TEST(Mall, ZeroOpensTheNewestSeasonAndBelowZeroTheRememberedTab) {
  Game game;
  openMall(game);
  game.Tap("MallShopLayout/togShopArena");
  game.Settle();
  game.Back();
  router().ShowMallShop(-1, {});
  game.Settle();
  EXPECT_EQ(router().MallShop->CurrentTab(), MallShopManager::TAB_SHOP_ARENA);
  game.Back();
  router().ShowMallShop(0, {});
  game.Settle();
  EXPECT_EQ(router().MallShop->CurrentTab(), MallShopManager::TAB_SHOP_HALLOWEEN_2);
}

}  // namespace
}  // namespace vorn
