#include "ui/popup_controller.h"

#include "app/main_game_controller.h"
#include "boot/localised.h"
#include "boot/popup_login.h"
#include "boot/prefabs_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "engine/scene/canvas.h"
#include "net/http/service_helper.h"
#include "ui/popups/broadcast_ticker.h"
#include "ui/popups/bubble_alert.h"
#include "ui/popups/popup_alert_buy.h"
#include "ui/popups/popup_news.h"

namespace vorn {

REGISTER_COMPONENT(PopupController)

namespace {

void forceClose(const ScreenRef<PopupAlert>& alert) {
  if (!alert) return;
  alert->ResetAlert();
  alert->OnHidePopupAlert();
}

}  // namespace

void PopupController::ShowPopupAlert(const std::string& text, const PopupAlert::ParamAlert& options, int order,
                                     const Action<>& onShown) {
  if (!popupAlert) popupAlert = PrefabsHelper::CloneGameObject(prefabPopUpAlert, GetNode());
  popupAlert->ShowPopup(text, options, order, onShown);
}

void PopupController::ShowPopupAdminMessage(const std::string& text, const PopupAlert::ParamAlert& options) {
  if (!popupAlertAdminMessage) {
    popupAlertAdminMessage = PrefabsHelper::CloneGameObject(prefabPopUpAlert, GetNode());
    popupAlertAdminMessage->GetNode()->SetName("AlertAdminPopup");
  }
  popupAlertAdminMessage->ShowPopup(text, options, kSystemOrder);
}

void PopupController::ShowPopUpAlertConnectionError(const std::string& reason, bool logToServer) {
  showReloadAlert("connection_error", reason, logToServer);
}

void PopupController::ShowPopUpAlertDiskFull(const std::string& reason, bool logToServer) {
  showReloadAlert("disk_full", reason, logToServer);
}

void PopupController::showReloadAlert(const char* textKey, const std::string& reason, bool logToServer) {
  const auto reload = [] { MainGameController::Instance().ReloadGame(); };
  ShowPopupAlert(Localised(textKey), {.Callback = reload, .CanClose = false});
  if (logToServer) ServiceHelper::Instance().InsertLog("lost_connect reason: " + reason);
  VornSDKController::Instance().LogEvent("lost_connect", {{"reason", reason}});
}

void PopupController::ShowPopUpHack(bool canClose, bool autoHide, const Action<>& onOk) {
  ShowPopupAlert(Localised("wrong_data"), {.Callback = onOk, .CanClose = canClose, .AutoHide = autoHide});
}

void PopupController::ShowAlertBubble(const std::string& text, const Action<>& action, const std::string& label) {
  std::erase_if(listBubbleAlert, [](const Ref<BubbleAlert>& bubble) { return !bubble; });
  listBubbleAlert.push_back(PrefabsHelper::CloneGameObject(prefabBubbleAlert, canvas->GetNode()));
  listBubbleAlert.back()->ShowAlert(text, action, label);
}

void PopupController::DestroyAllBubble() {
  for (const Ref<BubbleAlert>& bubble : std::exchange(listBubbleAlert, {})) {
    if (bubble) bubble->GetNode()->Destroy();
  }
}

void PopupController::HidePopupBuy() {}

void PopupController::ShowLogin(Action<const std::string&> onResult) { popupLogin->ShowLogin(std::move(onResult)); }

void PopupController::HideLogin() {
  if (popupLogin) popupLogin->HideLogin();
}

void PopupController::ShowPopupNews() {
  popupNews->SetActive(true);
  popupNews->InitData();
}

void PopupController::HidePopupNews() { popupNews->SetActive(false); }

bool PopupController::IsNewsOpen() const { return popupNews->ActiveSelf(); }

void PopupController::HideAllPopup() {
  DestroyAllBubble();
  HideLineUp();
  HideLogin();
  HidePopupNews();
  HideResultEndGame();
  forceClose(popupAlert);
  forceClose(popupAlertAdminMessage);
  HidePopupBuy();
  HidePopupGiftEvent();
  HidePopupAdsExplore();
}

}  // namespace vorn
