#pragma once

#include <string>

#include "engine/scene/component.h"

namespace vorn {

class RechargeLadderTab;
class Toggle;

/// The recharge group: the daily recharges and the hoard limits, one toggle for each that runs, one red dot for all.
class EventHoardRechargeControllerGlobal : public Component {
 public:
  static constexpr int TAB_RECHARGE_DAILY = 1;
  static constexpr int TAB_HOARD_LIMIT = 2;
  static constexpr int TAB_HOARD_LIMIT_VER2 = 3;
  static constexpr int TAB_RECHARGE_DAILY_VER2 = 5;

  Action<bool> CheckNotify;

  /// Asks for every running event and opens `idEvent`, or the preferred one when it is below 1, once its answer is in.
  void InitData(int idEvent);
  /// Opens the sub-tab shown last, or `idEvent`; starts over after a reset.
  void OnShowEvent(int idEvent);
  void OnHide();
  void ResetData();
  void clearAllData();

  int CurTab() const { return curTab; }
  Ref<RechargeLadderTab> Layout(int tab) const;

  void OnClickTabRechargeDaily() { onClickTab(TAB_RECHARGE_DAILY); }
  void OnClickTabHoardLimit() { onClickTab(TAB_HOARD_LIMIT); }
  void OnClickTabHoardLimitVer2() { onClickTab(TAB_HOARD_LIMIT_VER2); }
  void OnClickTabRechargeDailyVer2() { onClickTab(TAB_RECHARGE_DAILY_VER2); }

 private:
  struct SubTab;

  void OnCreate() override;
  void checkRunningEvents();
  void onInfo(int tab, const std::string& text);
  void showTab(int tab);
  void showLayout(int tab);
  void hideLayouts();
  void onClickTab(int tab);
  void setNotify(int tab, bool show);
  static const SubTab* find(int tab);

  Ref<Node> transEventContainer;
  Ref<Toggle> toggRechargeDaily, toggHoardLimit, toggHoardLimitVer2, toggRechargeDailyVer2;
  FIELDS(transEventContainer, toggRechargeDaily, toggHoardLimit, toggHoardLimitVer2, toggRechargeDailyVer2)

  using Self = EventHoardRechargeControllerGlobal;
  struct SubTab {
    int number;
    const char* eventKey;
    const char* templateName;
    const char* endField;
    Ref<Toggle> Self::*toggle;
    Ref<Node> Self::*notify;
    Ref<RechargeLadderTab> Self::*layout;
    /// An info answer kept for the layout's first showing.
    std::string Self::*dataInit;
  };
  static const SubTab kSubTabs[4];

  Ref<Node> transNotifyRechargeDaily, transNotifyHoardLimit, transNotifyHoardLimitVer2, transNotifyRechargeDailyVer2;
  Ref<RechargeLadderTab> RechargeDaily, RechargeDailyVer2, HoardLimit, HoardLimitVer2;
  std::string dataInitRechargeDaily, dataInitRechargeDailyVer2, dataInitHoarLimit, dataInitHoarLimitVer2;
  int curTab = 0;
  int quickOpen = 0;
  bool isResetAllEvent = false;
};

}  // namespace vorn
