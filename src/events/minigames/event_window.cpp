/*
 * Gives the mini-game windows a common countdown, expiry alert, back bar and top bar. The time
 * left comes from the event's end date in the router's schedule and is passed on to a timer that
 * writes into the window's text. State stays with the caller, who owns the timer reference and
 * supplies the callbacks for closing and leaving.
 */
#include "events/minigames/event_window.h"

#include "app/main_game_controller.h"
#include "boot/localised.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/timer_controller.h"
#include "core/utilities/scene.h"
#include "engine/ui/text.h"
#include "home/back_component.h"
#include "home/info_user.h"
#include "shop/buy_gold_controller.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

constexpr int kAlertOrder = 2000;
constexpr int kBackBarOrder = 15;
constexpr int kBarOrder = 100;
constexpr int kGemTab = 2;

MainGameController& router() { return MainGameController::Instance(); }

}  // namespace

std::optional<int> EventSecondsLeft(const std::string& eventKey) {
  const JsonMap event = router().GetDataEventByKey(eventKey);
  if (event.IsNullOrEmpty()) return std::nullopt;
  return SecondsUntil(event.GetLong("end_date").Value());
}

void RunEventCountdown(Ref<TimerController>& timer, const Ref<Node>& window, int seconds, Action<int> write,
                       Action<> end) {
  // Written before the timer starts, so the text is right from the first moment; it also has to
  // come before the callback is moved away below.
  write(seconds);
  // A window that opens again reuses its timer, so two countdowns never write to the same text.
  if (!timer) timer = GameUtilities::CreateTimer(window);
  timer->InitTimer(seconds, std::move(write), std::move(end));
}

void ShowEventEndsIn(Component& window, Ref<TimerController>& timer, const std::string& eventKey,
                     const Ref<Text>& txtTime, Action<> end) {
  const std::optional<int> left = EventSecondsLeft(eventKey);
  // Leaves the time line as it is, so a window that wants it hidden must hide it before calling.
  if (!left || *left <= 0) return;
  txtTime->GetNode()->Parent()->SetActive(true);
  RunEventCountdown(timer, window.GetNode(), *left,
                    Bind(&window,
                         [txtTime](int seconds) {
                           txtTime->SetText(Localised("ends_in", GameUtilities::ConverSecondToDays(seconds)));
                         }),
                    std::move(end));
}

void ShowEventExpired(Action<> close) {
  PopupController::Instance().ShowPopupAlert(Localised("event_time_has_expired_press_close"),
                                             {.Callback =
                                                  [close] {
                                                    close();
                                                    router().GetAllEventsOngoing();
                                                  },
                                              .TitleConfirm = "OK"},
                                             kAlertOrder);
}

void ShowEventBackBar(Component& window, Action<> close, Action<> help) {
  if (const Ref<BackComponent> bar = GameUtilities::CreateBackComponent(window.GetNode())) {
    bar->InitData(std::move(close), std::move(help), kBackBarOrder);
  }
}

void ShowEventTopBar(Action<> leave, Action<> reRegister) {
  // Cleared first, so that actions registered for another window do not remain beside the new
  // ones.
  InfoUser::ClearAction();
  InfoUser::AddAction(InfoUser::Kind::Gold, [leave, reRegister] {
    router().AddActionButtonGoldInModule(leave);
    // Set when gold is pressed, not when the bar is shown, so other uses of the shop are
    // unaffected until then.
    BuyGoldController::OnClose = reRegister;
  });
  InfoUser::AddAction(InfoUser::Kind::Gem, [leave] {
    router().ShowCashShop(kGemTab, Bind(&router(), &MainGameController::ShowHome), leave, false);
  });
  router().ShowInfoUserVer2(kBarOrder, false);
}

}  // namespace vorn
