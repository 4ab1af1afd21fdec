/*
 * Shows the popup of a server promotion with a running countdown, and closes it by button or after
 * the player confirms that the time is over. Init reads the end date, starts or stops the timer,
 * then runs OnComplete. The timer redraws the text through showTime and ends in onTimeEnd, whose
 * alert reaches the popup through the router. Both public ways of closing meet in close, which
 * hides the popup before it runs OnClose.
 */
#include "rewards/offers/promotion_new_server.h"

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/timer_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(PromotionNewServer)
ON_RELOAD(PromotionNewServer::DisposeEvent)

void PromotionNewServer::DisposeEvent() {
  OnComplete.Clear();
  OnClose.Clear();
}

void PromotionNewServer::OnCreate() { btnClose->OnClick += Bind(this, &PromotionNewServer::onClose); }

void PromotionNewServer::Init() {
  SetActive(true);
  strTime = Localised("ends_in");
  txtTimeRemain->SetText("");
  const JsonMap event = MainGameController::Instance().GetDataEventByKey(kEvent);
  // A missing event counts as zero seconds, so it is handled like an ended promotion: the time
  // text stays empty and no countdown starts.
  const int seconds = event ? SecondsUntil(event.GetLong("end_date").Value()) : 0;
  if (seconds > 0) {
    if (!timerController) timerController = GameUtilities::CreateTimer(GetNode());
    timerController->InitTimer(seconds, Bind(this, &PromotionNewServer::showTime),
                               Bind(this, &PromotionNewServer::onTimeEnd));
  } else if (timerController) {
    timerController->destroyRunner();
  }
  OnComplete.Take()();
}

void PromotionNewServer::showTime(int seconds) {
  txtTimeRemain->SetText(Localised("ends_in", GameUtilities::ConverSecondToDays(seconds)));
}

void PromotionNewServer::onTimeEnd() {
  PopupController::Instance().ShowPopupAlert(Localised("event_time_has_expired_press_close"),
                                             {.Callback =
                                                  [] {
                                                    // The popup is looked up again on confirmation,
                                                    // since it may be gone by then. onClose comes first,
                                                    // so that OnClose runs before the router destroys
                                                    // the popup.
                                                    MainGameController& router = MainGameController::Instance();
                                                    if (router.NewServerPromotion) router.NewServerPromotion->onClose();
                                                    router.DestroyPromotionNewServer();
                                                  },
                                              .TitleConfirm = "OK"},
                                             PopupController::kSystemOrder);
}

void PromotionNewServer::onClose() {
  PlayButtonSound();
  close();
}

void PromotionNewServer::OnClose_Editor() { close(); }

void PromotionNewServer::close() {
  SetActive(false);
  RemoveBasicModule();
  OnClose.Take()();
}

}  // namespace vorn
