/*
 * Runs four recharge events inside one screen, with a toggle, a red dot and a layout for each. A
 * table of member pointers ties these parts to a tab number, so the methods loop over it instead
 * of naming the events. InitData shows the toggles of the running events and asks the server about
 * each; the answers set the timers, and the awaited one opens its layout. After that, clicks and
 * OnShowEvent switch between layouts, until ResetData makes the next OnShowEvent start over.
 */
#include "events/recharge/event_hoard_recharge_global.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "boot/vorn_sdk_controller.h"
#include "core/utilities/parsing.h"
#include "engine/ui/toggle.h"
#include "events/recharge/recharge_ladder_tab.h"
#include "events/recharge/time_button_event_recharge.h"
#include "net/http/service_helper.h"
#include "rewards/all_event_key.h"

namespace vorn {

REGISTER_COMPONENT(EventHoardRechargeControllerGlobal)

namespace {

constexpr const char* kBundle = "event_recharge";

/// Each sub-tab's info request, by sub-tab.
void askInfo(int tab, const Action<const std::string&>& answer) {
  ServiceHelper& service = ServiceHelper::Instance();
  // TAB_RECHARGE_DAILY_VER2 has no case of its own and goes through default, as would a new
  // sub-tab added to the table without a case here.
  switch (tab) {
    case EventHoardRechargeControllerGlobal::TAB_RECHARGE_DAILY:
      return service.OnGetDataRechargeDaily(answer);
    case EventHoardRechargeControllerGlobal::TAB_HOARD_LIMIT:
      return service.OnGetDataHoardLimit(answer);
    case EventHoardRechargeControllerGlobal::TAB_HOARD_LIMIT_VER2:
      return service.OnGetDataHoardLimitVer2(answer);
    default:
      return service.OnGetDataRechargeDailyVer2(answer);
  }
}

}  // namespace

// In the order in which the running events are looked at: the last one that runs is opened first.
const EventHoardRechargeControllerGlobal::SubTab EventHoardRechargeControllerGlobal::kSubTabs[4] = {
    {TAB_HOARD_LIMIT_VER2, AllEventKey::HOARD_LIMIT_VER2, "EventHoardLimitVer2LayoutGlobal", "end_time",
     &Self::toggHoardLimitVer2, &Self::transNotifyHoardLimitVer2, &Self::HoardLimitVer2, &Self::dataInitHoarLimitVer2},
    {TAB_HOARD_LIMIT, AllEventKey::HOARD_LIMIT, "EventHoardLimitLayoutGlobal", "end_time", &Self::toggHoardLimit,
     &Self::transNotifyHoardLimit, &Self::HoardLimit, &Self::dataInitHoarLimit},
    {TAB_RECHARGE_DAILY, AllEventKey::RECHARGE_DAILY, "EventRechargeDailyLayoutGlobal", "time_reset",
     &Self::toggRechargeDaily, &Self::transNotifyRechargeDaily, &Self::RechargeDaily, &Self::dataInitRechargeDaily},
    {TAB_RECHARGE_DAILY_VER2, AllEventKey::RECHARGE_DAILY_VER2, "EventRechargeDailyVer2LayoutGlobal", "time_reset",
     &Self::toggRechargeDailyVer2, &Self::transNotifyRechargeDailyVer2, &Self::RechargeDailyVer2,
     &Self::dataInitRechargeDailyVer2},
};

void EventHoardRechargeControllerGlobal::OnCreate() {
  // The number is copied into the handler, because a toggle reports only a bool and the handler
  // outlives the loop.
  for (const SubTab& sub : kSubTabs) {
    (this->*sub.toggle)->OnValueChanged += Bind(this, [this, tab = sub.number](bool) { onClickTab(tab); });
    this->*sub.notify = (this->*sub.toggle)->GetNode()->Find("notify");
    if (this->*sub.notify) (this->*sub.notify)->SetActive(false);
  }
}

// Gives nullptr for a number outside the table, such as the 0 that curTab holds when no event
// runs.
const EventHoardRechargeControllerGlobal::SubTab* EventHoardRechargeControllerGlobal::find(int tab) {
  for (const SubTab& sub : kSubTabs) {
    if (sub.number == tab) return &sub;
  }
  return nullptr;
}

Ref<RechargeLadderTab> EventHoardRechargeControllerGlobal::Layout(int tab) const {
  const SubTab* sub = find(tab);
  return sub ? this->*sub->layout : Ref<RechargeLadderTab>();
}

// checkRunningEvents overwrites curTab at once; quickOpen is what carries the request on until the
// answers arrive.
void EventHoardRechargeControllerGlobal::InitData(int idEvent) {
  MainGameController::Instance().HideInfoUser();
  isResetAllEvent = false;
  curTab = quickOpen = idEvent;
  SetActive(true);
  for (const SubTab& sub : kSubTabs) (this->*sub.toggle)->SetActive(false);
  hideLayouts();
  checkRunningEvents();
}

// Each running event overwrites curTab, so the last in table order is preferred: with
// TAB_HOARD_LIMIT_VER2 and TAB_RECHARGE_DAILY running it goes 0, 3, 1.
void EventHoardRechargeControllerGlobal::checkRunningEvents() {
  curTab = 0;
  for (const SubTab& sub : kSubTabs) {
    const JsonMap record = MainGameController::Instance().GetDataEventByKey(sub.eventKey);
    (this->*sub.toggle)->SetActive(static_cast<bool>(record));
    if (!record) continue;
    if (record.ContainsKey("is_notify")) setNotify(sub.number, record.GetInt("is_notify") == 1);
    curTab = sub.number;
    ServiceHelper::Instance().Waited();
    askInfo(sub.number, Bind(this, &EventHoardRechargeControllerGlobal::onInfo, sub.number));
  }
}

// Answers may come in any order, so quickOpen decides which one opens a layout. With quickOpen 3,
// an answer for 1 only sets its timer; the answer for 3 makes curTab 3, opens it and puts
// quickOpen back to 0. If the answer for 1 comes later, it differs from curTab and does not take
// over the screen.
void EventHoardRechargeControllerGlobal::onInfo(int tab, const std::string& text) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(text);
  const SubTab* sub = find(tab);
  if (answer.GetInt("code") != 1) return;
  if (const Ref<TimeButtonEventRecharge> time = (this->*sub->toggle)->GetNode()->Get<TimeButtonEventRecharge>()) {
    time->InitTime(answer.GetDictionary("data").GetInt(sub->endField).Value());
  }
  // The other sub-tabs keep an empty string here and therefore go through OnShow in showLayout,
  // not InitData.
  if (tab == TAB_RECHARGE_DAILY_VER2) this->*sub->dataInit = text;
  if (quickOpen < 1) {
    if (tab == curTab) showTab(tab);
  } else if (tab == quickOpen) {
    curTab = tab;
    showTab(tab);
    quickOpen = 0;
  }
}

// Callers set curTab to this tab first, so if SetIsOn raises OnValueChanged, onClickTab stops at
// its curTab test and the layout is not shown twice.
void EventHoardRechargeControllerGlobal::showTab(int tab) {
  hideLayouts();
  const SubTab* sub = find(tab);
  if (!sub) return;
  (this->*sub->toggle)->SetIsOn(true);
  showLayout(tab);
}

void EventHoardRechargeControllerGlobal::showLayout(int tab) {
  const SubTab& sub = *find(tab);
  Ref<RechargeLadderTab>& layout = this->*sub.layout;
  // Made once and reused, so the CheckNotify handler is added a single time. A failed clone leaves
  // the layout empty and the next showing tries again.
  if (!layout) {
    const Ref<Node> created = CloneScreen(kBundle, sub.templateName, transEventContainer);
    if (!created) return;
    created->SetScale(1);
    created->SetLocalPosition({0, 0});
    layout = created->Get<RechargeLadderTab>();
    layout->SetActive(true);
    layout->CheckNotify += Bind(this, &EventHoardRechargeControllerGlobal::setNotify, tab);
  }
  if ((this->*sub.dataInit).empty()) return layout->OnShow();
  // A copy is needed because clearAllData empties the string that InitData is about to read.
  // Clearing it means one answer is used once.
  const std::string kept = this->*sub.dataInit;
  clearAllData();
  layout->InitData(kept);
}

void EventHoardRechargeControllerGlobal::hideLayouts() {
  for (const SubTab& sub : kSubTabs) {
    if (this->*sub.layout) (this->*sub.layout)->SetActive(false);
  }
}

void EventHoardRechargeControllerGlobal::onClickTab(int tab) {
  const SubTab* sub = find(tab);
  // Toggles also report being switched off, which the IsOn test filters out.
  if (!sub || !(this->*sub->toggle)->IsOn() || curTab == tab) return;
  curTab = tab;
  hideLayouts();
  showLayout(tab);
  if (tab == TAB_RECHARGE_DAILY) VornSDKController::Instance().LogEventWithLevel("daily_payment_1_view");
  if (tab == TAB_RECHARGE_DAILY_VER2) VornSDKController::Instance().LogEventWithLevel("daily_payment_2_view");
  SoundController::Instance().PlaySoundEffect("Button_Common");
}

// The owner sees one dot for the whole group, so all four are read again after a change: putting
// out one of two lit dots still reports true.
void EventHoardRechargeControllerGlobal::setNotify(int tab, bool show) {
  const SubTab* sub = find(tab);
  if (sub && this->*sub->notify) (this->*sub->notify)->SetActive(show);
  const bool any = std::any_of(std::begin(kSubTabs), std::end(kSubTabs), [this](const SubTab& each) {
    return this->*each.notify && (this->*each.notify)->ActiveSelf();
  });
  CheckNotify(any);
}

// Without a reset no request is sent: an id below 1 returns to curTab, any other becomes curTab.
void EventHoardRechargeControllerGlobal::OnShowEvent(int idEvent) {
  if (isResetAllEvent) return InitData(idEvent);
  MainGameController::Instance().HideInfoUser();
  quickOpen = idEvent;
  SetActive(true);
  if (quickOpen < 1) return showTab(curTab);
  curTab = quickOpen;
  showTab(curTab);
  quickOpen = 0;
}

// Undoes the HideInfoUser of InitData and OnShowEvent, which SetActive(false) alone would leave in
// force.
void EventHoardRechargeControllerGlobal::OnHide() {
  MainGameController::Instance().ShowInfoUserInHome();
  SetActive(false);
}

// Existing layouts are reset in place and kept. The flag stays set until InitData clears it.
void EventHoardRechargeControllerGlobal::ResetData() {
  for (const SubTab& sub : kSubTabs) {
    if (this->*sub.layout) (this->*sub.layout)->ResetData();
  }
  isResetAllEvent = true;
}

void EventHoardRechargeControllerGlobal::clearAllData() {
  for (const SubTab& sub : kSubTabs) (this->*sub.dataInit).clear();
}

}  // namespace vorn
