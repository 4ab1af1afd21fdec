/*
 * Plays the fame wheel and the wishing wheels through the game and checks that coins, gems and
 * gifts agree with the sandbox server however a spin ends. A spin's answer comes at once but its
 * gifts are shown over several seconds, so many tests act in between: they close the window, buy
 * something, or let the month run out. Others alter, refuse or delay the server's answers before
 * the step that asks for them. The helpers open a wheel from the home and wait for its gifts, and
 * the last test runs one check over several kinds of wheel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "boot/loading_controller.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "rewards/quest_daily_helper.h"
#include "rewards/wheels/fame_wheel_controller.h"
#include "rewards/wheels/wishing_wheel_controller.h"
#include "rewards/wheels/wishing_wheel_effect_special_piece.h"
#include "rewards/wheels/wishing_wheel_items.h"
#include "rewards/wheels/wishing_wheel_tab.h"
#include "tests/support/game.h"
#include "tests/support/wheel_sectors.h"
#include "ui/popups/battle_tickets.h"
#include "ui/rewards/gift_reveal.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

MainGameController& router() { return MainGameController::Instance(); }
// Looked up at every call, not kept, since the tests close and reopen the window.
Ref<FameWheelController> fameWheel() { return router().dev2Module->FameWheel.Get(); }

// There are two steps: the gate with the list of wheels, then the wheel's own button. The gate
// already asks for the fame wheel's info to show its price, so a test that wants to alter only the
// opening's answer must act between the two taps.
void openFameWheel(Game& game) {
  game.Tap("VongQuay/Button");
  game.Tap("fame_wheel/btnGo");
  game.WaitFor("FameWheelLayout/btnSpin");
}

/// Gifts of two and three items: the sector stacks them, and shrinks them where they would not fit.
TEST(FameWheel, EachSectorHoldsItsWholeGift) {
  // The edit is made while the game is set up and holds for every answer, so the gate's request
  // does not use it up before the wheel opens.
  Game game(Account::Veteran, [](Game& game) {
    game.Network()
        .Edit(UrlConstant::GET_INFO_FAME_WHEEL,
              [](const JsonMap& answer) {
                const JsonMap data = answer.GetDictionary("data");
                data.GetList("turn_big")
                    .Maps()[0]
                    .Set("gift", JsonValue::Parse(R"({"gem": 500, "gold": 20000, "elixir": 5})"));
                data.GetList("turn_small").Maps()[0].Set("gift", JsonValue::Parse(R"({"gold": 2000, "gem": 10})"));
              })
        .Always();
  });
  openFameWheel(game);
  const Ref<Node> big = game.Get("FameWheelLayout/BigWheel");
  const Ref<Node> small = game.Get("FameWheelLayout/SmallWheel");
  EXPECT_EQ(big->Find("Sector1")->GetAllInChildren<GeneralItem>().size(), 3u);
  // Only the first sector of each wheel was given a larger gift, but all the sectors are measured,
  // so the ordinary gifts are checked too.
  ExpectGiftsInsideSectors(big, big->Children(), small->Size().x / 2);
  ExpectGiftsInsideSectors(small, small->Children(), 45);
}

TEST(Tour, FameWheel) {
  Game game;
  openFameWheel(game);
  EXPECT_EQ(game.TextOf("txtTurnBonus"), "0/30");
  const int coins = UserInfo::FameCoin.Value();
  game.Tap("btnSpin");
  game.Wait(1s);
  EXPECT_TRUE(fameWheel()->IsStarted());
  // The wheel still turns from the single spin a second ago, so this tap must be ignored, and the
  // count of requests stays at 1.
  game.Tap("btnSpinTen");
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_FAME_WHEEL), 1) << "no second spin while one turns";
  game.Wait(4.5s);
  EXPECT_FALSE(fameWheel()->IsStarted());
  EXPECT_EQ(UserInfo::FameCoin, coins - 1);
  EXPECT_EQ(game.TextOf("txtTurnBonus"), "1/30");
  game.ExpectStockMatchesServer({"fame_coin"});
  game.Wait(3s);
  game.TourPicture("fame_wheel");

  // A ten-spin adds ten to the bonus count, which goes from 1/30 to 11/30 by the time the panel is
  // closed.
  game.Tap("btnSpinTen");
  game.Wait(4s);
  EXPECT_TRUE(game.IsShown("transGiftPanel"));
  EXPECT_FALSE(game.IsShown("btnClosePanel")) << "while the rows are revealed";
  // The close button appears only after the last row, so the panel must be done before the tap on
  // it below.
  game.WaitUntil([] { return fameWheel()->IsPanelDone(); });
  game.TourPicture("fame_wheel_ten");
  game.ExpectStockMatchesServer({"fame_coin"});
  game.Tap("btnClosePanel");
  EXPECT_EQ(game.TextOf("txtTurnBonus"), "11/30");
  game.Tap("btnBack");
  EXPECT_FALSE(router().dev2Module->FameWheel.IsOpen());
  EXPECT_TRUE(game.CanTap("VongQuay/Button"));
}

TEST(FameWheel, EveryGiftArrivesWhenItsSpinIsCutShort) {
  Game game;
  openFameWheel(game);
  game.Tap("btnSpin");
  game.Wait(2s);
  // Closes the window past its own buttons, two seconds into the spin, when the wheel has not
  // stopped. Gifts that were still to be shown must be paid all the same.
  router().dev2Module->HideFameWheel();
  game.Settle();
  game.ExpectStockMatchesServer({"fame_coin"});

  router().dev2Module->ShowFameWheel();
  game.WaitFor("FameWheelLayout/btnSpin");
  game.Tap("btnSpinTen");
  // Long enough for the wheel to stop; the back key would not close the window while it turns.
  game.Wait(5.5s);
  game.Back();
  EXPECT_FALSE(router().dev2Module->FameWheel.IsOpen()) << "the back key closes it once the wheel has stopped";
  game.ExpectStockMatchesServer({"fame_coin"});
}

TEST(FameWheel, TheMonthsEndMidSpinRefillsItAndKeepsTheGifts) {
  Game game;
  game.Tap("VongQuay/Button");
  game.Settle();
  // The gate's own request has settled by now, so this edit meets the opening's answer. With 3
  // left to the month's end, the countdown runs out during the ten-spin below, and by 3.8 seconds
  // both the gifts and the alert are up.
  game.Network().Edit(UrlConstant::GET_INFO_FAME_WHEEL,
                      [](const JsonMap& answer) { answer.GetDictionary("data").Set("next_month", 3); });
  game.Tap("fame_wheel/btnGo");
  game.WaitFor("FameWheelLayout/btnSpin");
  game.Tap("btnSpinTen");
  game.Wait(3.8s);
  EXPECT_TRUE(game.IsShown("transGiftPanel"));
  // Confirming the alert makes the wheel ask for its info a third time. The refill must neither
  // drop the gifts on the panel nor leave the wheel marked as started.
  game.ConfirmAlert();
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_INFO_FAME_WHEEL), 3) << "the gate's price, the opening, the refill";
  game.ExpectStockMatchesServer({"fame_coin"});
  EXPECT_FALSE(fameWheel()->IsStarted());
  game.Back();
  EXPECT_FALSE(router().dev2Module->FameWheel.IsOpen());
}

TEST(FameWheel, BonusClaimsAndThePetExchange) {
  Game game;
  // Enough coins for the six ten-spins below.
  game.Sandbox().PatchAccount([](const JsonMap& account) { account.GetDictionary("items").Set("fame_coin", 70); });
  openFameWheel(game);
  for (int spins = 0; spins < 6; ++spins) {
    game.Tap("btnSpinTen");
    // Both conditions matter: the rows may be done while the wheel still turns, and a spin asked
    // for then would be ignored, leaving the count short of 60.
    game.WaitUntil([] { return fameWheel()->IsPanelDone() && !fameWheel()->IsStarted(); });
    game.Tap("btnClosePanel");
  }
  // The count is not capped at its goal. Each claim takes 30 off, so 60/30 can be claimed twice,
  // through 30/30 down to 0/30.
  EXPECT_EQ(game.TextOf("txtTurnBonus"), "60/30");
  game.Tap("transPetBonus");
  game.Settle();
  EXPECT_EQ(game.TextOf("txtTurnBonus"), "30/30") << "still claimable";
  game.Tap("transPetBonus");
  game.Settle();
  EXPECT_EQ(game.TextOf("txtTurnBonus"), "0/30");
  game.ExpectStockMatchesServer({"fame_coin"});

  const int gems = UserInfo::Gem.Value();
  // The pet on offer is exchanged for 100 gems, after a confirmation.
  game.Tap("btnRefreshPet");
  game.ConfirmAlert();
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems - 100);
  game.ExpectStockMatchesServer();
}

// The coins that a spin spent come from its answer's balances, not from the count of coins that its data shows, which
// a garbled answer may give at the least int: the player's coins are the server's.
TEST(FameWheel, ASpinsCoinsAreItsBalanceWhateverItsDataSays) {
  Game game;
  openFameWheel(game);
  game.Network().Edit(UrlConstant::GET_GIFT_FAME_WHEEL, [](const JsonMap& answer) {
    // The least int also makes a difference unsafe to compute: taking it from any count of zero or
    // more passes the largest int.
    answer.GetDictionary("data").Set("fame_coin", std::numeric_limits<int>::min());
  });
  game.Tap("btnSpin");
  game.Wait(5s);
  EXPECT_FALSE(fameWheel()->IsStarted());
  EXPECT_EQ(UserInfo::FameCoin, game.Sandbox().Count("fame_coin"));
  game.ExpectStockMatchesServer({"fame_coin"});
}

TEST(FameWheel, RefusalsChangeNothingAndARefusedOpeningCloses) {
  Game game;
  game.Tap("VongQuay/Button");
  game.Settle();
  // Set after the gate has settled, so that the opening is refused and not the gate's price.
  game.Network().Refuse(UrlConstant::GET_INFO_FAME_WHEEL);
  game.Tap("fame_wheel/btnGo");
  game.Settle();
  EXPECT_FALSE(router().dev2Module->FameWheel.IsOpen());
  EXPECT_TRUE(game.CanTap("VongQuay/Button")) << "the home is back";

  // The refusal was spent on the failed opening, so the wheel opens normally here.
  openFameWheel(game);
  const int coins = UserInfo::FameCoin.Value();
  game.Network().Refuse(UrlConstant::GET_GIFT_FAME_WHEEL);
  game.Tap("btnSpin");
  game.Settle();
  EXPECT_FALSE(fameWheel()->IsStarted());
  EXPECT_EQ(UserInfo::FameCoin, coins);
  EXPECT_EQ(game.TextOf("txtTurnBonus"), "0/30");

  game.Sandbox().PatchAccount([](const JsonMap& account) { account.GetDictionary("items").Set("fame_coin", 0); });
  // The server's account and the client's copy are both emptied. The client decides from its own
  // count whether to ask, and the stock check at the end compares the two.
  UserInfo::FameCoin = 0;
  game.Tap("btnSpin");
  // The one request is the refused spin above; without coins no other is sent.
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_FAME_WHEEL), 1);
  const int gems = UserInfo::Gem.Value();
  // The purchase is left at the quantity the window proposes: one coin, for 100 gems.
  game.Tap("btnFameCoinPlus");
  game.Tap("btnConfirm");
  game.Settle();
  EXPECT_EQ(UserInfo::FameCoin, 1);
  EXPECT_EQ(UserInfo::Gem, gems - 100);
  game.ExpectStockMatchesServer({"fame_coin"});
}

Ref<WishingWheelController> wishingWheel() { return router().WishingWheel.Get(); }

/// Until the panel has shown every gift and the wheel has stopped.
void waitForPanel(Game& game) {
  // No single condition is enough: a single spin's panel comes only after the stop, while a
  // ten-spin's comes when the wheel still turns and may finish before it or after it.
  game.WaitUntil(
      [] { return wishingWheel()->IsPanelShown() && wishingWheel()->IsPanelDone() && !wishingWheel()->IsSpinning(); });
}

// The name given is that of the wheel's card in the list, such as "gold_wheel", not that of the
// node it opens, such as "WishingWheelGold".
void openWishingWheel(Game& game, const char* wheel) {
  game.Tap("VongQuay/Button");
  game.Tap(std::string(wheel) + "/btnGo");
  game.Settle();
}

TEST(WishingWheel, EachSectorHoldsItsWholeGift) {
  Game game;
  openWishingWheel(game, "gold_wheel");
  const Ref<Node> disc = game.Get("WishingWheelGold/Circle");
  const Ref<WishingWheelItem> first = disc->Find("Slot1")->Get<WishingWheelItem>();
  // Fills the slot in place with a gift of three items, without asking the server. One frame
  // passes before the items are counted and measured.
  first->Init(JsonValue::Parse(R"({"slot": 1, "ratio": 10, "gift": {"gem": 50, "gold": 9000, "elixir": 5}})").AsMap(),
              100);
  game.Frames(1);
  EXPECT_EQ(first->GetNode()->GetAllInChildren<GeneralItem>().size(), 3u);
  ExpectGiftsInsideSectors(disc, disc->Children(), 48);
}

TEST(Tour, WishingWheel) {
  Game game;
  openWishingWheel(game, "silver_wheel");
  const Locator silver("WishingWheelSilver");
  ASSERT_TRUE(game.IsShown(silver));
  const int coins = UserInfo::SilverWheel.Value();
  game.TourPicture("wishing_wheel_silver");
  game.Tap("WishingWheelSilver/btnTurnOne");
  game.Wait(2s);
  EXPECT_FALSE(game.IsShown("transPanelGift")) << "a single spin's gift waits for the stop";
  // The back key is tried during the turn, and the window must stay open. The next steps rely on
  // it to show this spin's gift.
  game.Back();
  EXPECT_TRUE(router().WishingWheel.IsOpen()) << "no closing while it turns";
  waitForPanel(game);
  EXPECT_EQ(UserInfo::SilverWheel, coins - 1);
  game.ExpectStockMatchesServer({"silver_coin"});
  game.Tap("btnOKSilver");
  game.Tap("WishingWheelSilver/btnTurnTen");
  game.Wait(1.8s);
  EXPECT_TRUE(game.IsShown("transPanelGift")) << "a ten-spin's gifts come while the wheel still turns";
  waitForPanel(game);
  // One coin for the single spin and eight for the ten: 1 + 8 = 9.
  EXPECT_EQ(UserInfo::SilverWheel, coins - 9);
  game.TourPicture("wishing_wheel_gifts");
  game.ExpectStockMatchesServer({"silver_coin"});
  // The first step back closes only the gift panel; the wheel itself is left with its own button.
  game.Back();
  EXPECT_FALSE(game.IsShown("transPanelGift"));
  game.Tap("btnBack");
  EXPECT_FALSE(router().WishingWheel.IsOpen());

  // Opened with 0 the window starts at the choice between the wheels, where the cards in the list
  // lead straight to one of them.
  router().ShowWishingWheel(0);
  game.Settle();
  EXPECT_TRUE(game.IsShown("transSelectWheel")) << "the chooser again";
  game.TourPicture("wishing_wheel_chooser");
  game.Tap("btnSelectGold");
  game.Settle();
  EXPECT_TRUE(game.IsShown("WishingWheelGold"));
  game.TourPicture("wishing_wheel_gold");
}

/// Lists the silver wheel's daily quest in the day's quests, which the sandbox leaves out.
void withSilverSpinQuest(Game& game) {
  game.Network().Edit(UrlConstant::QUEST_DAILY_INFO, [](const JsonMap& answer) {
    // The progress is the current count followed by the goal. At 2 of 5, a request that counts
    // once gives 3, while one counted by its spins would have gone past the goal.
    answer.GetDictionary("data")
        .GetList("missions")
        .Add(JsonMap{{"id", 90},
                     {"key", QuestDailyHelper::SPIN_SILVER},
                     {"progress", JsonList{2, 5}},
                     {"gift", JsonMap{{"gold", 100}}},
                     {"status", "none"},
                     {"priority", 9}});
  });
}

TEST(WishingWheel, GiftsArriveOnceWhenTheWindowGoesMidSpin) {
  Game game(Account::Veteran, withSilverSpinQuest);
  openWishingWheel(game, "gold_wheel");
  game.Tap("WishingWheelGold/btnTurnTen");
  // The two closings fall at different stages of a ten-spin: here after 2.5 seconds and below
  // after 0.5. In both cases each gift must be paid once, whether it was shown before the closing
  // or not.
  game.Wait(2.5s);
  router().HideWishingWheel();
  game.Settle();
  game.ExpectStockMatchesServer({"gold_coin"});
  // The closing must not ask for the gifts again; they come from the answer already received.
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_WISHING_WHEEL_GOLD), 1);

  openWishingWheel(game, "silver_wheel");
  const Goal* quest = QuestDailyHelper::GetDicQuestData().Find(QuestDailyHelper::SPIN_SILVER);
  ASSERT_TRUE(quest);
  ASSERT_EQ(quest->Current, 2);
  game.Tap("WishingWheelSilver/btnTurnTen");
  game.Wait(0.5s);
  router().HideWishingWheel();
  game.Settle();
  game.ExpectStockMatchesServer({"silver_coin"});
  // Looked up again, since nothing here keeps the earlier pointer valid while the spin changes the
  // quests.
  quest = QuestDailyHelper::GetDicQuestData().Find(QuestDailyHelper::SPIN_SILVER);
  ASSERT_TRUE(quest);
  EXPECT_EQ(quest->Current, 3) << "ten spins in one request count once";
}

// The gems of a spin reach the player only as they are shown, so the server's total in the answer to a purchase made
// meanwhile says nothing of what the purchase cost.
TEST(WishingWheel, CoinsBoughtWhileASpinsGiftsAreShownCostTheirPriceOnly) {
  Game game;
  openWishingWheel(game, "gold_wheel");
  game.Tap("WishingWheelGold/btnTurnTen");
  game.Wait(0.5s);
  // If the wheel had already stopped, the purchase would prove nothing about gifts that are still
  // to be shown.
  ASSERT_TRUE(wishingWheel()->IsSpinning());
  const int64_t gems = UserInfo::Gem.Value();
  game.Tap("GoldWheel/Plus");
  game.Tap("cgBtnConfirm");
  game.WaitUntil([&] { return game.Requests().Count(UrlConstant::BUY_WISHING_WHEEL_GOLD) == 1; });
  game.Wait(0.2s);
  // The server's total already holds all the gems of the spin. Had the purchase taken it over, the
  // gems not shown yet would have lifted the count above where it started.
  EXPECT_LE(UserInfo::Gem, gems);
  waitForPanel(game);
  game.Settle();
  game.ExpectStockMatchesServer({"gold_coin"});
}

// The same for the battle tickets that every mode sells through the router, bought over a spin.
TEST(WishingWheel, TicketsBoughtWhileASpinsGemsAreShownCostTheirPriceOnly) {
  Game game;
  openWishingWheel(game, "gold_wheel");
  game.Tap("WishingWheelGold/btnTurnTen");
  game.Wait(0.5s);
  // The test needs gems that are won but not shown yet; with none held back, the sums below could
  // not go wrong.
  ASSERT_GT(GiftReveal::GemsHeld(), 0);
  int answers = 0;
  router().ShowBuyBattleTicket([&](const std::string& result) { answers += TakeBoughtTickets(result, "world_boss"); },
                               {}, {}, false, {});
  const int quantity = std::stoi(game.TextOf("inputQuantity"));
  // What the player owns is the count shown plus the gems held back. Revealing moves gems from one
  // to the other and leaves the sum alone: 1000 + 50 is the same as 1020 + 30. So the sum changes
  // only by the purchase, however many gifts appear meanwhile.
  const int64_t owned = UserInfo::Gem.Value() + GiftReveal::GemsHeld();
  game.Tap("cgBtnConfirm");
  // The answer must have been taken before the sums are compared, and comparing at once keeps the
  // check within the spin.
  game.WaitUntil([&] { return answers == 1; });
  EXPECT_EQ(UserInfo::Gem.Value() + GiftReveal::GemsHeld(),
            owned - int64_t{quantity} * GameStatic::BATTLE_TICKET_PRICE);
  waitForPanel(game);
  game.Settle();
  game.ExpectStockMatchesServer({"gold_coin"});
}

TEST(WishingWheel, WonSectorsLockAndResetsAreFreeOrPaid) {
  Game game;
  game.Network().Edit(UrlConstant::GET_GIFT_WISHING_WHEEL_SILVER, [](const JsonMap& answer) {
    // Every gift is moved to slot 1, so the test knows which sector the spin will lock.
    for (const JsonMap& record : answer.GetDictionary("data").GetList("gift").Maps()) record.Set("slot", 1);
  });
  openWishingWheel(game, "silver_wheel");
  EXPECT_FALSE(game.IsShown("WishingWheelSilver/Slot1/transLock"));
  game.Tap("WishingWheelSilver/btnTurnOne");
  waitForPanel(game);
  EXPECT_TRUE(game.Find("WishingWheelSilver/Slot1/transLock")) << "slot 1 locks once won";
  game.Tap("btnOKSilver");
  game.ExpectStockMatchesServer({"silver_coin"});

  const int gems = UserInfo::Gem.Value();
  game.Tap("WishingWheelSilver/btnReset");
  // While the reset has a price it asks first, then takes 50 gems.
  game.ConfirmAlert();
  game.Settle();
  EXPECT_EQ(UserInfo::Gem, gems - 50);
  EXPECT_FALSE(game.Find("WishingWheelSilver/Slot1/transLock")) << "a reset opens the sectors again";
  game.ExpectStockMatchesServer();

  // With no time left until the next refresh, the server gives the next reset free. The window is
  // closed and opened again below because the client learns of the change only when it asks for
  // the wheel's info.
  game.Sandbox().PatchAccount([](const JsonMap& account) {
    account.GetDictionary("features").GetDictionary("wishing_wheel_silver").Set("next_refresh", 0);
  });
  router().HideWishingWheel();
  openWishingWheel(game, "silver_wheel");
  EXPECT_FALSE(game.IsShown("WishingWheelSilver/CostBox")) << "the reset is free";
  game.Tap("WishingWheelSilver/btnReset");
  game.Settle();
  // Compared with the gems from before the paid reset: only that one has cost anything. The price
  // box then returns, as the free reset has been used.
  EXPECT_EQ(UserInfo::Gem, gems - 50) << "without a confirmation or a fee";
  EXPECT_TRUE(game.IsShown("WishingWheelSilver/CostBox"));
  game.ExpectStockMatchesServer();
}

TEST(WishingWheel, RefusalsAndShortStockChangeNothing) {
  Game game;
  openWishingWheel(game, "silver_wheel");
  const int coins = UserInfo::SilverWheel.Value();
  game.Network().Refuse(UrlConstant::GET_GIFT_WISHING_WHEEL_SILVER);
  game.Tap("WishingWheelSilver/btnTurnTen");
  game.Settle();
  EXPECT_FALSE(router().WishingWheel->IsSpinning());
  EXPECT_EQ(UserInfo::SilverWheel, coins);

  game.Sandbox().PatchAccount([](const JsonMap& account) { account.GetDictionary("items").Set("silver_coin", 7); });
  // One coin short of the eight that ten spins cost, on the server and in the client alike, so the
  // client itself stops the spin.
  UserInfo::SilverWheel = 7;
  game.Tap("WishingWheelSilver/btnTurnTen");
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_WISHING_WHEEL_SILVER), 1) << "ten spins need 8 coins";
  const int gemsBefore = UserInfo::Gem.Value();
  game.Tap("BubbleAlert/btnBuy");
  game.Tap("btnConfirm");
  game.Settle();
  // The bubble's purchase brings the missing coin, 7 + 1, for 20 gems.
  EXPECT_EQ(UserInfo::SilverWheel, 8) << "a coin bought from the bubble";
  EXPECT_EQ(UserInfo::Gem, gemsBefore - 20);
  game.ExpectStockMatchesServer({"silver_coin"});
  const int gems = UserInfo::Gem.Value();
  game.Tap("WishingWheelSilver/btnTurnOne");
  waitForPanel(game);
  game.Tap("btnOKSilver");
  game.Back();
  EXPECT_FALSE(router().WishingWheel.IsOpen());
  EXPECT_EQ(UserInfo::Gem, gems);
  game.ExpectStockMatchesServer({"silver_coin"});
}

// After a reset the wheel asks for its sectors again, and the player waits for them behind the overlay.
TEST(WishingWheel, AResetWaitsForTheWheelToBeRefilled) {
  Game game;
  openWishingWheel(game, "silver_wheel");
  // Set once the wheel is open, so the delay falls on the request that follows the reset.
  game.Network().Delay(UrlConstant::INFO_WISHING_WHEEL_SILVER, 4);
  game.Tap("WishingWheelSilver/btnReset");
  game.ConfirmAlert();
  // The reset has been answered by now but its sectors have not, and the overlay must still be up.
  // The longer wait below outlasts the delay.
  game.Wait(2s);
  EXPECT_TRUE(LoadingController::Instance().CheckWating()) << "the overlay came down before the sectors";
  game.Wait(4s);
  game.Settle();
  EXPECT_FALSE(LoadingController::Instance().CheckWating());
  EXPECT_TRUE(game.CanTap("WishingWheelSilver/btnTurnOne"));
}

TEST(WishingWheel, RarePiecesArePresentedOneAfterAnother) {
  Game game;
  game.Network().Edit(UrlConstant::GET_GIFT_WISHING_WHEEL_GOLD, [](const JsonMap& answer) {
    // The whole answer is replaced by two pieces, of pets 5005 and 5001, so the order of the
    // presentations is known.
    answer.Set("data",
               JsonMap{{"gift", JsonList{JsonMap{{"slot", 1}, {"gift", JsonMap{{"piece", JsonMap{{"5005", 100}}}}}},
                                         JsonMap{{"slot", 2}, {"gift", JsonMap{{"piece", JsonMap{{"5001", 100}}}}}}}}});
  });
  openWishingWheel(game, "gold_wheel");
  game.Tap("WishingWheelGold/btnTurnTen");
  waitForPanel(game);
  game.Settle();
  const auto presentation = [] { return wishingWheel()->Presentation(); };
  ASSERT_TRUE(game.IsShown("effectSpecialPiece"));
  // The first piece is on show and the second waits behind it.
  EXPECT_EQ(presentation()->CurrentPet(), 5005);
  EXPECT_EQ(presentation()->Waiting(), 1u);
  game.TourPicture("wishing_wheel_rare_piece");
  // Each step back dismisses one presentation. After the last one only the effect goes, and the
  // wheel stays open.
  game.Back();
  game.Settle();
  EXPECT_EQ(presentation()->CurrentPet(), 5001);
  game.Back();
  EXPECT_FALSE(game.IsShown("effectSpecialPiece"));
  EXPECT_TRUE(router().WishingWheel.IsOpen());
}

/// The server numbers each record's sector from 1, and may send any number: one outside the wheel leaves its record
/// out, and the other sectors still show theirs.
TEST(Wheels, RecordsNumberedOutsideTheWheelAreLeftOut) {
  // Each row says where a wheel's records come from, in which list and under which field they are
  // numbered, how the wheel is opened and which node holds its sectors as children.
  const struct {
    const char *url, *list, *number;
    std::function<void(Game&)> open;
    const char* disc;
  } wheels[] = {
      {UrlConstant::GET_INFO_FAME_WHEEL, "turn_big", "index", openFameWheel, "FameWheelLayout/BigWheel"},
      {UrlConstant::INFO_WISHING_WHEEL_GOLD, "turn_random", "slot",
       [](Game& game) { openWishingWheel(game, "gold_wheel"); }, "WishingWheelGold/Circle"},
      {UrlConstant::GET_INFO_EARTH_WHEEL, "random", "id",
       [](Game& game) {
         game.Tap("ButtonEarthWheel");
         game.WaitFor("EarthWheelLayout/btnTurnTen");
       },
       "EarthWheelLayout/transWheel"},
  };
  // Counting from 1, a record's place is its number less one: 0 gives -1, and the least int has no
  // int below it, so the range must be checked before subtracting. The largest int lies past the
  // other end.
  const int outside[] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0};
  // The edits refer to the two arrays above for as long as the game may ask for a wheel, so both
  // are declared before it and outlive it.
  Game game(Account::Veteran, [&](Game& game) {
    for (const auto& wheel : wheels) {
      game.Network()
          .Edit(wheel.url,
                [&](const JsonMap& answer) {
                  const std::vector<JsonMap> records = answer.GetDictionary("data").GetList(wheel.list).Maps();
                  // Spoils the first three records and leaves the rest; at() throws if an answer
                  // holds fewer than three.
                  for (size_t i = 0; i < std::size(outside); ++i) records.at(i).Set(wheel.number, outside[i]);
                })
          .Always();
    }
  });
  for (const auto& wheel : wheels) {
    SCOPED_TRACE(wheel.url);
    wheel.open(game);
    const std::vector<Ref<Node>> sectors = game.Get(wheel.disc)->Children();
    // Counts the sectors that show at least one gift. On a wheel of twelve, the three spoiled
    // records must leave nine filled.
    const auto filled = std::ranges::count_if(
        sectors, [](const Ref<Node>& sector) { return !sector->GetAllInChildren<GeneralItem>().empty(); });
    EXPECT_EQ(filled, std::ssize(sectors) - std::ssize(outside));
    // Returns to the home, from which the next wheel is opened.
    game.Back();
    game.Settle();
  }
}

}  // namespace
}  // namespace vorn
