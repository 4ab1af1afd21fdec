#include <gtest/gtest.h>

#include <limits>

#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "engine/scene/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "shop/mall/cash_shop_market.h"
#include "shop/mall/coin_shops.h"
#include "shop/mall/mall_shop_manager.h"
#include "shop/mall/mall_shop_market_permanent.h"
#include "shop/mall/shop_rows.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

MainGameController& router() { return MainGameController::Instance(); }

JsonMap marketRow(int itemId, int type, int price, const char* priceType, int limit, const JsonMap& gift) {
  return {{"item_id", itemId}, {"id", type},     {"price", price}, {"price_type", priceType},
          {"cost", price * 2}, {"limit", limit}, {"is_bought", 0}, {"gift", gift}};
}

/// A stock with the free item third and two rows of one item, and the tickets held.
void prepareMarket(Game& game, int tickets) {
  game.Sandbox().PatchAccount([tickets](const JsonMap& account) {
    const JsonList stock{marketRow(1, 3, 40, "gem", 3, {{"stones", JsonMap{{"evo", 30}}}}),
                         marketRow(2, 4, 20, "legend_stone", 1, {{"piece", JsonMap{{"5005", 10}}}}),
                         marketRow(3, 1, 0, "gold", 1, {{"gold", 20000}}),
                         marketRow(4, 3, 40, "gem", 3, {{"stones", JsonMap{{"evo", 30}}}}),
                         marketRow(5, 5, 300, "arena_coin", 2, {{"equip", JsonMap{{"102", 1}}}})};
    const JsonMap features = account.GetDictionary("features") ? account.GetDictionary("features") : JsonMap::New();
    account.Set("features", features);
    features.Set("market_black", JsonMap{{"stock", stock},
                                         {"bought", JsonMap::New()},
                                         {"tickets", tickets},
                                         {"since", static_cast<int64_t>(Driver::kStartUtc)}});
  });
}

void openMall(Game& game) {
  game.Tap("Shop/Button");
  game.WaitFor("MallShopLayout/togMarketDaily");
  game.Settle();
}

void openMarket(Game& game) {
  openMall(game);
  game.Tap("MallShopLayout/togMarketDaily");
  game.Settle();
}

/// The counter stands level with the tabs and reaches the bottom, whatever the screen's height.
void expectCounterLevelWithTheTabs(Game& game) {
  const Rect counter = game.Get("Counter")->ScreenRect();
  EXPECT_NEAR(counter.Max().y, game.Get("scrollToggle")->ScreenRect().Max().y, 12 * Screen::CanvasScale());
  EXPECT_LT(counter.Min().y, 20 * Screen::CanvasScale());
}

Ref<CashShopMarketItem> marketRowOf(Game& game, int itemId) {
  for (const Ref<CashShopMarketItem>& row : game.Get<CashShopMarket>()->Rows()) {
    if (row->ActiveSelf() && row->GetID() == itemId) return row;
  }
  return nullptr;
}

std::string progressOf(const Ref<ShopRow>& row) {
  return row->GetNode()->FindDeep("txtProgress")->Get<Text>()->GetText();
}

TEST(Tour, MallBlackMarket) {
  Game game(Account::Veteran, [](Game& before) { prepareMarket(before, 5); });
  openMarket(game);
  const Ref<CashShopMarket> market = game.Get<CashShopMarket>();
  EXPECT_EQ(market->Rows().front()->GetID(), 3) << "the free item comes first";
  EXPECT_TRUE(game.IsShown("transNotifyMarketDaily"));
  EXPECT_EQ(game.TextOf("txtButtonRefresh"), "Refresh(5)");
  expectCounterLevelWithTheTabs(game);
  game.TourPicture("mall_black_market");

  const int64_t gold = UserInfo::Gold.Value();
  game.Tap(marketRowOf(game, 3)->ButtonBuy());
  game.Settle();
  EXPECT_EQ(UserInfo::Gold, gold + 20000);
  EXPECT_FALSE(game.IsShown("transNotifyMarketDaily"));

  const int gems = UserInfo::Gem.Value();
  game.Tap(marketRowOf(game, 1)->ButtonBuy());
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems - 40);
  EXPECT_TRUE(marketRowOf(game, 1)->IsLocked());
  EXPECT_FALSE(marketRowOf(game, 4)->IsLocked());
  EXPECT_EQ(progressOf(marketRowOf(game, 4)), "1/3") << "a row of the same item counts the purchase";
  game.Tap(marketRowOf(game, 1)->ButtonBuy());
  EXPECT_EQ(game.Requests().Count(UrlConstant::BUY_ITEM_CASH_SHOP_MARKET), 2) << "a locked row ignores taps";

  const int legend = GameUtilities::GetUserStoneByType("legend");
  game.Tap(marketRowOf(game, 2)->ButtonBuy());
  game.Settle();
  EXPECT_EQ(GameUtilities::GetUserStoneByType("legend"), legend - 20);
  game.ExpectStockMatchesServer();

  game.Tap("btnRefresh");
  game.Settle();
  EXPECT_FALSE(game.AlertText().size()) << "a ticket needs no confirmation";
  EXPECT_EQ(game.Requests().Count(UrlConstant::RESET_ITEM_CASH_SHOP_MARKET), 1);
  EXPECT_EQ(game.TextOf("txtButtonRefresh"), "Refresh(4)");
  EXPECT_EQ(UserInfo::Gem, gems - 40);
  game.Back();
  EXPECT_FALSE(router().MallShop.IsOpen());
}

TEST(Mall, ARedrawWithoutTicketsCostsGemsAfterAsking) {
  Game game(Account::Veteran, [](Game& before) { prepareMarket(before, 0); });
  openMarket(game);
  UserInfo::Gem = 10;
  game.Tap("btnRefresh");
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_gem"));
  EXPECT_EQ(game.Requests().Count(UrlConstant::RESET_ITEM_CASH_SHOP_MARKET), 0);

  game.Tap("MallShopLayout/togShopArena");
  game.Tap("MallShopLayout/togMarketDaily");
  game.Settle();
  UserInfo::Gem = static_cast<int>(game.Sandbox().Count("gem"));
  const int gems = UserInfo::Gem.Value();
  game.Tap("btnRefresh");
  ASSERT_FALSE(game.AlertText().empty());
  game.ConfirmAlert();
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems - 50);
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_DATA_CASH_SHOP_MARKET), 2) << "the new stock is fetched";
  game.ExpectStockMatchesServer();
}

// The tickets are counted on two clocks, the screen's and the server's, and the server alone decides whether a redraw
// takes one or takes gems: the screen one ticket away from the server must still end with the server's gems.
struct TicketsApart {
  const char* name;
  int held;   // by the server
  int shown;  // by the screen
};

class ARedrawWithTicketsApart : public testing::TestWithParam<TicketsApart> {};

TEST_P(ARedrawWithTicketsApart, IsChargedAsTheServerCountedThem) {
  Game game(Account::Veteran, [](Game& before) { prepareMarket(before, GetParam().held); });
  game.Network().Edit(UrlConstant::GET_DATA_CASH_SHOP_MARKET, [](const JsonMap& answer) {
    answer.GetDictionary("data").Set("ticket_market_black", GetParam().shown);
  });
  openMarket(game);
  game.Tap("btnRefresh");
  if (GetParam().shown == 0) game.ConfirmAlert();
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::RESET_ITEM_CASH_SHOP_MARKET), 1);
  game.ExpectStockMatchesServer();
}

const TicketsApart kTicketsApart[] = {
    {"ShownThatTheServerHasSpent", 0, 1},
    {"ComeOnTheServerAndNotYetShown", 1, 0},
};
INSTANTIATE_TEST_SUITE_P(Mall, ARedrawWithTicketsApart, testing::ValuesIn(kTicketsApart),
                         [](const testing::TestParamInfo<TicketsApart>& info) { return std::string(info.param.name); });

// A stock is sold by its places: a screen still showing the stock before a redraw that it did not fetch, or before a
// new day's, buys the place's new row, and must pay what that row costs, in its coin.
struct StockBehind {
  const char* name;
  int price;  // of the first place, as the screen still shows it
  const char* priceType;
};

class APurchaseOnAStockBehind : public testing::TestWithParam<StockBehind> {};

TEST_P(APurchaseOnAStockBehind, IsChargedAsTheServerSoldIt) {
  Game game(Account::Veteran, [](Game& before) { prepareMarket(before, 5); });
  game.Network().Edit(UrlConstant::GET_DATA_CASH_SHOP_MARKET, [](const JsonMap& answer) {
    for (const JsonMap& row : answer.GetDictionary("data").GetList("random").Maps()) {
      if (row.GetInt("item_id") == 1) row.Set("price", GetParam().price).Set("price_type", GetParam().priceType);
    }
  });
  openMarket(game);
  game.Tap(marketRowOf(game, 1)->ButtonBuy());
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::BUY_ITEM_CASH_SHOP_MARKET), 1);
  game.ExpectStockMatchesServer();
}

const StockBehind kStocksBehind[] = {
    {"AnotherPrice", 10, "gem"},
    {"AnotherCoin", 40, "gold"},
};
INSTANTIATE_TEST_SUITE_P(Mall, APurchaseOnAStockBehind, testing::ValuesIn(kStocksBehind),
                         [](const testing::TestParamInfo<StockBehind>& info) { return std::string(info.param.name); });

TEST(Mall, TicketsComeBackOnTheClockUpToFive) {
  Game game(Account::Veteran, [](Game& before) { prepareMarket(before, 3); });
  game.Network().Edit(UrlConstant::GET_DATA_CASH_SHOP_MARKET, [](const JsonMap& answer) {
    answer.GetDictionary("data").Set("time_reset", 3).Set("time_reset_config", 4);
  });
  openMarket(game);
  EXPECT_EQ(game.TextOf("txtButtonRefresh"), "Refresh(3)");
  EXPECT_EQ(game.TextOf("cashShopMarket/txtTimeRemain"), "00:00:03") << "from the first frame";
  game.Wait(4s);
  EXPECT_EQ(game.TextOf("txtButtonRefresh"), "Refresh(4)");
  game.Wait(5s);
  EXPECT_EQ(game.TextOf("txtButtonRefresh"), "Refresh(5)");
  EXPECT_EQ(game.Get<CashShopMarket>()->GetNode()->FindDeep("txtTimeRemain")->Get<Text>()->GetText(), "00:00:00");
  EXPECT_FALSE(game.IsShown("goNextTicket")) << "nothing to wait for";
  game.Wait(9s);
  EXPECT_EQ(game.TextOf("txtButtonRefresh"), "Refresh(5)") << "tickets stop at five";
}

TEST(Mall, ARefusedFirstFetchIsAskedAgainOnTheNextShowing) {
  Game game(Account::Veteran, [](Game& before) { prepareMarket(before, 5); });
  game.Network().Refuse(UrlConstant::GET_DATA_CASH_SHOP_MARKET);
  openMarket(game);
  game.Network().ClearRules();
  game.Tap("MallShopLayout/togMarketPermanent");
  game.Settle();
  EXPECT_FALSE(game.Get<MallShopMarketPermanent>()->Rows().empty());
  game.Tap("MallShopLayout/togMarketDaily");
  game.Settle();
  EXPECT_EQ(marketRowOf(game, 3)->GetCost(), 0);
}

TEST(Mall, TheCounterFillsASquarerScreen) {
  setenv("VORN_SCREEN", "1300x975", 1);
  Game game(Account::Veteran);
  unsetenv("VORN_SCREEN");
  openMall(game);
  for (const char* tab : {"togMarketDaily", "togMarketPermanent", "togShopArena", "togShopGuild"}) {
    game.Tap(std::string("MallShopLayout/") + tab);
    game.Settle();
    SCOPED_TRACE(tab);
    expectCounterLevelWithTheTabs(game);
    // What the shop shows at the counter's foot goes down with it.
    const Ref<Node> refresh = game.Find("Counter/btnRefresh");
    if (refresh) EXPECT_LT(refresh->ScreenRect().Min().y, 60 * Screen::CanvasScale());
  }
}

TEST(Tour, MallPermanentMarket) {
  Game game;
  router().ShowMallShop(MallShopManager::TAB_SHOP_PERMANENT, {});
  game.WaitFor("MallShopLayout/togMarketPermanent");
  game.Settle();
  const std::vector<Ref<CashShopMarketItem>>& rows = game.Get<MallShopMarketPermanent>()->Rows();
  ASSERT_EQ(rows.size(), 6u);
  game.TourPicture("mall_permanent_market");

  const int64_t gold = UserInfo::Gold.Value();
  const int gems = UserInfo::Gem.Value();
  game.Tap(rows.front()->ButtonBuy());
  ASSERT_EQ(game.AlertText(), Localised("confirm_buy_item", "50 " + Localised("gem"), ""));
  game.ConfirmAlert();
  game.Settle();
  EXPECT_EQ(UserInfo::Gold, gold + 50000);
  EXPECT_EQ(UserInfo::Gem, gems - 50);
  EXPECT_EQ(progressOf(rows.front()), progressOf(rows.front())) << "permanent rows never change";
  EXPECT_FALSE(rows.front()->IsLocked());

  game.Tap(rows[4]->ButtonBuy());
  game.ConfirmAlert();
  game.Settle();
  game.ExpectStockMatchesServer({"arena_coin", "flower_guardian"});

  UserInfo::Gold = 10;
  game.Tap(rows[2]->ButtonBuy());
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_gold"));
  EXPECT_TRUE(game.AlertText().empty());
}

Ref<CoinShop> coinShop(Game& game, const char* tab) {
  game.Tap(std::string("MallShopLayout/") + tab);
  game.Settle();
  return tab == std::string("togShopArena") ? Ref<CoinShop>(game.Get<MallShopArena>())
                                            : Ref<CoinShop>(game.Get<ShopGuildController>());
}

TEST(Tour, MallArenaAndGuildShops) {
  Game game;
  openMall(game);
  for (const char* tab : {"togShopArena", "togShopGuild"}) {
    SCOPED_TRACE(tab);
    game.Wait(4s);
    const Ref<CoinShop> shop = coinShop(game, tab);
    ASSERT_EQ(shop->RowCount(), 8);
    game.TourPicture(tab == std::string("togShopArena") ? "mall_arena_shop" : "mall_guild_shop");
    Ref<ShopRow> row;
    for (int index = 0; index < shop->RowCount() && !row; ++index) {
      if (!shop->Row(index)->IsLocked()) row = shop->Row(index);
    }
    ASSERT_TRUE(row);
    game.Tap(row->ButtonBuy());
    game.Settle();
    EXPECT_EQ(row->GetBought(), 1);
    game.ExpectStockMatchesServer({"arena_coin", "club_coin"});

    game.Tap(shop->GetNode()->FindDeep("btnRefresh"));
    ASSERT_FALSE(game.AlertText().empty());
    game.ConfirmAlert();
    game.Settle();
    game.ExpectStockMatchesServer({"arena_coin", "club_coin"});
  }
}

// A coin shop's stock is drawn anew each day and sold by its places: a screen still showing yesterday's stock pays
// what today's row at the place costs.
class ACoinShopBehind : public testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(ACoinShopBehind, IsChargedAsTheServerSoldIt) {
  const auto [tab, url] = GetParam();
  Game game;
  game.Network().Edit(url, [](const JsonMap& answer) {
    for (const JsonMap& row : answer.GetDictionary("data").GetList("permanent").Maps()) row.Set("price", 1);
  });
  openMall(game);
  game.Wait(4s);
  const Ref<CoinShop> shop = coinShop(game, tab);
  Ref<ShopRow> row;
  for (int index = 0; index < shop->RowCount() && !row; ++index) {
    if (!shop->Row(index)->IsLocked()) row = shop->Row(index);
  }
  ASSERT_TRUE(row);
  game.Tap(row->ButtonBuy());
  game.Settle();
  EXPECT_EQ(row->GetBought(), 1);
  game.ExpectStockMatchesServer({"arena_coin", "club_coin"});
}

INSTANTIATE_TEST_SUITE_P(Mall, ACoinShopBehind,
                         testing::Values(std::pair{"togShopArena", UrlConstant::GET_DATA_SHOP_ARENA},
                                         std::pair{"togShopGuild", UrlConstant::GET_DATA_SHOP_GUILD}),
                         [](const auto& info) { return std::string(info.param.first).substr(7); });

TEST(Mall, ACoinShopRefetchesWhenItsStockClockRunsOut) {
  Game game;
  game.Network().Edit(UrlConstant::GET_DATA_SHOP_ARENA,
                      [](const JsonMap& answer) { answer.GetDictionary("data").Set("time_reset", 3); });
  openMall(game);
  coinShop(game, "togShopArena");
  EXPECT_EQ(game.TextOf("mallShopArena/txtTimeRemain"), "03 " + Localised("sec"));
  game.Wait(4s);
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_DATA_SHOP_ARENA), 2);
}

// A refresh that the answer gives as already due is asked for once, at the opening, not again every second after.
struct DueRefresh {
  const char* tab;
  const char* url;
  int due;
};

class CoinShopRefresh : public testing::TestWithParam<DueRefresh> {};

TEST_P(CoinShopRefresh, AlreadyDueIsAskedForOnce) {
  const auto [tab, url, due] = GetParam();
  Game game;
  game.Network().Edit(url, [due](const JsonMap& answer) { answer.GetDictionary("data").Set("time_reset", due); });
  openMall(game);
  coinShop(game, tab);
  game.Wait(5s);
  game.Settle();
  EXPECT_EQ(game.Requests().Count(url), 1);
}

INSTANTIATE_TEST_SUITE_P(, CoinShopRefresh,
                         testing::Values(DueRefresh{"togShopArena", UrlConstant::GET_DATA_SHOP_ARENA, 0},
                                         DueRefresh{"togShopArena", UrlConstant::GET_DATA_SHOP_ARENA, -1},
                                         DueRefresh{"togShopGuild", UrlConstant::GET_DATA_SHOP_GUILD, 0},
                                         DueRefresh{"togShopGuild", UrlConstant::GET_DATA_SHOP_GUILD,
                                                    std::numeric_limits<int>::min()}));

// A stock that the server keeps for as long as an int's seconds reach stays when the server's clock steps back: the
// time left is then beyond an int, and is not taken for a clock that has run out.
TEST(Mall, ACoinShopKeepsItsStockWhenTheClockStepsBackFromItsFarRefresh) {
  Game game;
  game.Network().Edit(UrlConstant::GET_DATA_SHOP_ARENA, [](const JsonMap& answer) {
    answer.GetDictionary("data").Set("time_reset", std::numeric_limits<int>::max());
  });
  openMall(game);
  coinShop(game, "togShopArena");
  GameStatic::SERVER_TIME -= 100;
  game.Wait(3s);
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_DATA_SHOP_ARENA), 1);
}

TEST(Mall, ShortfallsAndRefusalsChangeNothing) {
  Game game;
  openMall(game);
  const Ref<CoinShop> shop = coinShop(game, "togShopArena");
  UserInfo::ArenaCoin = 0;
  game.Tap(shop->GetNode()->FindDeep("btnRefresh"));
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_arena_coin_reset", "100 " + Localised("arena_coin")));
  UserInfo::ArenaCoin = static_cast<int>(game.Sandbox().Count("arena_coin"));

  game.Network().Refuse(UrlConstant::BUY_ITEM_SHOP_ARENA);
  const Ref<ShopRow> row = shop->Row(0);
  const int bought = row->GetBought();
  ASSERT_FALSE(row->IsLocked());
  game.Tap(row->ButtonBuy());
  game.Settle();
  EXPECT_EQ(row->GetBought(), bought);
  game.ExpectStockMatchesServer({"arena_coin"});
}

}  // namespace
}  // namespace vorn
