/*
 * Plays the daily, seven-day and anniversary check-ins through taps on a simulated town and
 * compares what the player ends up with against the sandbox server. Each test builds its own Game,
 * optionally patching the account first, opens a check-in from a town button, and reads card
 * states through the controller that the router holds. Network hooks spoil a coming answer, so a
 * hook has to be set before the tap that sends the request. Two parameterised suites repeat the
 * spoiled claims and openings across the check-ins, looking for a waiting overlay left behind and
 * for a claim that no longer works.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "app/main_game_controller.h"
#include "boot/loading_controller.h"
#include "core/constants/url_constant.h"
#include "core/encrypt_extension.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/player/vip_helper.h"
#include "engine/net/web_request.h"
#include "engine/ui/text.h"
#include "rewards/checkin/check_in_anniversary_controller.h"
#include "rewards/checkin/check_in_controller_ver2.h"
#include "rewards/checkin/check_in_manager.h"
#include "rewards/checkin/check_in_seven_day_controller.h"
#include "tests/support/battle_player.h"
#include "tests/support/game.h"
#include "ui/rewards/general_item.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;
using enum Enums::StatusReceive;

MainGameController& router() { return MainGameController::Instance(); }

// Replaces the account's whole check_in entry with one that holds just the version. It is handed
// to the Game constructor as the account set-up; with the default account the same town button
// opens the second version.
void useFirstVersion(Game& game) {
  game.Sandbox().PatchAccount([](const JsonMap& account) {
    account.GetDictionary("features").Set("check_in", JsonMap{{"version", 1}});
  });
}

/// The alert's confirm button is a copy of the buy button.
void confirmPurchase(Game& game) { game.Tap("PopupAlert/Panel/Row/btnPayment"); }

/// Taps the middle of the first item of a card's gift, where the item's own tap would open its tooltip.
void tapGift(Game& game, const Ref<Component>& card) {
  const Ref<GeneralItem> gift = card->GetNode()->GetInChildren<GeneralItem>();
  // A fatal assertion in a helper returns from the helper alone, so the calling test goes on and
  // fails later at its own checks.
  ASSERT_TRUE(gift) << card->GetNode()->Path() << " shows no item";
  game.TapMiddle(gift);
}

/// The days of the second version's cards that are claimable, in order.
std::vector<int> claimableDays() {
  std::vector<int> days;
  for (const Ref<CheckInItemVer2>& card : router().CheckInDailyVer2->Cards()) {
    // Cards that are switched off are passed over, whatever status they carry.
    if (card->ActiveSelf() && card->Status == Claim) days.push_back(card->Day);
  }
  return days;
}

/// The card of today in the second version, which is claimable on a fresh account.
Ref<CheckInItemVer2> claimableCard() {
  const std::vector<int> days = claimableDays();
  // Days count from 1 and cards from 0, so day 22 is Cards()[21]. With no claimable day the result
  // is null, which callers can test for.
  return days.empty() ? nullptr : router().CheckInDailyVer2->Cards()[days.front() - 1];
}

/// The day of the month of `Driver::kStartUtc`, late enough for days before it to be missed.
constexpr int kStartDay = 22;

TEST(Tour, CheckIn) {
  Game game(Account::Veteran, useFirstVersion);
  game.Tap("BtnCheckin");
  game.WaitFor("CheckInLayout/btnCheckIn");
  const std::vector<Ref<CheckInDayItem>>& cards = router().CheckInDaily->Cards();
  // Fatal, because the checks below index the first card. The bound is the length of the shortest
  // month, so the test holds in whichever month the clock stands.
  ASSERT_GE(cards.size(), 28u);
  EXPECT_EQ(cards[0]->Status, Claim);
  game.TourPicture("check_in");
  game.Tap("btnCheckIn");
  game.Settle();
  EXPECT_EQ(cards[0]->Status, Done);
  EXPECT_EQ(game.TextOf("txtChecked"), "Checked in 1/" + std::to_string(cards.size()));
  game.ExpectStockMatchesServer();
  // The second tap is answered with a bubble and sends nothing: the request count below stays at
  // 1.
  game.Tap("btnCheckIn");
  EXPECT_EQ(game.LastBubble(), "You have checked in today. Come back tomorrow!");
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_GIFT_CHECK_IN), 1);
  game.Tap("btnClose");
  // The reference itself tells whether the panel still exists. With the day unclaimed the panel
  // outlives its closing, as the next test shows.
  EXPECT_FALSE(router().CheckInDaily) << "a panel whose day is done goes";
}

TEST(CheckIn, ARefusedCheckInKeepsTheDay) {
  Game game(Account::Veteran, useFirstVersion);
  game.Tap("BtnCheckin");
  game.WaitFor("CheckInLayout/btnCheckIn");
  // The refusal is spent on one answer, so the check-in after reopening reaches the server
  // normally.
  game.Network().Refuse(UrlConstant::GET_GIFT_CHECK_IN);
  game.Tap("btnCheckIn");
  game.Settle();
  EXPECT_EQ(router().CheckInDaily->Cards()[0]->Status, Claim);
  game.Tap("btnClose");
  EXPECT_TRUE(router().CheckInDaily) << "kept for the day's check-in";
  game.Tap("BtnCheckin");
  game.WaitFor("CheckInLayout/btnCheckIn");
  game.Tap("btnCheckIn");
  game.Settle();
  game.ExpectStockMatchesServer();
}

// A claim that the server refuses or answers with what cannot be read leaves the check-in usable, in either version.
class RefusedOrGarbledClaim : public testing::TestWithParam<bool> {};

TEST_P(RefusedOrGarbledClaim, LeavesNoWait) {
  const bool first = GetParam();
  {
    // The empty lambda captures nothing and so converts to the function pointer type of
    // useFirstVersion, which gives both arms of the conditional one type.
    Game game(
        Account::Veteran, first ? useFirstVersion : [](Game&) {});
    const char* path = first ? UrlConstant::GET_GIFT_CHECK_IN : UrlConstant::GET_GIFT_CHECK_IN_VER2;
    game.Tap("BtnCheckin");
    game.WaitFor(first ? "CheckInLayout/btnCheckIn" : "CheckInVer2Layout/btnClose");
    // Three ways to fail: a refusal, a body that parses but holds no map, and a body that breaks
    // off in the middle of a key. The last two are encrypted, so the trouble lies in the text
    // inside and not in its wrapping.
    const std::function<void()> spoilers[] = {
        [&] { game.Network().Refuse(path); },
        [&] { game.Network().ReplaceBody(path, EncryptExtension::Encrypt("null")); },
        [&] { game.Network().ReplaceBody(path, EncryptExtension::Encrypt("{\"code\":1,\"da")); },
    };
    // One game takes all three answers in turn. A failed claim must leave today claimable, or the
    // next round would have no card to tap in the second version.
    for (size_t spoiler = 0; spoiler < std::size(spoilers); ++spoiler) {
      spoilers[spoiler]();
      if (first) {
        game.Tap("btnCheckIn");
      } else {
        // Looked up afresh in each round, since the card comes from the current statuses.
        game.Tap(claimableCard());
      }
      game.Settle();
      EXPECT_FALSE(LoadingController::Instance().CheckWating()) << "first " << first << ", answer " << spoiler;
    }
  }
}

// The generator turns the parameter into a readable suffix, so the cases end in /First and /Second
// instead of an index.
INSTANTIATE_TEST_SUITE_P(CheckIn, RefusedOrGarbledClaim, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "First" : "Second"; });

TEST(Tour, CheckInVer2) {
  Game game;
  game.Tap("BtnCheckin");
  game.WaitFor("CheckInVer2Layout/btnClose");
  EXPECT_EQ(claimableDays(), std::vector<int>{kStartDay}) << "only today's card before the package";
  const Ref<CheckInItemVer2> today = claimableCard();
  ASSERT_TRUE(today);
  game.Wait(1s);
  game.TourPicture("check_in_ver2");
  tapGift(game, today);
  game.Settle();
  EXPECT_EQ(today->Status, Done) << "a tap anywhere on a claimable card claims it";
  EXPECT_FALSE(game.IsShown("TooltipGeneralItem"));
  // Today's was the sole claimable card, so its claim leaves none and the lookup returns null.
  EXPECT_EQ(claimableCard(), nullptr);
  game.ExpectStockMatchesServer();

  // Read before the purchase, so that the check below measures the 300 points as a difference and
  // does not depend on the account's starting value.
  const int vip = VipHelper::VipPoint;
  ASSERT_TRUE(game.IsShown("btnPayment"));
  game.Tap("btnPayment");
  confirmPurchase(game);
  game.Settle();
  EXPECT_EQ(VipHelper::VipPoint, vip + 300);
  EXPECT_TRUE(router().CheckInDailyVer2->IsActivePackage());
  // Filled with 1, 2 and so on up to 21. Today is absent from the expected list because it was
  // claimed above.
  std::vector<int> missed(kStartDay - 1);
  std::iota(missed.begin(), missed.end(), 1);
  EXPECT_EQ(claimableDays(), missed) << "the missed days open once the package is bought";
  game.Tap("btnPayment");
  EXPECT_EQ(game.Requests().Count(UrlConstant::VORN_VERIFY_IAP), 1) << "bought once a month";
  game.ExpectStockMatchesServer();
  game.Back();
  // IsOpen asks whether the screen is showing, which is not the same as whether it exists: a panel
  // with claimable days can be closed and still kept.
  EXPECT_FALSE(router().CheckInDailyVer2.IsOpen());
}

// Refuses the claim and then the purchase within one opening of the screen. Neither may change the
// card, the package or the stock, and the panel has to survive closing because today is still
// unclaimed.
TEST(CheckInVer2, RefusalsChangeNothing) {
  Game game;
  game.Tap("BtnCheckin");
  game.WaitFor("CheckInVer2Layout/btnClose");
  game.Network().Refuse(UrlConstant::GET_GIFT_CHECK_IN_VER2);
  const Ref<CheckInItemVer2> today = claimableCard();
  game.Tap(today);
  game.Settle();
  EXPECT_EQ(today->Status, Claim);
  game.Network().Refuse(UrlConstant::VORN_VERIFY_IAP);
  game.Tap("btnPayment");
  confirmPurchase(game);
  game.Settle();
  EXPECT_FALSE(router().CheckInDailyVer2->IsActivePackage());
  game.ExpectStockMatchesServer();
  game.Back();
  EXPECT_FALSE(router().CheckInDailyVer2.IsOpen());
  EXPECT_TRUE(router().CheckInDailyVer2) << "kept while a day is claimable";
}

// The town's button shows the waiting overlay before it asks; an answer that cannot be read must take it away, the
// first time and when the screen is kept from before.
TEST(CheckInVer2, AnUnreadableAnswerLeavesTheTownUsable) {
  Game game;
  const std::function<void()> spoilers[] = {
      [&] { game.Network().Refuse(UrlConstant::GET_DATA_CHECK_IN_VER2); },
      [&] { game.Network().ReplaceBody(UrlConstant::GET_DATA_CHECK_IN_VER2, EncryptExtension::Encrypt("null")); },
      [&] {
        game.Network().ReplaceBody(UrlConstant::GET_DATA_CHECK_IN_VER2, EncryptExtension::Encrypt("{\"code\":1,\"da"));
      },
  };
  // The first pass asks while no panel exists yet; the second opens and closes one beforehand, so
  // the same three answers meet a panel that was kept. That makes six spoiled openings in one
  // game.
  for (const bool kept : {false, true}) {
    if (kept) {
      game.Tap("BtnCheckin");
      game.WaitFor("CheckInVer2Layout/btnClose");
      game.Back();
      // The second pass depends on this: without a kept panel it would merely repeat the first.
      ASSERT_TRUE(router().CheckInDailyVer2) << "kept while a day is claimable";
    }
    for (size_t spoiler = 0; spoiler < std::size(spoilers); ++spoiler) {
      spoilers[spoiler]();
      game.Tap("BtnCheckin");
      game.Settle();
      EXPECT_FALSE(LoadingController::Instance().CheckWating()) << "kept " << kept << ", answer " << spoiler;
      EXPECT_FALSE(router().CheckInDailyVer2.IsOpen()) << "kept " << kept << ", answer " << spoiler;
    }
  }
  // After the spoiled answers a normal one must still open the screen, with today as the claimable
  // day.
  game.Tap("BtnCheckin");
  game.WaitFor("CheckInVer2Layout/btnClose");
  EXPECT_EQ(claimableDays(), std::vector<int>{kStartDay});
}

TEST(Tour, SevenDayCheckIn) {
  Game game;
  game.Tap("EventLeft/ButtonSevenDay");
  game.WaitFor("CheckInSevenDay/btnClose");
  const auto& cards = router().checkInSevenDayController->Cards();
  EXPECT_EQ(cards[0]->statusReceive, Claim);
  game.TourPicture("seven_day_check_in");
  // The tap lands on the gift's item. While the day is claimable it goes to the claim, and once
  // the day is done the same tap opens the item's tooltip, which the second tapGift checks.
  tapGift(game, cards[0]);
  game.Settle();
  EXPECT_EQ(cards[0]->statusReceive, Done) << "a tap anywhere on a claimable day claims it";
  EXPECT_FALSE(game.IsShown("TooltipGeneralItem"));
  tapGift(game, cards[0]);
  game.WaitUntil([&] { return game.IsShown("TooltipGeneralItem"); }, 5s, "the tooltip of a claimed day's gift");
  // This first Back takes away the tooltip and leaves the screen open, since the second day's
  // button is tapped next.
  game.Back();
  EXPECT_FALSE(game.IsShown("TooltipGeneralItem"));
  game.ExpectStockMatchesServer();
  game.Network().Refuse(UrlConstant::RECEIVE_GIFT_CHECK_IN_7_DAY);
  game.Tap("Day2/btnGet");
  game.Settle();
  EXPECT_EQ(cards[1]->statusReceive, Claim);
  // The second day is still claimable here, and yet the controller goes, unlike the second
  // version's panel. The cards reference belongs to that controller and must not be used from here
  // on.
  game.Back();
  EXPECT_FALSE(router().checkInSevenDayController) << "never kept";
}

/// The seconds of the next day's countdown on the open seven days.
int nextDayShown(Game& game) {
  int hours = 0, minutes = 0, seconds = 0;
  std::string text;
  for (const auto& card : router().checkInSevenDayController->Cards()) {
    if (card->statusReceive == None) {
      text = card->GetNode()->FindDeep("TextNext")->Get<Text>()->GetText();
      break;
    }
  }
  EXPECT_EQ(std::sscanf(text.c_str(), "%d:%d:%d", &hours, &minutes, &seconds), 3) << text;
  return hours * 3600 + minutes * 60 + seconds;
}

// The day's answer is kept for the day, but its countdown is counted from when it came.
TEST(CheckIn, TheSevenDaysCountDownToTheNextDayFromWhenTheyAreOpened) {
  // An account made later than the sandbox's clock stands before its first day.
  Game game(Account::Veteran, [](Game& game) {
    game.Sandbox().PatchAccount([](const JsonMap& account) { account.Set("created", int64_t{4'000'000'000}); });
  });
  // Its rookie missions, which run for the account's first days, open by themselves over the town.
  if (game.IsShown("NewbieMissionLayout/Window")) game.Back();
  game.Tap("EventLeft/ButtonSevenDay");
  game.WaitFor("CheckInSevenDay/btnClose");
  game.Wait(2s);
  const int before = nextDayShown(game);
  game.Back();
  constexpr int kLater = 7 * 60;
  // The server's clock and the client's are moved by the same 420 seconds. Moving one alone would
  // set them apart, and the countdown would no longer show the time that passed.
  game.Network().SkipServerTime(kLater);
  GameStatic::SERVER_TIME += kLater;
  game.Tap("EventLeft/ButtonSevenDay");
  game.WaitFor("CheckInSevenDay/btnClose");
  game.Wait(2s);
  // Some game time also runs between the two readings, at least the two-second wait, so the
  // difference lands slightly above 420; the tolerance of 5 covers it.
  EXPECT_NEAR(before - nextDayShown(game), kLater, 5);
}

TEST(CheckIn, TheSevenDaysKeepTheirButtonThroughABattleTheGuildAndMailWhileADayIsUnclaimed) {
  Game game;
  const char* const button = "EventLeft/ButtonSevenDay";
  // Establishes that the button is there to begin with, so a later failure points at the battle or
  // at the visit.
  ASSERT_TRUE(game.IsShown(button));
  BattleScreenPlayer player(game);
  player.LaunchStage(1, 1);
  ASSERT_TRUE(player.WaitForMyTurn());
  // The battle is given up at the first turn, because leaving the town and coming back is what
  // matters here and not the outcome.
  player.GiveUp();
  player.WaitForResult();
  player.LeaveResult();
  // The town's loader stays over the lobby that the battle came back to until the town has settled, and takes no key.
  game.WaitUntil([] { return !LoadingController::Instance().CheckHaveLoading(); }, 8s, "the town's loader to go");
  game.Back();
  game.WaitFor("Campaign/Button", 8s);
  game.Settle();
  EXPECT_TRUE(game.IsShown(button)) << "after a battle";
  for (const char* visit : {"Guild/Button", "Inbox"}) {
    game.Tap(visit);
    game.Wait(4s);
    game.Back();
    game.WaitFor("Campaign/Button", 8s);
    game.Settle();
    EXPECT_TRUE(game.IsShown(button)) << "after " << visit;
  }
}

// Every check-in's opening data and claim, refused, unreadable or timed out, leaves the town usable and the
// check-in able to open and claim again once the server answers.
struct CheckInRequest {
  // Becomes the suffix of the test's name, so it must be unique in the table and consist of
  // letters, digits or underscores.
  const char* name;
  // Picks the account set-up: true patches the account to the first version.
  bool firstVersion;
  const char* button;
  // A node whose appearance proves that the screen has opened.
  const char* screen;
  // The request that is spoiled and, for claims, counted.
  const char* path;
  /// Taps the claim once the screen is open; none for a request of the opening.
  std::function<void(Game&)> claim;
};

/// Closes whichever check-in is open: a first version's refusal opens the second.
void closeCheckIns(Game& game) {
  for (const char* screen : {"CheckInLayout/btnCheckIn", "CheckInVer2Layout/btnClose", "CheckInSevenDay/btnClose",
                             "CheckInAnniversaryLayout/btnClose"}) {
    // Goes back up to three times for one screen, since something such as a tooltip may lie above
    // it. The bound keeps a screen that refuses to close from looping forever; the assertion then
    // reports it.
    for (int back = 0; back < 3 && game.IsShown(screen); ++back) {
      game.Back();
      game.Settle();
    }
    ASSERT_FALSE(game.IsShown(screen));
  }
}

void claimSevenDay(Game& game) { tapGift(game, router().checkInSevenDayController->Cards()[0]); }
void claimAnniversary(Game& game) { tapGift(game, router().CheckInAnniversary->Cards()[0]); }

// Rows without a last member leave claim empty, which marks them as opening requests; the test
// branches on that. The second version's opening data is covered by
// AnUnreadableAnswerLeavesTheTownUsable.
const CheckInRequest kCheckInRequests[] = {
    {"FirstData", true, "BtnCheckin", "CheckInLayout/btnCheckIn", UrlConstant::GET_DATA_CHECK_IN},
    {"FirstClaim", true, "BtnCheckin", "CheckInLayout/btnCheckIn", UrlConstant::GET_GIFT_CHECK_IN,
     [](Game& game) { game.Tap("btnCheckIn"); }},
    {"SecondClaim", false, "BtnCheckin", "CheckInVer2Layout/btnClose", UrlConstant::GET_GIFT_CHECK_IN_VER2,
     [](Game& game) { game.Tap(claimableCard()); }},
    {"SevenDayData", false, "EventLeft/ButtonSevenDay", "CheckInSevenDay/btnClose",
     UrlConstant::GET_GIFT_CHECK_IN_7_DAY},
    {"SevenDayClaim", false, "EventLeft/ButtonSevenDay", "CheckInSevenDay/btnClose",
     UrlConstant::RECEIVE_GIFT_CHECK_IN_7_DAY, claimSevenDay},
    {"AnniversaryData", false, "ButtonCheckInAnniversary", "CheckInAnniversaryLayout/btnClose",
     UrlConstant::GET_DATA_CHECK_IN_ANNIVERSARY},
    {"AnniversaryClaim", false, "ButtonCheckInAnniversary", "CheckInAnniversaryLayout/btnClose",
     UrlConstant::RECEIVE_GIFT_CHECK_IN_ANNIVERSARY, claimAnniversary},
};

class SpoiltCheckInRequest : public testing::TestWithParam<CheckInRequest> {};

// Each round spoils one answer, opens, claims if the row has a claim, and clears the screens away.
// After the four rounds the same steps run with an untouched answer and must succeed.
TEST_P(SpoiltCheckInRequest, LeavesNoWaitAndWorksAfter) {
  const CheckInRequest& request = GetParam();
  Game game(
      Account::Veteran, request.firstVersion ? useFirstVersion : [](Game&) {});
  const std::function<void()> spoilers[] = {
      [&] { game.Network().Refuse(request.path); },
      [&] { game.Network().ReplaceBody(request.path, EncryptExtension::Encrypt("null")); },
      [&] { game.Network().ReplaceBody(request.path, EncryptExtension::Encrypt("{\"code\":1,\"da")); },
      [&] { game.Network().Fail(request.path, WebError::kTimeout); },
  };
  const auto open = [&] {
    game.Tap(request.button);
    // Waited for only when the claim is what gets spoiled. With spoiled opening data the screen
    // may never appear, and waiting for it would fail the round.
    if (request.claim) game.WaitFor(request.screen);
  };
  for (size_t spoiler = 0; spoiler < std::size(spoilers); ++spoiler) {
    spoilers[spoiler]();
    open();
    if (request.claim) request.claim(game);
    game.Wait(8s);
    EXPECT_FALSE(LoadingController::Instance().CheckWating()) << "answer " << spoiler;
    // The count runs on through the rounds, so after the third answer, index 2, it must be 3. A
    // higher number would mean that a failed claim was sent again by itself, a lower one that the
    // tap was blocked.
    if (request.claim) EXPECT_EQ(game.Requests().Count(request.path), spoiler + 1) << "answer " << spoiler;
    // A failure may raise an alert. Confirming it is followed by the way back to the home, so that
    // the next round starts from the town.
    if (!game.AlertText().empty()) {
      game.ConfirmAlert();
      game.RunToHome();
    }
    game.Settle();
    closeCheckIns(game);
  }
  open();
  game.WaitFor(request.screen);
  if (request.claim) {
    request.claim(game);
    game.Settle();
    // Four spoiled claims and the good one make at least 5.
    EXPECT_GE(game.Requests().Count(request.path), std::size(spoilers) + 1);
  }
  EXPECT_FALSE(LoadingController::Instance().CheckWating());
  game.ExpectStockMatchesServer();
}

INSTANTIATE_TEST_SUITE_P(CheckIn, SpoiltCheckInRequest, testing::ValuesIn(kCheckInRequests),
                         [](const testing::TestParamInfo<CheckInRequest>& info) { return info.param.name; });

TEST(Tour, AnniversaryCheckIn) {
  Game game;
  game.Tap("ButtonCheckInAnniversary");
  game.WaitFor("CheckInAnniversaryLayout/btnClose");
  const auto& cards = router().CheckInAnniversary->Cards();
  EXPECT_EQ(cards[0]->Status, Claim);
  // The second day is still locked here, whereas in the seven-day check-in above it can be claimed
  // on the first visit.
  EXPECT_EQ(cards[1]->Status, None);
  EXPECT_TRUE(game.Sees("Ends in")) << "the event's end";
  game.TourPicture("anniversary_check_in");
  tapGift(game, cards[0]);
  game.Settle();
  EXPECT_EQ(cards[0]->Status, Done);
  EXPECT_FALSE(game.IsShown("TooltipGeneralItem"));
  game.ExpectStockMatchesServer();
  // The flag lives in the event record that the router holds, so the claim has to reach beyond its
  // own screen.
  EXPECT_EQ(router().GetDataEventByKey("first_birthday_anniversary").GetInt("is_notify"), 0);
  game.Back();
  EXPECT_FALSE(router().CheckInAnniversary.IsOpen());
}

}  // namespace
}  // namespace vorn
