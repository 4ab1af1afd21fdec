#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"

namespace vorn {

class BackComponent;
class Button;
class GiftReveal;
class Image;
class Toggle;

/// The recharge events' window: one side tab for each running recharge, wheel or accumulation event, and the chosen
/// tab's own screen beside them. Each tab's screen is made the first time it is shown and kept.
class EventRechargeController : public BasicModule {
 public:
  /// Each runs once: when the window closes, and when a tab has been chosen and shown.
  static inline Action<> OnClose, CallBackLoadComplete;
  static void DisposeEvent();

  static constexpr int TAB_RECHARGE_DAILY = 1;
  static constexpr int TAB_HOARD_LIMIT = 2;
  static constexpr int TAB_HOARD_LIMIT_VER2 = 3;
  static constexpr int TAB_REVOLVE_WEEKLY = 4;
  static constexpr int TAB_RECHARGE_DAILY_VER2 = 5;
  static constexpr int TAB_MATURE_FUND = 6;
  static constexpr int TAB_TREASURE_WHEEL = 7;
  static constexpr int TAB_TREASURE_WHEEL_VER2 = 8;
  static constexpr int TAB_ACCUMULATE_GLORY = 9;
  static constexpr int TAB_HOARD_RECHARGE_GLOBAL = 10;
  static constexpr int TAB_ACCUMULATE_PVP = 11;
  static constexpr int TAB_ACCUMULATE_RECHARGE_GEM = 12;
  static constexpr int TAB_ACCUMULATE_WHEEL_COIN = 13;
  static constexpr int TAB_ACCUMULATE_SUMMON = 15;

  /// Opens on `idEvent`, or on the tab that the window prefers when it is 0.
  void OnShow(int idEvent);
  /// Opens again on the tab shown last.
  void ReShow();
  /// Makes the tabs fetch their data again when they are next shown.
  void ResetDataEvent();
  void CallCloseEvent();

  /// Drops a wheel's won gifts into the panel one by one, each reaching the player as it is shown.
  void OnShowPanelGift(const std::vector<JsonMap>& gifts);
  /// Locks the tabs while a wheel turns.
  void CheckWheelRunning(bool isRun);

  int CurTab() const { return curTab; }
  /// The tab's screen, once it has been made.
  Ref<Component> TabContent(int tab) const;
  bool IsNotifyOn(int tab) const;

  void OnClickTabRechargeDaily() { onClickTab(TAB_RECHARGE_DAILY); }
  void OnClickTabHoardLimit() { onClickTab(TAB_HOARD_LIMIT); }
  void OnClickTabHoardLimitVer2() { onClickTab(TAB_HOARD_LIMIT_VER2); }
  void OnClickTabRevolveWeekly() { onClickTab(TAB_REVOLVE_WEEKLY); }
  void OnClickTabRechargeDailyVer2() { onClickTab(TAB_RECHARGE_DAILY_VER2); }
  void OnClickTabMatureFund() { onClickTab(TAB_MATURE_FUND); }
  void OnClickTabTreasureWheel() { onClickTab(TAB_TREASURE_WHEEL); }
  void OnClickTabTreasureWheelVer2() { onClickTab(TAB_TREASURE_WHEEL_VER2); }
  void OnClickTabAccumulateGlory() { onClickTab(TAB_ACCUMULATE_GLORY); }
  void OnClickTabHoardRechargeGlobal() { onClickTab(TAB_HOARD_RECHARGE_GLOBAL); }
  void OnClickTabAccumulatePvp() { onClickTab(TAB_ACCUMULATE_PVP); }
  void OnClickTabAccumulateRechargeGem() { onClickTab(TAB_ACCUMULATE_RECHARGE_GEM); }
  void OnClickTabAccumulateWheelCoin() { onClickTab(TAB_ACCUMULATE_WHEEL_COIN); }
  void OnClickTabAccumulateSummon() { onClickTab(TAB_ACCUMULATE_SUMMON); }

  /// One tab: its toggle, its red dot and its screen.
  struct TabSlot {
    int number = 0;
    Ref<Toggle> toggle;
    Ref<Node> notify;
    Ref<Component> content;
  };

 private:
  void OnCreate() override;
  void show();
  void CheckShowEventOngoing();
  void showBarPicture();
  bool showEventToggle(int tab, const char* eventKey, bool dotFromRecord);
  void askWeeklyTime();
  void askGloryTime();
  void ShowTab(int tab);
  void showTabContent(int tab);
  void hideAllContents();
  void onClickTab(int tab);
  void setNotify(int tab, bool show);
  void onClickClose();
  void hideGiftPanel();
  void onPanelStep(int position, const JsonMap& gift);
  bool anyWheelRunning() const;
  TabSlot* slotOf(int tab);
  const TabSlot* slotOf(int tab) const;

  Ref<Toggle> toggRechargeDaily, toggHoardLimit, toggHoardLimitVer2, toggRevolveWeekly, toggRechargeDailyVer2,
      toggMatureFund, toggTreasureWheel, toggTreasureWheelVer2, toggAccumulateGlory, toggHoardRechargeGlobal,
      toggAccumulatePvp, toggAccumulateRechargeGem, toggAccumulateWheelCoin, toggAccumulateSummon;
  Ref<Node> transParentEvent, transGiftPanel, transContent;
  Ref<Image> imgBgBar;
  Ref<Button> btnConfirmPanelGift, btnClose;
  FIELDS(toggRechargeDaily, toggHoardLimit, toggHoardLimitVer2, toggRevolveWeekly, toggRechargeDailyVer2,
         toggMatureFund, toggTreasureWheel, toggTreasureWheelVer2, toggAccumulateGlory, toggHoardRechargeGlobal,
         toggAccumulatePvp, toggAccumulateRechargeGem, toggAccumulateWheelCoin, toggAccumulateSummon, transParentEvent,
         transGiftPanel, transContent, imgBgBar, btnConfirmPanelGift, btnClose)

  std::vector<TabSlot> tabs;
  /// The cash shop's packages, for the growth fund.
  JsonList listDataItem;
  int curTab = 0;
  int quickOpen = 0;
  Ref<BackComponent> backComponent;
  Ref<GiftReveal> giftReveal;
};

}  // namespace vorn
