// Claims the gifts that a player's first purchases have earned.

#include "boot/localised.h"
#include "core/utilities/text.h"
#include "home/home_controller.h"
#include "home/home_support.h"
#include "net/http/service_helper.h"
#include "rewards/all_event_key.h"
#include "rewards/offers/first_payment_manager.h"
#include "ui/popup_controller.h"

namespace vorn {

using namespace HomeSupport;

namespace {

// The states of a tier. Any other means that it is still ahead.
constexpr int kWaiting = 0;
constexpr int kReceived = 1;

// Declared ahead because claiming a tier and handling its answer call each other.
void GetInfoFirstPaymentComplete(const JsonMap& data);

void GetGiftFirstPayment(const std::string& idGift) {
  ServiceHelper::Instance().GetGiftFirstPayment(WaitForData(GetInfoFirstPaymentComplete), idGift);
}

void showGift(const JsonMap& gift, const Action<>& onClose) {
  PopupController::Instance().ShowPopupGiftEvent(Utf8::ToUpper(Localised("gift_first_purchase")), gift, onClose);
}

// The popup opens unasked only when it is not already open, the daily check allows it, the town is
// showing its home view and no callback is pending. Town() is tested before it is used because it
// can be null.
bool mayOpenByItself() {
  const MainGameController& router = Router();
  return !router.FirstPayment && MainGameController::CheckShowEventInDay(AllEventKey::FIRST_PAYMENT, false) && Town() &&
         Town()->IsShowHome() && !router.HaveCallBack();
}

// Handles the answer to both the info request and a claim. Each answer names the next waiting
// tier, whose claim starts when the gift popup closes, so several earned tiers are collected one
// after another.
void GetInfoFirstPaymentComplete(const JsonMap& data) {
  Action<> claimNext;
  bool isFinished = true;
  for (const auto& [tier, state] : data.GetDictionary("progress")) {
    // Only the first waiting tier is kept. With states 1, 0, 0 the second tier is claimed now, and
    // the third when that claim's answer comes back.
    if (state.ToInt() == kWaiting && !claimNext) claimNext = [idGift = tier] { GetGiftFirstPayment(idGift); };
    isFinished = isFinished && state.ToInt() == kReceived;
  }
  if (Router().FirstPayment) Router().FirstPayment->UpdateDataInit(data);
  // The home entry disappears once every tier is received; an answer without tiers also counts as
  // finished.
  if (Town()) Town()->TransformFirstPayment()->SetActive(!isFinished);
  // Opens the offer only if some tier is still ahead and none is waiting, so that it does not
  // compete with a gift being claimed.
  if (!isFinished && !claimNext && mayOpenByItself()) Router().ShowFirstPayment(data);

  const JsonMap gift = data.GetDictionary("gift");
  if (gift.IsNullOrEmpty()) return claimNext();
  showGift(gift, claimNext);
}

void getGiftFirstPaymentGlobalComplete(const JsonMap& data) {
  showGift(data.GetDictionary("gift"), [] {
    // The town is looked up again on closing, since it may have gone while the popup was open.
    if (Town()) Town()->TransformFirstPaymentGlobal()->SetActive(false);
    Router().DestroyFirstPaymentGlobal();
    Router().showPopupEarlyGame();
  });
  Router().isLoadingPopupEvent = false;
}

}  // namespace

void MainGameController::GetInfoFirstPayment() {
  if (!TutorialIsOver()) return;
  if (CheckEventIsRunning(AllEventKey::FIRST_PAYMENT_GLOBAL)) {
    ServiceHelper::Instance().GetGiftFirstPaymentGlobal(WithData(getGiftFirstPaymentGlobalComplete));
  }
  // The exchange comes first so that the flag is used up even if the event is not running. It
  // skips this one request; the next call goes through.
  if (std::exchange(passTutorial, false) || !CheckEventIsRunning(AllEventKey::FIRST_PAYMENT)) return;
  ServiceHelper::Instance().GetInfoFirstPayment(WithData(GetInfoFirstPaymentComplete));
}

}  // namespace vorn
