/*
 * Runs the cycle of the timed gift: Init shows the next gift and starts its countdown, onReady
 * unlocks the tap, and the collect answer feeds the following gift back into Init. At most one
 * timer is kept, and canReceive decides whether a tap sends a request or just shows a notice. The
 * cycle ends when an answer names no next gift.
 */
#include "rewards/gift_time_controller.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/constants/prefs_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/timer_controller.h"
#include "core/utilities/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(GiftTimeController)

void GiftTimeController::OnCreate() { btnGift->OnClick += Bind(this, &GiftTimeController::onClickGift); }

void GiftTimeController::Init(const JsonMap& dataInit) {
  GameUtilities::ClearTransform(transGiftContainer);
  // The old countdown has to go before a new one starts, or it would go on ticking and unlock the
  // new gift too early.
  if (timeController) timeController->GetNode()->Destroy();
  timeController = nullptr;
  transNotify->SetActive(false);

  cacheGift = dataInit.GetDictionary("next_gift");
  ResetImageGift();

  timeRemain = dataInit.GetInt("time").Value();
  // With no time left the gift is ready at once and no timer is created, which is why onReady
  // checks for one.
  if (timeRemain < 1) return onReady();
  canReceive = false;
  boxTimeRemain->SetActive(true);
  timeController = GameUtilities::CreateTimer(GetNode());
  timeController->InitTimer(timeRemain, Bind(this, &GiftTimeController::onTimeTick),
                            Bind(this, &GiftTimeController::onReady), GetNode()->ActiveInTree());
}

void GiftTimeController::ResetImageGift() {
  GameUtilities::ClearTransform(transGiftContainer);
  txtQuantity->SetText("");
  if (cacheGift) GiftManager::Instance().ShowItemHaveFrame(cacheGift, transGiftContainer, Alignment::TopRight);
}

void GiftTimeController::onTimeTick(int seconds) {
  timeRemain = seconds;
  txtTimeRemain->SetText(GameUtilities::ConvertSecondToHHMMSS(seconds));
}

void GiftTimeController::onReady() {
  if (timeController) timeController->GetNode()->Destroy();
  timeController = nullptr;
  timeRemain = 0;
  canReceive = true;
  txtTimeRemain->SetText(GameUtilities::ConvertSecondToHHMMSS(0));
  boxTimeRemain->SetActive(false);
  transNotify->SetActive(true);
}

void GiftTimeController::onClickGift() {
  if (!canReceive) return PopupController::Instance().ShowAlertBubble(Localised("not_have_gift"));
  ServiceHelper::Instance().Waited().OnGetGiftTime(Bind(this, &GiftTimeController::onCollectAnswer));
}

void GiftTimeController::onCollectAnswer(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Any other code leaves the state as it was, so the gift can be tapped again.
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  SoundController::Instance().PlaySoundEffect("Sound_Reward1");
  GiftManager::Instance().ShowGiftReceive(data.GetDictionary("gift"), "gift_time", "", true);
  if (!data.GetDictionary("next_gift")) {
    GameUtilities::RemovePref(PrefsConstant::DATA_GIFT_TIME, true);
    return MainGameController::Instance().DestroyGiftTime();  // this widget is gone after it
  }
  // The remaining time goes stale once stored, so the record also gets an absolute end: server
  // time 1000 plus 300 seconds gives 1300.
  data.Set("end_time", GameStatic::SERVER_TIME + data.GetInt("time"));
  // The collected gift has already been shown; the saved record describes only the next one.
  data.Remove("gift");
  GameUtilities::SaveDataPref(PrefsConstant::DATA_GIFT_TIME, data.ToJson(), true);
  canReceive = false;
  Init(data);
}

}  // namespace vorn
