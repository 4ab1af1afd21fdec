/*
 * Plays the shop's limited offers as a player would, tapping through the town and comparing gems,
 * gold and sent requests with what the sandbox server holds. runOffer switches an offer on in the
 * sandbox account and has the town ask for its events again, so it comes before any tap on the
 * offer's button or any opening through MainGameController. Balances are read just before the step
 * under test and compared as differences. Settle follows a tap so that its requests are answered,
 * and ExpectStockMatchesServer then catches a gain or a charge made on one side alone.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/main_game_controller.h"
#include "boot/loading_controller.h"
#include "core/constants/url_constant.h"
#include "core/player/user_info.h"
#include "engine/scene/camera.h"
#include "engine/ui/image.h"
#include "tests/rewards/offer_flags.h"
#include "tests/support/game.h"
#include "tests/support/network/period_records.h"
#include "tests/support/town_walk.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

/// Lets the sandbox run the offer of that event for this account, as it does for a player that qualifies.
void runOffer(Game& game, const std::string& event) {
  // A JsonMap is a handle: Set through the const reference writes into the account itself. The
  // event name is captured by value, so the patch does not depend on the caller's string.
  game.Sandbox().PatchAccount([event](const JsonMap& account) {
    // Each level is made only if it is absent, so a flag set earlier survives. A test that runs
    // "first_payment" and then "gift_comeback" ends with both offers on.
    if (!account.GetDictionary("features")) account.Set("features", JsonMap::New());
    const JsonMap features = account.GetDictionary("features");
    if (!features.GetDictionary("offers")) features.Set("offers", JsonMap::New());
    features.GetDictionary("offers").Set(event, true);
  });
  // The patch changes the sandbox alone. The town learns of the offer by asking for the ongoing
  // events again, and its button can be tapped once that has settled.
  MainGameController::Instance().GetAllEventsOngoing();
  game.Settle();
}

TEST(Tour, SpecialOffer) {
  Game game;
  runOffer(game, "special_offer");
  game.Tap("ButtonSpecialOffer");
  game.WaitFor("btnFree");
  game.Settle();
  const Rect frame = game.Get("SpecialOfferLayout/Panel")->ScreenRect();
  const Rect row = game.Get("SpecialOfferLayout/packageContainers")->ScreenRect();
  // ScreenRect is in screen units, so the 200 canvas units are scaled before the comparison. At a
  // scale of 0.5 the gap on either side must stay under 100.
  EXPECT_LT(row.Min().x - frame.Min().x, 200 * Screen::CanvasScale()) << "no side has room for a package of its own";
  EXPECT_LT(frame.Max().x - row.Max().x, 200 * Screen::CanvasScale());
  game.TourPicture("special_offer");
}

TEST(SpecialOffer, ReceivesFreeGemAndStorePackagesAndAPaidOneByItself) {
  Game game;
  runOffer(game, "special_offer");
  game.Tap("ButtonSpecialOffer");
  game.WaitFor("btnFree");
  game.Settle();
  // Read after the offer has opened and settled, so that nothing received on opening is mixed into
  // the differences below.
  const int gems = UserInfo::Gem.Value();
  const int64_t gold = UserInfo::Gold.Value();
  game.Tap("btnFree");
  game.Settle();
  EXPECT_EQ(UserInfo::Gold, gold + 30000);
  EXPECT_FALSE(game.IsShown("btnFree"));

  game.Tap("btnBuy");
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems - 100) << "the gems go once the server has answered";
  // Set before the payment, because the claim follows it without another tap. The refusal hits
  // that claim, which leaves the package paid for but not received.
  game.Network().Refuse(UrlConstant::GET_GIFT_SPECIAL_OFFER);
  game.Tap("btnPayment");
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems - 100) << "the paid package waits for its receipt";
  game.ExpectStockMatchesServer();

  // Closing and reopening makes the offer load again, and that loading is what claims the waiting
  // package: no button is tapped for it.
  game.Tap("btnClose");
  game.Tap("ButtonSpecialOffer");
  game.WaitUntil([&] { return game.IsShown("txtRefresh"); });
  game.Settle();
  // With 1000 gems at the start, the purchase leaves 900, the refused claim still 900, and the
  // reopening brings 1500.
  EXPECT_EQ(UserInfo::Gem, gems - 100 + 600) << "the package paid for is received when the offer opens";
  EXPECT_FALSE(game.IsShown("btnPayment"));
  game.ExpectStockMatchesServer();
  // The reload starts from the server's account, so a gain that existed only on the screen would
  // show up here as a difference.
  MainGameController::Instance().ReloadGame();
  game.RunToHome();
  game.ExpectStockMatchesServer();
}

TEST(SpecialOffer, AGemUnitPaidForBeforeIsReceivedWithoutPayingAgain) {
  Game game;
  game.Sandbox().PatchAccount([](const JsonMap& account) {
    // One unit of package "2" is recorded as paid for and waiting. The record's key is "offer_"
    // followed by the event's name, and it is written before runOffer so that the offer's first
    // answer already reports the unit.
    SetPeriodRecord(account, "offer_special_offer", JsonMap{{"waiting", JsonMap{{"2", 1}}}});
  });
  runOffer(game, "special_offer");
  // Taken before the offer opens, since the claim happens during the opening. A later reading
  // would hide gems charged by it.
  const int gems = UserInfo::Gem.Value();
  game.Tap("ButtonSpecialOffer");
  game.WaitFor("btnFree");
  game.Settle();
  // Exactly one claim: none would leave the unit waiting, and a second would ask again for a unit
  // already given.
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_SPECIAL_OFFER), 1);
  EXPECT_EQ(UserInfo::Gem, gems);
  game.ExpectStockMatchesServer();
}

// The server gives a unit that waits without taking gems, whatever the screen still shows of it: a screen that has not
// seen the unit paid for must not charge the gems of a purchase.
TEST(SpecialOffer, AUnitThatWaitsUnseenIsReceivedAsTheServerGaveIt) {
  Game game;
  game.Sandbox().PatchAccount([](const JsonMap& account) {
    SetPeriodRecord(account, "offer_special_offer", JsonMap{{"waiting", JsonMap{{"2", 1}}}});
  });
  // The edit touches the answer and not the sandbox's record: the screen reads that nothing waits
  // while the server still holds one unit. Always keeps it so for every later answer too, or a
  // refill would reveal the unit.
  game.Network()
      .Edit(UrlConstant::GET_INFO_SPECIAL_OFFER,
            [](const JsonMap& answer) {
              for (const JsonMap& package : answer.GetDictionary("data").GetList("list_package").Maps())
                package.Set("quantity", 0);
            })
      .Always();
  runOffer(game, "special_offer");
  game.Tap("ButtonSpecialOffer");
  game.WaitFor("btnBuy");
  game.Settle();
  game.Tap("btnBuy");
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_SPECIAL_OFFER), 1);
  // The real check of this test. The server took no gems for the waiting unit, so a client that
  // had deducted the price by itself would now hold fewer than the server.
  game.ExpectStockMatchesServer();
}

TEST(Tour, SpecialOfferNewbie) {
  Game game;
  runOffer(game, "special_offer_v2");
  // Opened through the controller instead of a button in the town.
  MainGameController::Instance().ShowSpecialOfferNewbie();
  game.WaitFor("btnFree");
  game.Settle();
  game.TourPicture("special_offer_newbie");
}

TEST(SpecialOffer, TheNewbieOfferIsBoughtAndReceived) {
  Game game;
  runOffer(game, "special_offer_v2");
  MainGameController::Instance().ShowSpecialOfferNewbie();
  game.WaitFor("btnFree");
  // Nothing is refused here, so a single tap runs through payment and claim: one gift request goes
  // out and the button disappears.
  game.Tap("btnPayment");
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_SPECIAL_OFFER_NEWBIE), 1);
  EXPECT_FALSE(game.IsShown("btnPayment"));
  game.ExpectStockMatchesServer();
}

TEST(Tour, ComebackOffer) {
  Game game;
  runOffer(game, "gift_comeback");
  game.Tap("ButtonComeback");
  game.WaitFor("Comeback1/btnFree");
  game.Settle();
  game.TourPicture("comeback_offer");
}

TEST(ComebackOffer, ClaimsTheOpenGiftAndAPurchaseAtOnce) {
  Game game;
  runOffer(game, "gift_comeback");
  game.Tap("ButtonComeback");
  game.WaitFor("Comeback1/btnFree");
  game.Settle();
  EXPECT_FALSE(game.IsShown("Comeback2/btnFree")) << "the second gift opens tomorrow";
  EXPECT_EQ(game.TextOf("Comeback2/txtStatus"), "Opens on day 2");
  const int gems = UserInfo::Gem.Value();
  game.Tap("Comeback1/btnFree");
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems + 100);
  // The refusal is for the claim that follows the purchase in the same tap. The package is then
  // paid for but unclaimed, and its buy button gives way to the free one.
  game.Network().Refuse(UrlConstant::RECEIVE_GIFT_COMEBACK_OFFER);
  game.Tap("Comeback3/btnBuy");
  game.Settle();
  EXPECT_TRUE(game.IsShown("Comeback3/btnFree")) << "a refused claim stays claimable";
  game.Tap("Comeback3/btnFree");
  game.Settle();
  // From 1000 gems the first gift makes 1100, the refused claim leaves 1100, and the repeated
  // claim adds 500 for 1600. The difference is counted from before the first gift, hence 600.
  EXPECT_EQ(UserInfo::Gem, gems + 600);
  EXPECT_EQ(game.TextOf("Comeback3/txtStatus"), Localised("received"));
  game.ExpectStockMatchesServer();
  game.Back();
  EXPECT_FALSE(MainGameController::Instance().comebackOfferController.IsOpen());
}

// An answer whose "data" is no record is taken as a refusal: the overlay that the town's button raised comes down,
// and an offer filled before keeps its packages.
TEST(ComebackOffer, AnAnswerWithoutARecordLeavesTheTownTappable) {
  Game game;
  // The smallest int stands where a record is expected. Times limits the replacement, so the
  // request after the last garbled one is answered normally.
  const auto garbleAnswers = [&game](int count) {
    game.Network().Replace(UrlConstant::GET_INFO_COMEBACK_OFFER, std::numeric_limits<int>::min()).Times(count);
  };
  // Must be a reference: it is bound before the offer runs, and the checks below need the
  // controller's state as it is at each of them, not a copy from the start.
  const auto& offer = MainGameController::Instance().comebackOfferController;
  // Two answers, because two requests precede the first check: the one with which the town
  // prepares the offer during runOffer, and the one from the tap on its button.
  garbleAnswers(2);
  runOffer(game, "gift_comeback");
  ASSERT_TRUE(offer) << "the town prepares the offer by itself";
  game.Tap("ButtonComeback");
  game.Settle();
  EXPECT_FALSE(LoadingController::Instance().CheckWating()) << "the overlay stays up with nothing to show";
  EXPECT_FALSE(offer.IsOpen());

  // The garbled answers are used up, so this opening fills the offer. The last part of the test
  // needs those packages to be there already.
  game.Tap("ButtonComeback");
  game.WaitFor("Comeback1/btnFree");
  game.Settle();
  game.Back();
  ASSERT_FALSE(offer.IsOpen());
  // This time the refill of a filled offer fails. Unlike the first tap, this one must still open
  // the popup, with the earlier packages.
  garbleAnswers(1);
  game.Tap("ButtonComeback");
  game.Settle();
  EXPECT_FALSE(LoadingController::Instance().CheckWating());
  EXPECT_TRUE(game.IsShown("Comeback1/btnFree")) << "it opens with the packages that it had";
}

TEST(ComebackOffer, ItsPurchaseIsAFirstTopUpThatCountsOnce) {
  Game game;
  // The first top-up offer must be running before the purchase, or the purchase would have nothing
  // to count towards.
  runOffer(game, "first_payment");
  game.Settle();
  ASSERT_TRUE(MainGameController::Instance().FirstPayment.IsOpen()) << "the running offer opens by itself";
  // The popup opened by itself over the town, so it is closed before the town's button is tapped.
  game.Tap("FirstPaymentLayout/btnClose");
  runOffer(game, "gift_comeback");
  game.Tap("ButtonComeback");
  game.WaitFor("Comeback3/btnBuy");
  game.Settle();
  game.Tap("Comeback3/btnBuy");
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_FIRST_PAYMENT), 1) << "a package without gems is paid for too";
  EXPECT_EQ(game.Requests().Last(UrlConstant::GET_GIFT_FIRST_PAYMENT).GetString("id"), "0");
  // The request count above covers the client's side, and this record the server's: one purchase
  // must be one payment in both.
  EXPECT_EQ(game.Sandbox().ReadAccount().GetDictionary("features").GetDictionary("first_payment").GetInt("payments"),
            1);
  game.ExpectStockMatchesServer();
}

// Expects a game that stands in the town, and returns with the bundle open and no gift chosen.
void openBundle(Game& game) {
  runOffer(game, "payment_super_sale");
  MainGameController::Instance().ShowCustomizableBundle();
  game.WaitFor("btnCustom");
  game.Settle();
}

TEST(Tour, CustomizableBundle) {
  Game game;
  openBundle(game);
  // A chosen gift takes the place of its slot's "?" and "Choose".
  ASSERT_TRUE(game.IsShown("Slot2/transBGSelect"));
  // A tap on a slot opens its choices, and a tap on a choice fills that slot.
  game.Tap("Slot2/btnMaskClick");
  game.Tap("Choice2/btnClick");
  EXPECT_FALSE(game.IsShown("Slot2/transBGSelect"));
  EXPECT_FALSE(game.Get("Slot2/transGiftContainer")->Children().empty());
  EXPECT_TRUE(game.IsShown("Slot3/transBGSelect")) << "a slot not yet chosen still asks";
  EXPECT_TRUE(game.CanTap("Slot2/btnMaskClick")) << "a chosen gift can be changed";
  game.Tap("Slot3/btnMaskClick");
  game.WaitFor("Choice1/btnClick");
  // The choices open below the slots, so the slot being filled stays in view and a second tap on it can close them.
  const Rect choices = game.Get("transSelectGift")->ScreenRect();
  // Screen y grows upwards: a slot lies above the choices when its lowest edge is at or over their
  // highest. The check after the loop uses the same order to keep the choices clear of the button
  // below.
  for (const char* slot : {"Slot1", "Slot2", "Slot3"})
    EXPECT_GE(game.Get(slot)->ScreenRect().Min().y, choices.Max().y) << slot;
  EXPECT_GE(choices.Min().y, game.Get("btnCustom")->ScreenRect().Max().y);
  EXPECT_TRUE(game.CanTap("Slot3/btnMaskClick"));
  game.TourPicture("customizable_bundle");
}

TEST(CustomizableBundle, SendsTheChosenGiftsAfterThePurchase) {
  Game game;
  openBundle(game);
  EXPECT_FALSE(game.IsShown("btnBuy")) << "every choice comes first";
  // Each tap on this button asks for the next open choice, so Choice3 and then Choice2 are sent as
  // "[3,2]". The order matters, as the list carries no slot names.
  game.Tap("btnCustom");
  game.Tap("Choice3/btnClick");
  game.Tap("btnCustom");
  game.Tap("Choice2/btnClick");
  const int gems = UserInfo::Gem.Value();
  const int64_t gold = UserInfo::Gold.Value();
  game.Tap("btnBuy");
  game.Settle();
  EXPECT_EQ(game.Requests().Last(UrlConstant::RECEIVE_GIFT_CUSTOMIZABLE_BUNDLE).GetString("choose_ids"), "[3,2]");
  EXPECT_EQ(UserInfo::Gem, gems + 800 + 300);
  EXPECT_EQ(UserInfo::Gold, gold + 1000000);
  EXPECT_TRUE(game.IsShown("btnReceived"));
  game.ExpectStockMatchesServer();
  game.Tap("btnClose");
  game.Settle();
  EXPECT_FALSE(MainGameController::Instance().CustomizableBundle) << "a received bundle goes with its popup";
}

// One case: the experience given to the account, and whether the town should open the bundle by
// itself at the level that follows from it.
struct BundleLevel {
  int64_t exp;
  bool opens;
};

// Lets a failing case be printed by its experience instead of as raw bytes.
void PrintTo(const BundleLevel& account, std::ostream* out) { *out << "exp " << account.exp; }

class BundleByLevel : public testing::TestWithParam<BundleLevel> {};

// The bundle's own text says from which level it is offered, and the town opens it by itself only from there.
TEST_P(BundleByLevel, OpensByItselfOnlyFromTheLevelThatItNames) {
  const auto [exp, opens] = GetParam();
  // The offer and the experience are set in the preparation step, before the town is reached.
  // Patched later, they would miss the moment at which the town decides what to open.
  Game game(Account::Veteran, [exp](Game& game) {
    WithOffers({"payment_super_sale"})(game);
    game.Sandbox().PatchAccount([exp](const JsonMap& account) { account.GetDictionary("items").Set("exp", exp); });
  });
  // Closes whatever the town opened by itself and gives the class names, so the bundle can be
  // counted among them. A count of 1 also rules out its opening twice.
  const std::vector<std::string> closed = CloseWithEscape(game, "the town");
  EXPECT_EQ(std::ranges::count(closed, "CustomizableBundleLayout"), opens ? 1 : 0) << "level " << UserInfo::Level;
  EXPECT_EQ(game.IsShown("ButtonCustomizableBundle"), opens) << "level " << UserInfo::Level;
}

// One account on each side of the required level, so both outcomes are covered.
INSTANTIATE_TEST_SUITE_P(CustomizableBundle, BundleByLevel,
                         testing::Values(BundleLevel{.exp = 2100, .opens = false},
                                         BundleLevel{.exp = 92000, .opens = true}));

TEST(Tour, SequentialOffer) {
  Game game;
  runOffer(game, "sequential_offer");
  game.Tap("ButtonSequentialOffer");
  game.WaitFor("Step1/btnFree");
  game.Settle();
  game.TourPicture("sequential_offer");
}

TEST(SequentialOffer, APackageOpensOnceThoseBeforeItAreDone) {
  Game game;
  runOffer(game, "sequential_offer");
  game.Tap("ButtonSequentialOffer");
  game.WaitFor("Step1/btnFree");
  game.Settle();
  EXPECT_FALSE(game.IsShown("Step2/transIconLock")) << "the free package before it counts at once";
  EXPECT_TRUE(game.IsShown("Step3/transIconLock"));
  EXPECT_FALSE(game.CanTap("Step3/btnPayment"));
  // The lock is drawn over the package, so its rectangle may not touch the texts, gifts or button
  // that a player should still be able to read.
  const Rect lock = game.Get("Step3/transIconLock/Lock")->ScreenRect();
  for (const char* shown : {"Step3/txtVipPoint", "Step3/transGiftContainer", "Step3/btnPayment"})
    EXPECT_TRUE(lock.Intersection(game.Get(shown)->ScreenRect()).Empty()) << "the lock leaves " << shown << " readable";

  game.Tap("Step1/btnFree");
  game.Settle();
  const int gems = UserInfo::Gem.Value();
  game.Tap("Step2/btnBuy");
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems - 50);
  EXPECT_TRUE(game.IsShown("Step3/transIconLock")) << "locks change at the next filling";

  // Buying step 2 does not lift the lock of step 3 on the open screen. The offer has to be filled
  // again, which closing and reopening does.
  game.Tap("btnClose");
  game.Tap("ButtonSequentialOffer");
  game.WaitFor("Step3/btnPayment");
  // The last package waits for the store's before it: it looks as locked as it is, and takes no tap.
  EXPECT_TRUE(game.IsShown("Step4/transIconLock"));
  EXPECT_TRUE(game.Get("Step4/btnBuy")->Get<Image>()->IsGrey()) << "a locked package looks buyable";
  EXPECT_FALSE(game.CanTap("Step4/btnBuy"));
  game.Tap("Step3/btnPayment");
  game.Settle();
  // From 1000 gems, step 2 leaves 950 and the package paid for in the store brings 1250.
  EXPECT_EQ(UserInfo::Gem, gems - 50 + 300);
  EXPECT_TRUE(game.IsShown("Step4/btnBuy")) << "the window has moved along the chain of four";
  EXPECT_FALSE(game.IsShown("Step4/transIconLock"));
  game.ExpectStockMatchesServer();
}

/// The counts of a package may be any number: one received with the greatest bought, or bought with the least waiting,
/// is done like any other.
TEST(SequentialOffer, PackagesWhoseCountsAreAtTheEndsOfTheirRangeAreReceived) {
  // The edit is installed before the town is reached, so that the first answer already carries the
  // extreme counts. The sandbox's own counts stay ordinary.
  Game game(Account::Veteran, [](Game& game) {
    game.Network()
        .Edit(UrlConstant::GET_INFO_SEQUENTIAL_OFFER,
              [](const JsonMap& answer) {
                const std::vector<JsonMap> packages = answer.GetDictionary("data").GetList("list_package").Maps();
                // Adding one to this count would overflow an int, as would taking one from the
                // count set on the next line, so neither package can be handled by plain
                // arithmetic on them.
                packages.at(0).Set("bought", std::numeric_limits<int>::max());
                packages.at(1).Set("quantity", std::numeric_limits<int>::min());
              })
        .Always();
  });
  runOffer(game, "sequential_offer");
  game.Tap("ButtonSequentialOffer");
  game.WaitFor("Step1/btnFree");
  game.Settle();
  game.Tap("Step1/btnFree");
  game.Settle();
  EXPECT_FALSE(game.IsShown("Step1/btnFree")) << "received";
  const int gems = UserInfo::Gem.Value();
  game.Tap("Step2/btnBuy");
  game.Settle();
  // The least quantity counts as nothing waiting, so the ordinary price of 50 gems is charged.
  EXPECT_EQ(UserInfo::Gem, gems - 50) << "no unit was waiting";
  EXPECT_EQ(game.TextOf("Step2/txtClaim"), Localised("received"));
}

}  // namespace
}  // namespace vorn
