/*
 * Runs a one-gift popup from the server's answer to its closing. Init keeps the popup hidden
 * unless the answer is good, and ShowEvent fills and shows it. The payment and close buttons both
 * end in closeModule, which asks the router to destroy the popup, so each handler calls it as its
 * last step.
 */
#include "rewards/offers/first_payment_global_controller.h"

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/vorn_sdk_controller.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/utilities/scene.h"
#include "engine/ui/button.h"
#include "home/home_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(FirstPaymentGlobalController)

namespace {

constexpr int kCashShopTab = 2;
constexpr const char* kShownToday = "first_payment_global";

}  // namespace

void FirstPaymentGlobalController::OnCreate() {
  btnClose->OnClick += Bind(this, &FirstPaymentGlobalController::onClickClose);
  btnPayment->OnClick += Bind(this, &FirstPaymentGlobalController::OnGotoPayment);
}

void FirstPaymentGlobalController::Init(const JsonMap& answer) {
  // Hidden first, so that a refused or empty answer leaves nothing on screen.
  SetActive(false);
  if (answer && answer.GetInt("code") == 1) ShowEvent(answer.GetDictionary("data"));
}

void FirstPaymentGlobalController::ShowEvent(const JsonMap& data) {
  MainGameController& router = MainGameController::Instance();
  if (router.homeController) router.homeController->CallHideHandFocus();
  SetActive(true);
  btnPayment->SetActive(true);
  GameUtilities::ClearTransform(transGiftCon);
  GiftManager::Instance().ShowItemGift(data.GetDictionary("gift_config"), transGiftCon);
  GameUtilities::SaveDataPref(kShownToday, std::to_string(GameStatic::SERVER_TIME), true);
  AddActionBack(Bind(this, &FirstPaymentGlobalController::onClickClose));
}

void FirstPaymentGlobalController::OnGotoPayment() {
  VornSDKController::Instance().LogEvent("firstpay_gift_click", {{"user_level", UserInfo::Level}});
  MainGameController& router = MainGameController::Instance();
  Action<> onShopClosed;
  // The shop gets a way back to the home only when the home is showing now; otherwise the action
  // stays empty.
  if (router.homeController && router.homeController->IsShowHome()) {
    onShopClosed = Bind(&router, &MainGameController::ShowHome);
  }
  router.ShowCashShop(kCashShopTab, onShopClosed, {}, false);
  closeModule();
}

void FirstPaymentGlobalController::onClickClose() {
  PlayButtonSound();
  closeModule();
}

void FirstPaymentGlobalController::closeModule() {
  SetActive(false);
  RemoveBasicModule();
  GameUtilities::ClearTransform(transGiftCon);
  MainGameController& router = MainGameController::Instance();
  // The router is reached through a local reference, so it can still be called once the popup's
  // destruction has been asked for. No member of the popup may be used from here on.
  router.DestroyFirstPaymentGlobal();
  router.CheckCallHotEvent();
}

}  // namespace vorn
