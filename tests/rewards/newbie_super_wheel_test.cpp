/*
 * Tests the wheel on which a purchased spin yields a gift chosen by the server. Buying moves the
 * status from None to Claim and adds gems and VIP points; turning asks the server for a sector and
 * a gift, runs the animation, and returns the status to None. The tests fix the sector by editing
 * the coming answer, and compare the stock with the server after purchases, turns, refusals and an
 * event that ends during a spin.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "core/player/user_info.h"
#include "core/player/vip_helper.h"
#include "rewards/offers/newbie_super_wheel_controller.h"
#include "tests/rewards/offer_flags.h"
#include "tests/support/game.h"
#include "tests/support/wheel_sectors.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;
using enum Enums::StatusReceive;

// Null before the wheel is first opened, so openWheel tests it before asking for its node.
Ref<NewbieSuperWheelController> wheel() { return MainGameController::Instance().NewbieSuperWheel.Get(); }

void openWheel(Game& game) {
  game.Tap("ButtonNewbieSuperWheel");
  game.WaitUntil([] { return wheel() && wheel()->GetNode()->ActiveInTree(); });
  game.Settle();
}

/// The server's next spin stops on this sector; its gift stays the server's.
void landOn(Game& game, int sector) {
  game.Network().Edit(UrlConstant::GET_GIFT_NEWBIE_SUPER_WHEEL,
                      [sector](const JsonMap& envelope) { envelope.GetDictionary("data").Set("index", sector); });
}

// Brings an angle of either sign and any number of turns into the range from 0 up to 360. fmod
// keeps the sign of its input, hence the added turn and the second fmod: -450 gives -90, then 270,
// while 800 gives 80, then 440, then 80 again.
float normalised(float angle) { return std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f); }

TEST(NewbieSuperWheel, EachSectorHoldsItsWholeGift) {
  Game game(Account::Veteran, WithOffers({"newbie_super_wheel"}));
  openWheel(game);
  const Ref<Node> disc = game.Get("NewbieSuperWheelLayout/Circle");
  const Ref<NewbieSuperWheelItem> first = disc->Find("Sector1")->Get<NewbieSuperWheelItem>();
  // Clears the sector's old items before it is filled again; otherwise they would stay beside the
  // new ones and the count of 2 would not hold.
  first->ClearTransform();
  // A gift of two different items, so that the sector has to find room for more than one.
  first->Init(JsonValue::Parse(R"({"id": 1, "percent": 10, "gift": {"gem": 50, "gold": 9000}})").AsMap(), 100);
  game.Frames(1);
  EXPECT_EQ(first->GetNode()->GetAllInChildren<GeneralItem>().size(), 2u);
  ExpectGiftsInsideSectors(disc, disc->Children(), 40);
}

TEST(Tour, NewbieSuperWheel) {
  Game game(Account::Veteran, WithOffers({"newbie_super_wheel"}));
  openWheel(game);
  EXPECT_EQ(wheel()->Status(), None);
  EXPECT_FLOAT_EQ(wheel()->Sectors()[0]->ratio, 5) << "weights 5 of 100";
  EXPECT_EQ(game.TextOf("NewbieSuperWheelLayout/txtGems"), "+500") << "the package's gems beside the price";
  EXPECT_LT(game.Get("NewbieSuperWheelLayout/Wheel")->ScreenRect().Max().x,
            game.Get("NewbieSuperWheelLayout/Side")->ScreenRect().Min().x)
      << "the wheel turns clear of the side panel";
  game.Wait(0.5s);
  game.TourPicture("newbie_super_wheel");

  // Both balances are read before the purchase, so the checks measure what the package added.
  const int vip = VipHelper::VipPoint;
  const int64_t gems = UserInfo::Gem.Value();
  game.Tap("NewbieSuperWheelLayout/btnPayment");
  game.Settle();
  EXPECT_EQ(wheel()->Status(), Claim);
  EXPECT_EQ(VipHelper::VipPoint, vip + 100);
  EXPECT_EQ(UserInfo::Gem, gems + 500) << "the package's gems come with its spin";
  game.ExpectStockMatchesServer();

  // Has to come before the turn, because it edits the answer to the request that the turn sends.
  landOn(game, 7);
  game.Tap("NewbieSuperWheelLayout/btnTurn");
  game.Wait(1s);
  EXPECT_TRUE(wheel()->IsRunningWheel());
  // Tried in the middle of the turn: the wheel must stay open, since the gift is still to be
  // handed over.
  game.Back();
  EXPECT_TRUE(wheel()->GetNode()->ActiveInTree()) << "closing waits for the wheel to stop";
  game.Wait(5s);
  EXPECT_FALSE(wheel()->IsRunningWheel());
  EXPECT_FLOAT_EQ(normalised(wheel()->WheelAngle()), 245.5f);
  EXPECT_EQ(wheel()->Status(), None) << "the next spin needs a purchase";
  game.Settle();
  game.ExpectStockMatchesServer();

  // The first spin is used up, so a second purchase is needed before the wheel turns again.
  game.Tap("NewbieSuperWheelLayout/btnPayment");
  game.Settle();
  landOn(game, 1);
  game.Tap("NewbieSuperWheelLayout/btnTurn");
  game.Wait(6s);
  EXPECT_FLOAT_EQ(normalised(wheel()->WheelAngle()), 337.5f) << "the second turn starts where the first stopped";
  game.Settle();
  game.ExpectStockMatchesServer();
  game.Back();
  EXPECT_FALSE(wheel()->GetNode()->ActiveInTree());
}

TEST(NewbieSuperWheel, TheEndOfTimeDuringASpinClosesTheWheelAndHandsOverItsGift) {
  Game game(Account::Veteran, WithOffers({"newbie_super_wheel"}));
  // Always applies the short time to each answer of this request. Without it a later answer could
  // bring back the real end, and the time would not run out during the spin.
  game.Network()
      .Edit(UrlConstant::GET_INFO_NEWBIE_SUPER_WHEEL,
            [](const JsonMap& envelope) { envelope.GetDictionary("data").Set("time_end", 4); })
      .Always();
  openWheel(game);
  game.Tap("NewbieSuperWheelLayout/btnPayment");
  game.Settle();
  game.Tap("NewbieSuperWheelLayout/btnTurn");
  // Makes sure that the turn has begun, so that the alert arrives while the wheel is moving.
  game.WaitUntil([] { return wheel()->IsRunningWheel(); });
  game.WaitUntil([&] { return !game.AlertText().empty(); }, 5s);
  EXPECT_TRUE(wheel()->IsRunningWheel());
  // Confirming closes the wheel in mid-turn, which Back cannot do. The gift must still reach the
  // player, as the stock check shows.
  game.ConfirmAlert();
  EXPECT_FALSE(wheel()->GetNode()->ActiveInTree());
  game.Settle();
  game.ExpectStockMatchesServer();
}

TEST(NewbieSuperWheel, RefusalsChangeNothingAndASectorOffTheWheelStillHandsOverItsGift) {
  Game game(Account::Veteran, WithOffers({"newbie_super_wheel"}));
  openWheel(game);
  game.Network().Refuse(UrlConstant::VORN_VERIFY_IAP);
  game.Tap("NewbieSuperWheelLayout/btnPayment");
  game.Settle();
  EXPECT_EQ(wheel()->Status(), None);
  // The refusal was spent on the first purchase, so this one goes through.
  game.Tap("NewbieSuperWheelLayout/btnPayment");
  game.Settle();
  game.Network().Refuse(UrlConstant::GET_GIFT_NEWBIE_SUPER_WHEEL);
  game.Tap("NewbieSuperWheelLayout/btnTurn");
  game.Settle();
  // One spin in total: the refused purchase added none, and the refused turn did not use up the
  // one that was bought.
  EXPECT_EQ(wheel()->SpinsBought(), 1);
  EXPECT_EQ(wheel()->Status(), Claim);
  game.ExpectStockMatchesServer();

  // A sector that the wheel does not have. There is nowhere to stop, so no animation runs, but the
  // gift in the answer still counts.
  landOn(game, 9);
  game.Tap("NewbieSuperWheelLayout/btnTurn");
  game.Settle();
  EXPECT_FALSE(wheel()->IsRunningWheel()) << "no turn";
  game.ExpectStockMatchesServer();
  game.Back();
  EXPECT_FALSE(wheel()->GetNode()->ActiveInTree());
}

}  // namespace
}  // namespace vorn
