#pragma once

#include <string>
#include <vector>

#include "app/screen_ref.h"
#include "core/json.h"
#include "core/realtime_object.h"
#include "core/singleton.h"
#include "engine/assets/prefab.h"
#include "ui/popups/popup_alert.h"

namespace vorn {

class BroadcastTicker;
class BubbleAlert;
class Canvas;
class EndGameResult;
class GameMainBasic;
class PopupAdsExploreMultiply;
class PopupAdsX2Gift;
class PopupAlertBuy;
class PopupGiftEvent;
class PopupGiftEventVer2;
class PopupLineUp;
class PopupLineUpTeam;
class PopupLogin;
class PopupNews;
class PopupSell;
struct ParamAdsExplore;
struct ParamAdsX2Gift;
struct ParamAlertBuy;
struct ParamAlertSell;

/// The one entrance to the popups that any screen may raise. Each is made on first use and then kept, and a request
/// replaces what it shows; only bubbles are made one per request, and only broadcasts are queued.
class PopupController : public Singleton<PopupController> {
 public:
  // Sorting orders.
  static constexpr int kSystemOrder = 2000;
  static constexpr int kQuantityOrder = 120;

  // Alerts.
  void ShowPopupAlert(const std::string& text, const PopupAlert::ParamAlert& options = {}, int order = kSystemOrder,
                      const Action<>& onShown = {});
  /// Has an alert of its own, so it neither replaces the game's nor is replaced by it.
  void ShowPopupAdminMessage(const std::string& text, const PopupAlert::ParamAlert& options);
  // These two cannot be closed, and their "OK" reloads the game.
  void ShowPopUpAlertConnectionError(const std::string& reason, bool logToServer);
  void ShowPopUpAlertDiskFull(const std::string& reason, bool logToServer);
  /// Says that the server has rejected a result or a team.
  void ShowPopUpHack(bool canClose, bool autoHide, const Action<>& onOk);
  /// Hides even an alert that cannot be closed, and runs none of its actions.
  void ForceHidePopupAlert() { popupAlert.Hide(); }

  // Bubbles.
  /// With an action the bubble has a button, which reads "Buy" unless it is given a label.
  void ShowAlertBubble(const std::string& text, const Action<>& action = {}, const std::string& label = "");
  void DestroyAllBubble();
  void ShowVipPoint(int points);

  // Quantities.
  void ShowPopupAlertBuy(const ParamAlertBuy& options, int order = kQuantityOrder);
  void HidePopupBuy();
  /// The bundle "bag_item" must be loaded.
  void ShowPopupSell(const std::string& text, const ParamAlertSell& options, int order = kQuantityOrder);

  // Gifts. Both popups give the player what they show. Hiding one from here does not run its close action.
  void ShowPopupGiftEvent(const std::string& title, const JsonMap& gifts, const Action<>& onClose = {});
  void HidePopupGiftEvent() { popupGiftEvent.Hide(); }
  void ShowPopupGiftEventVer2(const std::string& title, const JsonMap& gifts, const Action<>& onClose, int order,
                              const std::string& module);
  void HidePopupGiftEventVer2() { popupGiftEventVer2.Hide(); }

  // Rewarded-video offers. Defined in rewards/.
  void ShowPopupAdsExplore(const ParamAdsExplore& options);
  void ShowPopupAdsX2Gift(const ParamAdsX2Gift& options);
  void HidePopupAdsExplore() { popupAdsExplore.Hide(); }
  void HidePopupAdsX2Gift() { popupAdsX2Gift.Hide(); }

  // Line-ups. Defined in campaign/.
  void ShowLineUp(Action<const JsonMap&> onDone, const std::string& titleKey, const std::string& buttonKey,
                  const JsonMap& defenceTeam, const std::string& branchFilter, const std::string& module,
                  int ticketCost, int starLimit, const std::vector<std::string>& restrictedBranches,
                  const JsonMap& passRequirement);
  void ShowLineUpTeam3(Action<const RealtimeObject&, int> onDone, const RealtimeObject& lineUp,
                       const RealtimeObject& turns, int starLimit);
  int GetCurrentPowerPointTeam() const;
  void ResetData();
  /// Empty until a line-up has been opened.
  Ref<PopupLineUp> GetPopupLineUp() const { return popupLineUp.Get(); }
  void HideLineUp() { popupLineUp.Hide(); }
  void ReshowLineUp() { popupLineUp.Show(); }
  void HideLineUpTeam3() { popupLineUpTeam.Hide(); }
  void ReshowLineUpTeam() { popupLineUpTeam.Show(); }

  // The result of a battle. Defined in battle/screen/.
  void ShowResultEndGame(const Ref<GameMainBasic>& battle, const RealtimeObject& result, Action<> onDone,
                         Action<> onShowControls, float delay);
  /// May come before the result: the gifts wait until the popup exists.
  void ShowGiftRewardEndGame(const JsonMap& gifts, const JsonMap& secondGifts, const std::string& detail,
                             const std::string& module, Action<> onVideoBonus);
  void ShowGUIEndGame();
  void HideResultEndGame();
  bool CheckHaveEndGame() const { return endGameResult.Exists(); }
  bool CheckIsShowEndGame() const { return endGameResult.IsOpen(); }

  // Login and news.
  void ShowLogin(Action<const std::string&> onResult);
  void HideLogin();
  void ShowPopupNews();
  void HidePopupNews();
  bool IsNewsOpen() const;

  // Broadcasts. Hiding a ticker leaves its queue running.
  void ShowBroadCast(const RealtimeObject& broadcast);
  void ShowAdminBroadCast(const RealtimeObject& broadcast);
  void HideBroadCast();
  void HideAdminBroadCast();

  /// Leaves an alert that cannot be closed, since it is the only way on from a game that may have stopped behind it,
  /// and the three-team line-up, the sell popup, the chest of gifts, the gift-doubling offer and the tickers.
  void HideAllPopup();
  /// Everything a new session must not find open: what `HideAllPopup` closes, any alert, and the popups that outlive a
  /// screen.
  void HideSessionPopups();

  // Each popup, from its first showing on.
  ScreenRef<PopupAlert> popupAlert;
  ScreenRef<PopupAlert> popupAlertAdminMessage;
  ScreenRef<PopupAlertBuy> popupAlertBuy;
  ScreenRef<PopupSell> popupSell;
  ScreenRef<PopupGiftEvent> popupGiftEvent;
  ScreenRef<PopupGiftEventVer2> popupGiftEventVer2;
  ScreenRef<PopupAdsExploreMultiply> popupAdsExplore;
  ScreenRef<PopupAdsX2Gift> popupAdsX2Gift;
  ScreenRef<PopupLineUp> popupLineUp;
  ScreenRef<PopupLineUpTeam> popupLineUpTeam;
  ScreenRef<EndGameResult> endGameResult;
  ScreenRef<PopupNews> popupNews;

  /// The parent of bubbles, reward pop-ups, VIP points and the popups opened over them: a `ShowingLayer`, so that
  /// whatever is put there gives way to a battle as a screen does.
  Ref<Canvas> canvas;
  /// Oldest first. Some may have gone by themselves.
  std::vector<Ref<BubbleAlert>> listBubbleAlert;

 protected:
  /// Registers the popups that it fills by hand, which no opener registers as it shows them.
  void OnCreate() override;

 private:
  void showReloadAlert(const char* textKey, const std::string& reason, bool logToServer, bool outage);

  // Built when first shown.
  Prefab<BubbleAlert> prefabBubbleAlert;
  Prefab<PopupAlert> prefabPopUpAlert;
  Prefab<PopupAlertBuy> prefabPopUpAlertBuy;
  Prefab<PopupNews> prefabNews;
  Ref<PopupLogin> popupLogin;
  /// The bound login popup, as a slot.
  ScreenRef<PopupLogin> login;
  Ref<BroadcastTicker> broadCastTicker, adminBroadCastTicker;
  FIELDS(canvas, prefabBubbleAlert, prefabPopUpAlert, prefabPopUpAlertBuy, prefabNews, popupLogin, broadCastTicker,
         adminBroadCastTicker)
};

}  // namespace vorn
