/*
 * Raises alerts, bubbles and broadcasts through the popup controller of a running game, then
 * checks what is on the screen and which actions ran. The fixture starts a game for each test and
 * counts what the alerts' buttons did; the broadcast tests extend it with a sender and a reader of
 * the ticker. One rule of precedence runs through the alerts: one that cannot be closed gives way
 * only to another such alert. The waits within a test add up, so changing one shifts the checks
 * after it.
 */
#include "app/battle_state.h"
#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "core/player/tutorial_state.h"
#include "engine/ui/text.h"
#include "net/hooks.h"
#include "platform/desktop/desktop_platform.h"
#include "tests/support/game.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

class Alerts : public testing::Test {
 protected:
  /// Options whose two actions are counted.
  PopupAlert::ParamAlert counted() {
    return {.Callback = [this] { ++confirmed; }, .CallbackCancel = [this] { ++cancelled; }, .VisibleBtnCancel = true};
  }
  void tapOutside() { game.TapAt({40, 200}); }

  Game game;
  PopupController& popups = PopupController::Instance();
  int confirmed = 0;
  int cancelled = 0;
};

TEST_F(Alerts, EachWayOutRunsOneActionOnce) {
  const std::function<void()> waysOut[] = {[&] { game.CancelAlert(); }, [&] { game.Back(); }, [&] { tapOutside(); },
                                           [&] { game.ConfirmAlert(); }};
  for (const auto& leave : waysOut) {
    // The next alert takes this one's place, which is no cancelling: its action must not run.
    popups.ShowPopupAlert("Replaced", {.CallbackCancel = [] { FAIL(); }});
    popups.ShowPopupAlert("Sure?", counted());
    EXPECT_EQ(game.AlertText(), "Sure?");
    leave();
    EXPECT_EQ(game.AlertText(), "");
    EXPECT_TRUE(MainGameController::QueueModule.empty());
    popups.HideAllPopup();
  }
  // Three of the four ways cancel (the cancel button, back, a tap outside) and one confirms; the
  // counters run on over the rounds, so an action that ran twice would show here.
  EXPECT_EQ(cancelled, 3);
  EXPECT_EQ(confirmed, 1);
}

TEST_F(Alerts, AnAlertThatIsPinnedStaysUntilTheSessionEnds) {
  PopupAlert::ParamAlert pinned = counted();
  // Without CanClose, cancelling, back and a tap outside do nothing. Without AutoHide, confirming
  // runs its action and leaves the alert up, so two confirmations count 2.
  pinned.CanClose = pinned.AutoHide = false;
  popups.ShowPopupAlert("Pinned", pinned);
  game.CancelAlert();
  game.Back();
  tapOutside();
  game.ConfirmAlert();
  game.ConfirmAlert();
  EXPECT_EQ(game.AlertText(), "Pinned");
  EXPECT_EQ(confirmed, 2);

  // Hiding all popups spares a pinned alert; the end of the session takes it away without running
  // its cancel action.
  popups.HideAllPopup();
  EXPECT_EQ(game.AlertText(), "Pinned");
  popups.HideSessionPopups();
  EXPECT_EQ(game.AlertText(), "");
  EXPECT_EQ(cancelled, 0);
}

// A refused answer that arrived behind a lost connection used to put its closable alert in the reload's place; closing
// it left the game stopped, and the next battle's loading view never went.
TEST_F(Alerts, OnlyAnotherAlertThatCannotBeClosedTakesThePlaceOfOne) {
  popups.ShowPopUpAlertConnectionError("", false);
  popups.ShowPopUpHack(true, true, {});
  // A closable alert is not shown over the connection error, so the tap and the back that follow
  // must not run its cancel action.
  popups.ShowPopupAlert("Sure?", counted());
  tapOutside();
  game.Back();
  EXPECT_EQ(game.AlertText(), Localised("connection_error"));
  EXPECT_EQ(cancelled, 0);

  // AutoHide keeps its default here, so confirming ends the alert, and the closable one raised
  // from its action is shown although it could not have replaced it before.
  popups.ShowPopupAlert("Pinned",
                        {.Callback = [&] { popups.ShowPopupAlert("Raised by confirming"); }, .CanClose = false});
  EXPECT_EQ(game.AlertText(), "Pinned");
  game.ConfirmAlert();
  EXPECT_EQ(game.AlertText(), "Raised by confirming");
}

// The realtime line's loss and a request's failure are one outage when they come together: whichever is told first
// stays, and the other is not raised after it.
TEST_F(Alerts, OneOutageIsToldOnceWhicheverOfItsAlertsComesFirst) {
  const std::pair<std::function<void()>, std::string> outage[] = {
      {[] { NetHooks::ShowConnectionLostAlert(Localised("connection_lost")); }, Localised("connection_lost")},
      {[&] { popups.ShowPopUpAlertConnectionError("timeout", false); }, Localised("connection_error")}};
  for (const bool lostFirst : {true, false}) {
    // With lostFirst the order is 0 then 1, without it 1 then 0, so each alert is tried in both
    // places.
    const auto& [first, firstText] = outage[lostFirst ? 0 : 1];
    const auto& [second, secondText] = outage[lostFirst ? 1 : 0];
    first();
    second();
    EXPECT_EQ(game.AlertText(), firstText) << "after " << secondText;
    // Clears the first round's alert, which would otherwise keep its place in the second round.
    popups.HideSessionPopups();
  }
}

TEST_F(Alerts, AnAlertRaisedByAnActionStays) {
  const auto third = [&] { popups.ShowPopupAlert("Third"); };
  const auto second = [&] { popups.ShowPopupAlert("Second", {.CallbackCancel = third}); };
  popups.ShowPopupAlert("First", {.Callback = second});
  // Confirming First raises Second inside the action, and cancelling Second raises Third: closing
  // the old alert must not take the new one with it.
  game.ConfirmAlert();
  EXPECT_EQ(game.AlertText(), "Second");
  game.Back();
  EXPECT_EQ(game.AlertText(), "Third");
}

TEST_F(Alerts, ACopyOfTheCallersButtonConfirmsForOneShowing) {
  PopupAlert::ParamAlert options = counted();
  // The alert shows its own copy of this button under the same name and hides its btnConfirm.
  options.GoCloneConfirm = game.Show(R"(<Canvas><ConfirmButton name="Price" text="50" y="-280"/></Canvas>)")->Child(0);
  popups.ShowPopupAlert("Buy?", options);
  EXPECT_FALSE(game.IsShown("PopupAlert/btnConfirm"));
  game.Tap("PopupAlert/Price");
  EXPECT_EQ(confirmed, 1);

  popups.ShowPopupAlert("Plain");
  EXPECT_FALSE(game.IsShown("PopupAlert/Price"));
  EXPECT_EQ(game.TextOf("PopupAlert/btnConfirm"), "OK");
}

TEST_F(Alerts, TheAdministratorHasAnAlertOfTheirOwn) {
  popups.ShowPopupAlert("Game");
  popups.ShowPopupAdminMessage("Maintenance", {});
  EXPECT_EQ(game.TextOf("AlertAdminPopup/txtContent"), "Maintenance");
  game.Tap("AlertAdminPopup/btnConfirm");
  EXPECT_EQ(game.AlertText(), "Game");
}

TEST_F(Alerts, ALostConnectionIsReportedAndLeavesOnlyTheReload) {
  // Drops the requests of the start, so that the count of 1 at the end is the reload's alone.
  game.Requests().Clear();
  popups.ShowPopUpAlertConnectionError("timeout", true);
  game.Back();
  game.Settle();
  EXPECT_EQ(game.AlertText(), Localised("connection_error"));
  const std::string logged = game.Requests().Last(UrlConstant::TRACE_LOG).GetString("data");
  EXPECT_NE(logged.find("lost_connect reason: timeout"), std::string::npos) << logged;
  EXPECT_EQ(game.Services().Analytics().EventsNamed("lost_connect").at(0).Value("reason"), "timeout");

  game.ConfirmAlert();
  game.RunToHome();
  EXPECT_EQ(game.Requests().Count(UrlConstant::INIT_DATA_VER_2), 1);
}

TEST_F(Alerts, BubblesLastTwoSecondsUnlessTheirButtonIsTapped) {
  popups.ShowAlertBubble("Short of gems", [&] { ++confirmed; });
  popups.ShowAlertBubble("Plain");
  // The checks stand at about 0.3, 1.8 and 2.1 seconds after the bubbles were raised, on both
  // sides of the two seconds.
  game.Wait(0.3s);
  EXPECT_EQ(game.FindAll("BubbleAlert/btnBuy").size(), 1u);
  EXPECT_EQ(game.TextOf("btnBuy"), "Buy");
  game.Tap("btnBuy");
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(game.Sees("Short of gems"));

  game.Wait(1.5s);
  EXPECT_TRUE(game.IsShown("BubbleAlert"));
  game.Wait(0.3s);
  EXPECT_FALSE(game.IsShown("BubbleAlert"));
}

class Broadcasts : public Alerts {
 protected:
  void send(const std::string& message) { popups.ShowBroadCast({{"message", message}}); }
  std::string onTicker() const { return game.IsShown("txtBroadCast") ? game.TextOf("txtBroadCast") : ""; }
};

TEST_F(Broadcasts, ScrollInTurnAndNoneIsLostInTheGap) {
  send("first");
  send("second");
  // The first is still there at 7.9 s and gone at 8.4 s, and the second has come by 9.4 s, so a
  // gap lies between two messages.
  game.Wait(7.9s);
  EXPECT_EQ(onTicker(), "first");
  game.Wait(0.5s);
  EXPECT_EQ(onTicker(), "");
  game.Wait(1s);
  EXPECT_EQ(onTicker(), "second");

  game.Wait(8s);
  // The rest has meaning only inside the gap. There a message shows at once when none is waiting,
  // and the next one queues behind it.
  ASSERT_EQ(onTicker(), "");
  send("in the gap");
  send("last");
  EXPECT_EQ(onTicker(), "in the gap");
  game.Wait(10.5s);
  EXPECT_EQ(onTicker(), "last");
}

TEST_F(Broadcasts, ParametersAreLocalisedAndMissingOnesLeaveTheirPlace) {
  const RealtimeObject broadcast{{"message", "{0} found {1} {2}"}};
  // {0} takes the literal as it is, {1} turns the key gem into Gems, and {2} has no third
  // parameter, so it stays.
  broadcast.PutStringArray("list_param_broadcast", {MainGameController::BroadCastLiteral("gold"), "gem"});
  popups.ShowBroadCast(broadcast);
  EXPECT_EQ(onTicker(), "gold found Gems {2}");
}

TEST_F(Broadcasts, OnlyTheAdministratorInterruptsABattleAndNobodyTheTutorial) {
  TutorialState::STEP_TUTORIAL = 100;
  // During the tutorial both kinds are dropped, not put off: neither shows once the step is back
  // at -1.
  send("dropped");
  popups.ShowAdminBroadCast({{"message", "dropped"}});
  TutorialState::STEP_TUTORIAL = -1;
  BattleState::IS_PLAYING = true;
  send("dropped");
  popups.ShowAdminBroadCast({{"message", "restart soon"}});
  EXPECT_EQ(game.FindAll("txtBroadCast").size(), 1u);
  EXPECT_EQ(onTicker(), "restart soon");
}

TEST(Tour, Alerts) {
  Game game;
  PopupController& popups = PopupController::Instance();
  popups.ShowPopupAlert("Spend 120 gems to refresh the market? The goods that are on offer now will be gone.",
                        {.Title = "Refresh", .VisibleBtnCancel = true});
  game.TourPicture("alert");
  game.Back();

  popups.ShowBroadCast({{"message", "Mira has summoned <color=#ffd25e>Aurelhorn</color>!"}});
  popups.ShowAdminBroadCast({{"message", "The server restarts in ten minutes."}});
  // The bubble is raised after this wait, since it would not outlast the three seconds given to
  // the tickers.
  game.Wait(3s);
  popups.ShowAlertBubble("You do not have enough gems", [] {});
  game.Wait(0.5s);
  game.TourPicture("bubble_and_tickers");
}

}  // namespace
}  // namespace vorn
