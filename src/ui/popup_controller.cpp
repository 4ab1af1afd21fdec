/*
 * Raises and closes the popups that the screens share. Alerts, the purchase popup and the news are
 * cloned from their prefabs when first needed and then reused, whereas the sell and gift popups go
 * through `OpenScreen` with the bundle they come from. Many are registered with `ScreenRegistry`,
 * some with the call that closes them. `HideAllPopup` closes politely and leaves an alert that
 * must be answered; `HideSessionPopups` forces the alerts shut and also closes what the other
 * leaves open.
 */
#include "ui/popup_controller.h"

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "app/screen_showing.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "boot/popup_login.h"
#include "boot/prefabs_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/name_prefab_constant.h"
#include "engine/scene/canvas.h"
#include "net/http/service_helper.h"
#include "ui/popups/broadcast_ticker.h"
#include "ui/popups/bubble_alert.h"
#include "ui/popups/popup_alert_buy.h"
#include "ui/popups/popup_gift_event.h"
#include "ui/popups/popup_gift_event_ver2.h"
#include "ui/popups/popup_news.h"
#include "ui/popups/popup_sell.h"
#include "ui/widgets/vip_point.h"

namespace vorn {

REGISTER_COMPONENT(PopupController)

namespace {

/// As its cancel button would, so an alert that must be answered stays.
void dismiss(const ScreenRef<PopupAlert>& alert) {
  if (alert) alert->OnHidePopupAlert();
}

void forceClose(const ScreenRef<PopupAlert>& alert) {
  if (!alert) return;
  // Must come first: without the reset, an alert that must be answered would stay, as it does in
  // `dismiss`.
  alert->ResetAlert();
  alert->OnHidePopupAlert();
}

}  // namespace

void PopupController::OnCreate() {
  Singleton::OnCreate();
  canvas->GetNode()->GetOrAdd<ShowingLayer>();
  // The alerts may still be empty here, since they are cloned when first shown.
  ScreenRegistry::Register(popupAlert, {.counted = false, .kind = ScreenKind::Notice});
  ScreenRegistry::Register(popupAlertAdminMessage, {.counted = false, .kind = ScreenKind::Notice});
  // Looks the controller up when it closes the popup, and so holds no pointer to this one.
  ScreenRegistry::Register(popupNews, {.close = [] { PopupController::Instance().HidePopupNews(); }, .counted = false});
  login = popupLogin;
  ScreenRegistry::Register(login, {.close = [] { PopupController::Instance().HideLogin(); }, .counted = false});
}

void PopupController::ShowPopupAlert(const std::string& text, const PopupAlert::ParamAlert& options, int order,
                                     const Action<>& onShown) {
  // One alert serves every caller, so a second call reuses the same popup and does not stack
  // another on it.
  if (!popupAlert) popupAlert = PrefabsHelper::CloneGameObject(prefabPopUpAlert.Get(), GetNode());
  popupAlert->ShowPopup(text, options, order, onShown);
}

void PopupController::ShowPopupAdminMessage(const std::string& text, const PopupAlert::ParamAlert& options) {
  // A second clone of the same prefab, so that an administrator's message and an ordinary alert
  // can stand side by side. The name tells the two apart in the tree.
  if (!popupAlertAdminMessage) {
    popupAlertAdminMessage = PrefabsHelper::CloneGameObject(prefabPopUpAlert.Get(), GetNode());
    popupAlertAdminMessage->GetNode()->SetName("AlertAdminPopup");
  }
  popupAlertAdminMessage->ShowPopup(text, options, kSystemOrder);
}

void PopupController::ShowPopUpAlertConnectionError(const std::string& reason, bool logToServer) {
  showReloadAlert("connection_error", reason, logToServer, true);
}

void PopupController::ShowPopUpAlertDiskFull(const std::string& reason, bool logToServer) {
  showReloadAlert("disk_full", reason, logToServer, false);
}

// The alert cannot be closed, which leaves reloading the game as its answer. `logToServer` governs
// only the server's log; the SDK event is sent in either case. Both use `lost_connect` for a full
// disk too, so the reason has to tell the cases apart.
void PopupController::showReloadAlert(const char* textKey, const std::string& reason, bool logToServer, bool outage) {
  const auto reload = [] { MainGameController::Instance().ReloadGame(); };
  ShowPopupAlert(Localised(textKey), {.Callback = reload, .CanClose = false, .Outage = outage});
  if (logToServer) ServiceHelper::Instance().InsertLog("lost_connect reason: " + reason);
  VornSDKController::Instance().LogEvent("lost_connect", {{"reason", reason}});
}

void PopupController::ShowPopUpHack(bool canClose, bool autoHide, const Action<>& onOk) {
  ShowPopupAlert(Localised("wrong_data"), {.Callback = onOk, .CanClose = canClose, .AutoHide = autoHide});
}

void PopupController::ShowAlertBubble(const std::string& text, const Action<>& action, const std::string& label) {
  // Bubbles that have gone leave empty references behind, which would otherwise pile up with each
  // new one.
  std::erase_if(listBubbleAlert, [](const Ref<BubbleAlert>& bubble) { return !bubble; });
  const Ref<BubbleAlert> bubble = PrefabsHelper::CloneGameObject(prefabBubbleAlert.Get(), canvas->GetNode());
  // One that an answer from before the battle raises has given way to it on the canvas, unseen.
  if (bubble->IsDestroyed()) return;
  listBubbleAlert.push_back(bubble);
  bubble->ShowAlert(text, action, label);
}

void PopupController::DestroyAllBubble() {
  // The list is emptied before the first bubble is destroyed, so nothing that happens meanwhile
  // can disturb the loop.
  for (const Ref<BubbleAlert>& bubble : std::exchange(listBubbleAlert, {})) {
    if (bubble) bubble->GetNode()->Destroy();
  }
}

void PopupController::ShowVipPoint(int points) {
  const Ref<Node> bubble = CloneScreen("main_asset", "BubbleVipPoint", canvas->GetNode());
  if (!bubble) return;
  // Starts at no size, so the bubble does not appear at full size before `ShowPoint` takes over.
  bubble->SetScale(0);
  bubble->Get<VipPoint>()->ShowPoint(points);
}

void PopupController::ShowPopupAlertBuy(const ParamAlertBuy& options, int order) {
  // Registered at each showing and not in `OnCreate`. It leaves `counted` at its default, where
  // the alerts set it to false.
  ScreenRegistry::Register(popupAlertBuy, {.close = [] { PopupController::Instance().HidePopupBuy(); }});
  if (!popupAlertBuy) popupAlertBuy = PrefabsHelper::CloneGameObject(prefabPopUpAlertBuy.Get(), GetNode());
  popupAlertBuy->ShowPopup(options, order);
}

void PopupController::HidePopupBuy() {
  // Acts only on a popup that is showing, so `HideAllPopup` may call this at any time.
  if (popupAlertBuy && popupAlertBuy->ActiveSelf()) popupAlertBuy->OnHidePopupAlert();
}

void PopupController::ShowPopupSell(const std::string&, const ParamAlertSell& options, int order) {
  const ScreenSource source{.bundles = {"bag_item"},
                            .templateName = NamePrefabConstant::PopupSell,
                            .loading = Enums::TypeLoading::None,
                            .parent = GetNode()};
  // Captures copies, so the callback does not depend on the caller's objects still being there
  // when it runs. The first parameter of the method is not used.
  OpenScreen(popupSell, source, [options, order](PopupSell& popup, bool) { popup.ShowPopup(options, order); });
}

void PopupController::ShowPopupGiftEvent(const std::string& title, const JsonMap& gifts, const Action<>& onClose) {
  const ScreenSource source{
      .bundles = {"giftcode_popupgift"}, .templateName = NamePrefabConstant::PopupGiftEvent, .parent = GetNode()};
  ScreenRegistry::Register(popupGiftEvent, {.counted = false});
  OpenScreen(popupGiftEvent, source, [=](PopupGiftEvent& popup, bool) { popup.ShowGift(title, gifts, onClose); });
}

void PopupController::ShowPopupGiftEventVer2(const std::string& title, const JsonMap& gifts, const Action<>& onClose,
                                             int order, const std::string& module) {
  const ScreenSource source{
      .bundles = {"popup_gift_event_2"}, .templateName = NamePrefabConstant::PopupGiftEventVer2, .parent = GetNode()};
  ScreenRegistry::Register(popupGiftEventVer2, {.counted = false});
  // Everything is captured by value here too, the close action included.
  OpenScreen(popupGiftEventVer2, source,
             [=](PopupGiftEventVer2& popup, bool) { popup.ShowGift(title, gifts, onClose, order, module); });
}

// The login popup has to be set already: unlike the alerts, it is not cloned on demand.
void PopupController::ShowLogin(Action<const std::string&> onResult) { popupLogin->ShowLogin(std::move(onResult)); }

void PopupController::HideLogin() {
  if (popupLogin) popupLogin->HideLogin();
}

void PopupController::ShowPopupNews() {
  if (!popupNews) popupNews = PrefabsHelper::CloneGameObject(prefabNews.Get(), GetNode());
  popupNews->SetActive(true);
  // Runs at every opening, so a reused popup is filled anew and not left with its earlier content.
  popupNews->InitData();
}

void PopupController::HidePopupNews() {
  if (popupNews) popupNews->SetActive(false);
}

bool PopupController::IsNewsOpen() const { return popupNews && popupNews->ActiveSelf(); }

// The sell popup and the second gift popup are not closed here, but in `HideSessionPopups`.
void PopupController::HideAllPopup() {
  DestroyAllBubble();
  HideLineUp();
  HideLogin();
  HidePopupNews();
  HideResultEndGame();
  dismiss(popupAlert);
  dismiss(popupAlertAdminMessage);
  HidePopupBuy();
  HidePopupGiftEvent();
  HidePopupAdsExplore();
}

void PopupController::HideSessionPopups() {
  // What a closed screen was still waiting for, such as a battle's gift for its result screen, was the last game's:
  // the next one has it in its fresh player data.
  StopAllRoutines();
  // Comes before `HideAllPopup`, which would leave an unanswered alert of the last game standing
  // over the next one.
  forceClose(popupAlert);
  forceClose(popupAlertAdminMessage);
  HideAllPopup();
  HideLineUpTeam3();
  popupSell.Hide();
  HidePopupGiftEventVer2();
  HidePopupAdsX2Gift();
}

// These screens are raised by something other than a route. Each entry says by what, and gives the
// buttons that lead there or, for the battle's result, why there are none.
SCREEN_WITHOUT_ROUTE(PopupAlert, "the question or notice that a screen, a battle or the start-up raises",
                     {"Guild", {"GuildHallLayout/transformController/Info/btnOutGuild"}})
// The veteran's fourth counter of the bag, its silver coins, is the first that sells.
SCREEN_WITHOUT_ROUTE(PopupSell, "the bag's sell button",
                     {"BagItem", {"BagItemLayout/Shelf/Inset/GridList/Viewport/Content/GeneralItem#3", "btnSell"}})
SCREEN_WITHOUT_ROUTE(EndGameResult, "the result at the end of a battle",
                     {.untapped = "the end of a battle shows it by itself"})

}  // namespace vorn
