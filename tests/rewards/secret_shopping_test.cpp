/*
 * Buys and claims a package whose contents the player chooses. Slots 2 and 3 need a choice before
 * the buy button appears, and the claim request carries those choices in slot order. The first
 * test goes straight through to Done, while the second has the purchase and then the claim
 * refused, and finishes through the receive button after reopening. The controller's status and
 * its open slot are read directly, beside what the screen shows.
 */
#include <gtest/gtest.h>

#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "core/player/vip_helper.h"
#include "rewards/offers/secret_shopping_controller.h"
#include "tests/rewards/offer_flags.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;
using enum Enums::StatusReceive;

// Empty before the first opening and again after a claimed package is closed, so waits must test
// it for null.
Ref<SecretShoppingController> shop() { return MainGameController::Instance().SecretShopping.Get(); }

void openShop(Game& game) {
  game.Tap("ButtonSecretShopping");
  game.WaitUntil([] { return shop() && shop()->GetNode()->ActiveInTree(); });
  game.Settle();
}

/// Taps a slot and then the choice of that number in its panel.
void choose(Game& game, int slot, int choice) {
  // Slots and choices are numbered from one while the lists start at zero: slot 2 is entry 1. A
  // failed ASSERT below leaves only this helper, and the calling test carries on.
  game.Tap(shop()->Slots()[slot - 1]->GetNode());
  ASSERT_EQ(shop()->OpenSlot(), slot);
  game.Tap(shop()->Choices()[choice - 1]->GetNode());
}

TEST(Tour, SecretShopping) {
  Game game(Account::Veteran, WithOffers({"secret_gift"}));
  openShop(game);
  EXPECT_FALSE(game.IsShown("SecretShoppingLayout/btnBuy")) << "the choices come first";
  game.Tap("SecretShoppingLayout/btnCustom");
  EXPECT_EQ(shop()->OpenSlot(), 2) << "the first slot still to choose";
  game.Wait(0.5s);
  game.TourPicture("secret_shopping");
  game.Tap(shop()->Choices()[1]->GetNode());
  EXPECT_EQ(shop()->Slots()[1]->curSelectGift, 2);

  // The same slot twice closes its panel; another switches it.
  game.Tap(shop()->Slots()[2]->GetNode());
  game.Tap(shop()->Slots()[2]->GetNode());
  EXPECT_EQ(shop()->OpenSlot(), 0);
  game.Tap(shop()->Slots()[2]->GetNode());
  // Slot 3 is open at this point, so tapping slot 2 must move the panel there in one step and not
  // merely close it.
  game.Tap(shop()->Slots()[1]->GetNode());
  EXPECT_EQ(shop()->OpenSlot(), 2);
  game.Tap(shop()->Choices()[1]->GetNode());
  choose(game, 3, 1);
  ASSERT_TRUE(game.IsShown("SecretShoppingLayout/btnBuy"));

  const int vip = VipHelper::VipPoint;
  game.Tap("SecretShoppingLayout/btnBuy");
  game.Settle();
  EXPECT_EQ(shop()->Status(), Done);
  // Slot 2 took choice 2 and slot 3 choice 1; the first slot offers no choice and is not in the
  // list.
  EXPECT_EQ(game.Requests().Last(UrlConstant::RECEIVE_GIFT_SECRET_SHOPPING).GetString("choose_ids"), "[2,1]");
  EXPECT_EQ(VipHelper::VipPoint, vip + 200);
  EXPECT_TRUE(game.IsShown("SecretShoppingLayout/btnReceived"));
  EXPECT_FALSE(game.IsShown("ButtonSecretShopping"));
  game.ExpectStockMatchesServer();
  game.Back();
  EXPECT_FALSE(MainGameController::Instance().SecretShopping) << "a claimed package goes with its bundle";
}

TEST(SecretShopping, AClaimRefusedAfterThePurchaseIsMadeAgainByItsButton) {
  Game game(Account::Veteran, WithOffers({"secret_gift"}));
  openShop(game);
  choose(game, 2, 3);
  choose(game, 3, 2);
  game.Network().Refuse(UrlConstant::VORN_VERIFY_IAP);
  game.Tap("SecretShoppingLayout/btnBuy");
  game.Settle();
  EXPECT_EQ(shop()->Status(), None);
  EXPECT_FALSE(shop()->IsGettingGift()) << "a refused purchase lets the player leave";
  EXPECT_EQ(shop()->Slots()[1]->curSelectGift, 3) << "and keeps the choices";
  // The purchase now passes, as the first refusal has been used, and only the claim fails. The
  // status Claim records that the package is paid for.
  game.Network().Refuse(UrlConstant::RECEIVE_GIFT_SECRET_SHOPPING);
  game.Tap("SecretShoppingLayout/btnBuy");
  game.Settle();
  EXPECT_EQ(shop()->Status(), Claim);
  EXPECT_FALSE(shop()->IsGettingGift());
  game.ExpectStockMatchesServer();

  // Reopened, the package forgets its choices, even when bought.
  game.Back();
  EXPECT_FALSE(shop()->GetNode()->ActiveInTree());
  openShop(game);
  // Being paid for is not enough to show the button: both slots must be chosen again first.
  EXPECT_FALSE(game.IsShown("SecretShoppingLayout/btnReceive"));
  choose(game, 2, 1);
  choose(game, 3, 1);
  game.Tap("SecretShoppingLayout/btnReceive");
  game.Settle();
  EXPECT_EQ(shop()->Status(), Done);
  // The new choices are sent, not the 3 and 2 made before the purchase.
  EXPECT_EQ(game.Requests().Last(UrlConstant::RECEIVE_GIFT_SECRET_SHOPPING).GetString("choose_ids"), "[1,1]");
  game.ExpectStockMatchesServer();
}

}  // namespace
}  // namespace vorn
