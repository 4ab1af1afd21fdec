/*
 * Sends a typed code to the server and shows either the gift or the refusal. InitData prepares the
 * popup for each opening, onClickConfirm checks the text and the wait before sending, and
 * onCodeAnswer handles the reply. recentChat links the last two: sending sets it to the server
 * time, and a redeemed code puts it back to 0.
 */
#include "rewards/offers/gift_code_controller.h"

#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/language_key.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "engine/ui/button.h"
#include "engine/ui/text_input.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(GiftCodeController)
ON_RELOAD(GiftCodeController::DisposeEvent)

void GiftCodeController::DisposeEvent() { OnComplete.Clear(); }

void GiftCodeController::OnCreate() {
  btnConfirm->OnClick += Bind(this, &GiftCodeController::onClickConfirm);
  btnClose->OnClick += Bind(this, &GiftCodeController::onClickClose);
}

void GiftCodeController::InitData() {
  inputFieldGiftCode->SetText("");
  // Take empties the action as it is run, so a handler added for one opening does not run again at
  // the next.
  OnComplete.Take()();
  AddActionBack(Bind(this, &GiftCodeController::onClickClose));
}

void GiftCodeController::HideGiftCode() { SetActive(false); }

std::string_view GiftCodeController::WhyTapInertBelow(const Node& control) const {
  if (&control != btnConfirm->GetNode().Get() || !inputFieldGiftCode->GetText().empty()) return {};
  return "there is nothing to send until a code is typed";
}

void GiftCodeController::onClickConfirm() {
  PlayButtonSound();
  const std::string code = inputFieldGiftCode->GetText();
  if (code.empty()) return;
  // With a code sent at 100 and the time now 104, 4 is below 10 and the wait shown is 100 - 104 +
  // 10 = 6.
  if (GameStatic::SERVER_TIME - recentChat < TIME_CHECK) {
    const int64_t wait = recentChat - GameStatic::SERVER_TIME + TIME_CHECK;
    return PopupController::Instance().ShowAlertBubble(Localised(LanguageKey::GIFT_CODE_SO_FAST, wait));
  }
  // Set on sending, not on the answer, so a refused code still makes the player wait.
  recentChat = GameStatic::SERVER_TIME;
  // Kept for the log event, since the field may hold other text by the time the answer arrives.
  lastCode = code;
  ServiceHelper::Instance().Waited().CheckGiftCode(Bind(this, &GiftCodeController::onCodeAnswer), code);
}

void GiftCodeController::onCodeAnswer(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) {
    return PopupController::Instance().ShowAlertBubble(Localised(answer.GetString("msg")));
  }
  const JsonMap data = answer.GetDictionary("data");
  if (const std::string type = data.GetString("type_code"); !type.empty()) {
    VornSDKController::Instance().LogEvent("giftcode_receive", {{"code", lastCode}, {"type", type}});
  }
  PopupController::Instance().ShowPopupGiftEvent(data.GetString("name"), data.GetDictionary("gift"));
  inputFieldGiftCode->SetText("");
  recentChat = 0;
}

void GiftCodeController::onClickClose() {
  PlayButtonSound();
  HideGiftCode();
  RemoveBasicModule();
}

}  // namespace vorn
