/*
 * Adds a gift to the player's belongings as it shows it, so closing only hides the popup and runs
 * the caller's action. A press on the confirm button sets isClose, which blocks further presses
 * until a delay after the next ShowGift clears it.
 */
#include "ui/popups/popup_gift_event.h"

#include "core/timer_controller.h"
#include "core/utilities/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/scale_effects.h"

namespace vorn {

REGISTER_COMPONENT(PopupGiftEvent)

namespace {

constexpr float kDeafSeconds = 0.4f;

}  // namespace

void PopupGiftEvent::OnCreate() { btnConfirm->OnClick += Bind(this, &PopupGiftEvent::OnClickClose); }

void PopupGiftEvent::ShowGift(const std::string& title, const JsonMap& gifts, const Action<>& onClose) {
  SetActive(true);
  txtTitle->SetText(title);
  callBackFunc = onClose;
  transPopupFrame->GetNode()->SetScale(1);
  transPopupFrame->RunEffect();
  GameUtilities::ClearTransform(transGiftContainer);
  GiftManager::Instance().ShowItemGift(gifts, transGiftContainer, /*addGift=*/true, title);
  GameExtension::Wait(this, kDeafSeconds, Bind(this, &PopupGiftEvent::canClickButtonConfirm));
}

void PopupGiftEvent::OnClickClose() {
  if (isClose) return;
  isClose = true;
  HidePopupGiftEvent();
}

void PopupGiftEvent::HidePopupGiftEvent() {
  // Hidden first, so that a close action which shows another gift here does not have it hidden
  // again.
  SetActive(false);
  callBackFunc();
}

}  // namespace vorn
