/*
 * Plays offer screens through a running game against a sandbox server. A test switches on the
 * offers it needs, lets the screen open by itself or taps its town button, then compares what is
 * shown, what was requested and whether the controller outlives its closing. Buying a hero package
 * takes two requests, the purchase and then the claim of its gift, so the status goes from None to
 * Done, or stops at Claim when only the second is refused. Network rules are set before the action
 * whose request they must meet.
 */
#include <gtest/gtest.h>

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "boot/loading_controller.h"
#include "core/constants/url_constant.h"
#include "core/player/user_info.h"
#include "core/player/vip_helper.h"
#include "home/home_controller.h"
#include "rewards/offers/first_payment_manager.h"
#include "rewards/offers/lethal_heroes_controller.h"
#include "rewards/offers/super_heroes_controller.h"
#include "tests/rewards/offer_flags.h"
#include "tests/support/battle_player.h"
#include "tests/support/game.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

MainGameController& router() { return MainGameController::Instance(); }

/// The town's row of event icons is wider than its view once many events run; this brings back its first icons.
constexpr float kToTheRowsStart = 10;

// The screen is awaited without a tap because this offer opens by itself when the town first
// shows. The test then walks the tiers, closes the screen and opens it again by its button.
TEST(Tour, FirstPayment) {
  Game game(Account::Veteran, WithOffers({"first_payment"}));
  game.WaitFor("FirstPaymentLayout/btnPayment");
  EXPECT_EQ(router().FirstPayment->CurrentTab(), 1) << "nothing paid yet: the first tier";
  EXPECT_EQ(game.TextOf("txtRecharge"), "Top up any amount to receive this gift at once!");
  EXPECT_TRUE(game.IsShown("FirstPaymentLayout/imgPet"));
  game.Wait(0.5s);
  game.TourPicture("first_payment");

  game.Tap("btn100k");
  game.Settle();
  EXPECT_EQ(game.TextOf("txtRecharge"), "Top up 1000 more to receive this gift at once!");
  EXPECT_FALSE(game.IsShown("FirstPaymentLayout/imgPet"));
  EXPECT_TRUE(game.IsShown("FirstPaymentLayout/transGiftPet")) << "the tier's pet pieces, beside its model";
  EXPECT_TRUE(game.IsShown("FirstPaymentLayout/transGiftCon"));
  EXPECT_FALSE(game.IsShown("FirstPaymentLayout/transGiftCon2"));
  game.TourPicture("first_payment_pet");

  // Leaving the tier and coming back draws it a second time. Code that took entries out of the
  // offer's data while drawing would pass the first look and fail here.
  game.Tap("btn20k");
  game.Tap("btn100k");
  game.Settle();
  EXPECT_TRUE(game.IsShown("FirstPaymentLayout/transGiftPet")) << "the shown gift left the offer's own data whole";

  // The handle answers two questions: IsOpen tells whether the screen is showing, while its truth
  // value tells whether the controller still exists.
  game.Tap("FirstPaymentLayout/btnClose");
  EXPECT_FALSE(router().FirstPayment.IsOpen());
  EXPECT_TRUE(router().FirstPayment) << "kept for the next opening";
  game.Scroll("RightUI/Top/Scroll View", kToTheRowsStart);
  game.Tap("ButtonFirstPayment");
  EXPECT_TRUE(router().FirstPayment.IsOpen()) << "the button opens it on a day on which it has been shown";
  // Browsing the tiers and reopening the screen must not send a claim, as nothing has been paid.
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_FIRST_PAYMENT), 0);
}

// Closing destroys this controller, so an opening has to fetch the offer's data again. The second
// half refuses that fetch and expects neither a screen nor a waiting state to remain.
TEST(Tour, FirstPaymentGlobal) {
  Game game(Account::Veteran, WithOffers({"first_payment_global"}));
  game.Scroll("RightUI/Top/Scroll View", kToTheRowsStart);
  game.Tap("ButtonFirstPaymentGlobal");
  game.WaitFor("FirstPaymentGlobalLayout/btnPayment");
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_DATA_FIRST_PAYMENT_GLOBAL), 1);
  game.Wait(0.5s);
  game.TourPicture("first_payment_global");
  game.Back();
  EXPECT_FALSE(router().FirstPaymentGlobal) << "destroyed at every close";

  game.Network().Refuse(UrlConstant::GET_DATA_FIRST_PAYMENT_GLOBAL);
  game.Tap("ButtonFirstPaymentGlobal");
  game.Settle();
  EXPECT_FALSE(router().FirstPaymentGlobal);
  EXPECT_FALSE(LoadingController::Instance().CheckWating());
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// Looks the controller up anew at each call, because the handle becomes empty when a claimed
// package closes. Code that waits for the first opening must test the result for null before using
// it.
Ref<LethalHeroesController> lethalHeroes() { return router().dev2Module->LethalHeroes.Get(); }

TEST(Tour, LethalHeroes) {
  Game game(Account::Veteran, WithOffers({"instantly_pet"}));
  game.WaitUntil([] { return lethalHeroes() && lethalHeroes()->GetNode()->ActiveInTree(); });
  game.Settle();
  EXPECT_EQ(lethalHeroes()->Status(), Enums::StatusReceive::None);
  EXPECT_EQ(game.TextOf("LethalHeroesLayout/txtVipPoint"), "+300 VIP points");
  EXPECT_TRUE(game.IsShown("LethalHeroesLayout/imgBgEvent")) << "the package's own picture, from the asset host";
  EXPECT_FALSE(game.IsShown("LethalHeroesLayout/imgBgDefault"));
  game.Wait(0.5s);
  game.TourPicture("lethal_heroes");
  router().dev2Module->ShowLethalHeroes(false);  // the home's hidden preparation, while the player looks at it
  game.Settle();
  EXPECT_TRUE(lethalHeroes()->GetNode()->ActiveInTree());

  // Read before the purchase, so that the check is on the gain of 300 and not on whatever points
  // the account began with.
  const int vip = VipHelper::VipPoint;
  game.Tap("LethalHeroesLayout/btnBuy");
  game.Settle();
  EXPECT_EQ(lethalHeroes()->Status(), Enums::StatusReceive::Done);
  EXPECT_EQ(VipHelper::VipPoint, vip + 300);
  EXPECT_FALSE(game.IsShown("LethalHeroesLayout/btnBuy"));
  game.ExpectStockMatchesServer();
  game.Back();
  EXPECT_FALSE(router().dev2Module->LethalHeroes) << "a claimed package goes with its bundle";
}

// Walks both points of failure in turn. A refused verification leaves the status at None, and a
// refused claim after a good purchase leaves it at Claim. Reopening the screen then claims without
// a second purchase.
TEST(HeroPackages, AClaimRefusedAfterThePurchaseLetsThePlayerLeaveAndIsClaimedAtTheNextOpening) {
  Game game(Account::Veteran, WithOffers({"instantly_pet", "first_payment"}));
  game.WaitUntil([] { return lethalHeroes() && lethalHeroes()->GetNode()->ActiveInTree(); });
  game.Settle();
  game.Network().Refuse(UrlConstant::VORN_VERIFY_IAP);
  game.Tap("LethalHeroesLayout/btnBuy");
  game.Settle();
  EXPECT_EQ(lethalHeroes()->Status(), Enums::StatusReceive::None) << "a refused purchase changes nothing";
  // The earlier refusal was spent on the first tap, so this purchase is verified and only the
  // claim behind it fails.
  game.Network().Refuse(UrlConstant::RECEIVE_GIFT_LETHAL_HEROES);
  game.Tap("LethalHeroesLayout/btnBuy");
  game.Settle();
  EXPECT_EQ(lethalHeroes()->Status(), Enums::StatusReceive::Claim);
  EXPECT_FALSE(lethalHeroes()->IsGettingGift());
  game.ExpectStockMatchesServer();
  game.Back();
  EXPECT_FALSE(lethalHeroes()->GetNode()->ActiveInTree());

  // The purchase counted as a payment: the first two first-payment tiers are claimed one after the other.
  for (const char* tier : {"0", "500"}) {
    game.WaitUntil([] { return PopupController::Instance().popupGiftEvent.IsOpen(); });
    // Checked while the popup is still open: had the claim for tier 500 gone out before the first
    // popup was confirmed, the last request would already carry that id.
    EXPECT_EQ(game.Requests().Last(UrlConstant::GET_GIFT_FIRST_PAYMENT).GetString("id"), tier);
    game.Wait(3s);
    game.Tap("btnConfirm");
  }
  game.Settle();
  // Must be in place before the button is tapped, since the opening asks for this information and
  // takes the picture's name from the answer.
  game.Network().Edit(UrlConstant::GET_INFO_LETHAL_HEROES, [](const JsonMap& envelope) {
    envelope.GetDictionary("data").Set("name_texture", "no_such_picture");
  });
  game.Tap("ButtonLethalHeroes");
  game.Settle();
  EXPECT_EQ(lethalHeroes()->Status(), Enums::StatusReceive::Done) << "claimed as soon as it was filled";
  EXPECT_TRUE(game.IsShown("LethalHeroesLayout/imgBgDefault")) << "a picture that the host lacks leaves the default";
  EXPECT_FALSE(game.IsShown("LethalHeroesLayout/imgBgEvent"));
  // One refused claim and one at the reopening; a third would mean that the finished package had
  // been claimed again.
  EXPECT_EQ(game.Requests().Count(UrlConstant::RECEIVE_GIFT_LETHAL_HEROES), 2);
  game.ExpectStockMatchesServer();
}

TEST(Tour, SuperHeroes) {
  Game game(Account::Veteran, WithOffers({"first_payment_v2"}));
  router().homeController->TransformSuperHeroes()->SetActive(true);  // the home keeps it hidden by itself
  game.Tap("ButtonSuperHeroes");
  game.WaitUntil([] { return router().SuperHeroes.IsOpen(); });
  game.Settle();
  EXPECT_EQ(router().SuperHeroes->FeaturedCreature(), 1000003) << "a guardian";
  EXPECT_TRUE(game.IsShown("SuperHeroesLayout/imgBgEvent"));
  game.Wait(0.5s);
  game.TourPicture("super_heroes");
  // Holds the claim's answer back long enough for Back to be pressed while the request is still
  // running.
  game.Network().Delay(UrlConstant::RECEIVE_GIFT_SUPER_HEROES, 3);
  game.Tap("SuperHeroesLayout/btnBuy");
  // Back has to come after the claim has begun, otherwise the hold on the screen would not be what
  // keeps it open.
  game.WaitUntil([] { return router().SuperHeroes->IsGettingGift(); });
  game.Back();
  EXPECT_TRUE(router().SuperHeroes.IsOpen()) << "the claim after the purchase holds the screen";
  game.Settle();
  EXPECT_EQ(router().SuperHeroes->Status(), Enums::StatusReceive::Done);
  game.ExpectStockMatchesServer();
  // With the status at Done the hold is gone, so the same key now closes the screen and drops its
  // controller.
  game.Back();
  EXPECT_FALSE(router().SuperHeroes);
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {}  // namespace
}  // namespace vorn
