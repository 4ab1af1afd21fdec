#include <gtest/gtest.h>

#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "core/player/user_info.h"
#include "engine/scene/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "shop/cash/cash_shop_gift_discount.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

MainGameController& router() { return MainGameController::Instance(); }

void openDiscounts(Game& game, const char* tab) {
  game.Tap("Gem/Plus");
  game.WaitFor("togGemGold");
  game.Settle();
  game.Tap(tab);
  game.Settle();
}

std::vector<int> idsOf(const std::vector<Ref<CashShopGiftDiscountItem>>& rows) {
  std::vector<int> ids;
  for (const Ref<CashShopGiftDiscountItem>& row : rows) ids.push_back(row->GetID());
  return ids;
}

TEST(Tour, CashShopGiftDiscounts) {
  Game game;
  openDiscounts(game, "togGiftDiscount");
  const auto& rows = game.Get<CashShopGiftDiscount>()->Rows();
  EXPECT_EQ(idsOf(rows), (std::vector<int>{2, 7, 10})) << "packs come in the order of their ids";
  for (const char* tab : {"togGiftDiscount", "togGiftDiscountVer2"}) {
    const Ref<Node> name = game.Get(std::string(tab) + "/Text");
    const float nameBottom =
        name->ScreenRect().Center().y - name->Get<Text>()->PreferredHeight() * Screen::CanvasScale() / 2;
    const Rect countdown = game.Get(std::string(tab) + "/txtTime")->ScreenRect();
    EXPECT_GT(nameBottom, countdown.Max().y) << tab << ": the countdown has a line of its own";
    EXPECT_GT(countdown.Min().y, game.Get(tab)->ScreenRect().Min().y) << tab;
  }
  game.TourPicture("gift_discount");

  const int gems = UserInfo::Gem.Value();
  game.Tap(rows.front()->ButtonBuy());
  ASSERT_FALSE(game.AlertText().empty());
  game.ConfirmAlert();
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems - 100) << "the price, not the old price";
  EXPECT_TRUE(rows.front()->IsLocked()) << "a pack of limit 1 is bought once";
  game.Tap(rows.front()->ButtonBuy());
  EXPECT_TRUE(game.AlertText().empty());
  game.ExpectStockMatchesServer();

  game.Tap("togGiftDiscountVer2");
  game.Settle();
  game.Wait(4s);
  game.TourPicture("gift_discount_v2");
  const auto& second = game.Get<CashShopGiftDiscountVer2>()->Rows();
  UserInfo::Gem = 10;
  game.Tap(second.front()->ButtonBuy());
  EXPECT_EQ(game.LastBubble(), Localised("not_enough_gem"));
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_EVENT_DISCOUNT_VER2), 0);
}

// The server takes its own price, whatever the pack showed: the player's gems follow what it took.
TEST(CashShopGiftDiscount, APackIsChargedWhatTheServerTook) {
  Game game;
  openDiscounts(game, "togGiftDiscount");
  const auto& rows = game.Get<CashShopGiftDiscount>()->Rows();
  game.Sandbox().Order({{"op", "price_cut"}, {"less", 10}});
  const int gems = UserInfo::Gem.Value();
  game.Tap(rows.front()->ButtonBuy());
  game.ConfirmAlert();
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems - 90) << "shown at 100, charged 90";
  game.ExpectStockMatchesServer();
}

TEST(CashShopGiftDiscount, ARefusedFetchStillShowsTheShop) {
  Game game;
  game.Network().Refuse(UrlConstant::INFO_EVENT_DISCOUNT).Always();
  router().ShowCashShop(6, {}, {}, false);
  game.Settle();
  EXPECT_TRUE(router().CashShop.IsOpen()) << "the shop does not wait for ever";
}

TEST(CashShopGiftDiscount, AnEndedOfferClosesTheShop) {
  Game game;
  game.Network()
      .Edit(UrlConstant::INFO_EVENT_DISCOUNT,
            [](const JsonMap& answer) { answer.GetDictionary("data").Set("end_time", 3); })
      .Always();
  router().ShowCashShop(6, {}, {}, false);
  game.Settle();
  game.Wait(4s);
  EXPECT_EQ(game.AlertText(), Localised("event_time_has_expired_press_close"));
  game.ConfirmAlert();
  game.Settle();
  EXPECT_FALSE(router().CashShop.IsOpen());
}

}  // namespace
}  // namespace vorn
