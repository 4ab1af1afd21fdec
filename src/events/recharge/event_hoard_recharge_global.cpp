#include "events/recharge/event_hoard_recharge_global.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "boot/loading_controller.h"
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

void EventHoardRechargeControllerGlobal::OnCreate() {
  // In the order in which the running events are looked at: the last one that runs is opened first.
  subTabs[0] = {TAB_HOARD_LIMIT_VER2, AllEventKey::HOARD_LIMIT_VER2, "EventHoardLimitVer2LayoutGlobal", "end_time",
                toggHoardLimitVer2};
  subTabs[1] = {TAB_HOARD_LIMIT, AllEventKey::HOARD_LIMIT, "EventHoardLimitLayoutGlobal", "end_time", toggHoardLimit};
  subTabs[2] = {TAB_RECHARGE_DAILY, AllEventKey::RECHARGE_DAILY, "EventRechargeDailyLayoutGlobal", "time_reset",
                toggRechargeDaily};
  subTabs[3] = {TAB_RECHARGE_DAILY_VER2, AllEventKey::RECHARGE_DAILY_VER2, "EventRechargeDailyVer2LayoutGlobal",
                "time_reset", toggRechargeDailyVer2};
  for (SubTab& sub : subTabs) {
    sub.toggle->OnValueChanged += Bind(this, [this, tab = sub.number](bool) { onClickTab(tab); });
    sub.notify = sub.toggle->GetNode()->Find("notify");
    if (sub.notify) sub.notify->SetActive(false);
  }
}

EventHoardRechargeControllerGlobal::SubTab* EventHoardRechargeControllerGlobal::find(int tab) {
  for (SubTab& sub : subTabs) {
    if (sub.number == tab) return &sub;
  }
  return nullptr;
}

const EventHoardRechargeControllerGlobal::SubTab* EventHoardRechargeControllerGlobal::find(int tab) const {
  return const_cast<EventHoardRechargeControllerGlobal*>(this)->find(tab);
}

Ref<RechargeLadderTab> EventHoardRechargeControllerGlobal::Layout(int tab) const {
  const SubTab* sub = find(tab);
  return sub ? sub->layout : Ref<RechargeLadderTab>();
}

void EventHoardRechargeControllerGlobal::InitData(int idEvent) {
  MainGameController::Instance().HideInfoUser();
  isResetAllEvent = false;
  curTab = quickOpen = idEvent;
  SetActive(true);
  for (SubTab& sub : subTabs) sub.toggle->SetActive(false);
  hideLayouts();
  checkRunningEvents();
}

void EventHoardRechargeControllerGlobal::checkRunningEvents() {
  curTab = 0;
  for (SubTab& sub : subTabs) {
    const JsonMap record = MainGameController::Instance().GetDataEventByKey(sub.eventKey);
    sub.toggle->SetActive(static_cast<bool>(record));
    if (!record) continue;
    if (record.ContainsKey("is_notify")) setNotify(sub.number, record.GetInt("is_notify") == 1);
    curTab = sub.number;
    LoadingController::Instance().ShowWaiting();
    askInfo(sub.number, Bind(this, &EventHoardRechargeControllerGlobal::onInfo, sub.number));
  }
}

void EventHoardRechargeControllerGlobal::onInfo(int tab, const std::string& text) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(text);
  SubTab* sub = find(tab);
  if (tab == TAB_RECHARGE_DAILY_VER2) LoadingController::Instance().HideWaiting();
  if (answer.GetInt("code") != 1) {
    // The overlay must not outlive a refusal of the sub-tab that was to open.
    if (tab == (quickOpen >= 1 ? quickOpen : curTab)) LoadingController::Instance().HideWaiting();
    return;
  }
  if (const Ref<TimeButtonEventRecharge> time = sub->toggle->GetNode()->Get<TimeButtonEventRecharge>()) {
    time->InitTime(answer.GetDictionary("data").GetInt(sub->endField));
  }
  if (tab == TAB_RECHARGE_DAILY_VER2) sub->dataInit = text;
  if (quickOpen < 1) {
    if (tab == curTab) showTab(tab);
  } else if (tab == quickOpen) {
    curTab = tab;
    showTab(tab);
    quickOpen = 0;
  }
}

void EventHoardRechargeControllerGlobal::showTab(int tab) {
  LoadingController::Instance().HideWaiting();
  hideLayouts();
  SubTab* sub = find(tab);
  if (!sub) return;
  sub->toggle->SetIsOn(true);
  showLayout(tab);
}

void EventHoardRechargeControllerGlobal::showLayout(int tab) {
  SubTab& sub = *find(tab);
  LoadingController::Instance().ShowWaiting();
  if (!sub.layout) {
    const Ref<Node> created = CloneScreen(kBundle, sub.templateName, transEventContainer);
    if (!created) return LoadingController::Instance().HideWaiting();
    created->SetScale(1);
    created->SetLocalPosition({0, 0});
    sub.layout = created->Get<RechargeLadderTab>();
    sub.layout->SetActive(true);
    sub.layout->CheckNotify += Bind(this, &EventHoardRechargeControllerGlobal::setNotify, tab);
  }
  if (sub.dataInit.empty()) return sub.layout->OnShow();
  const std::string kept = sub.dataInit;
  clearAllData();
  sub.layout->InitData(kept);
}

void EventHoardRechargeControllerGlobal::hideLayouts() {
  for (SubTab& sub : subTabs) {
    if (sub.layout) sub.layout->SetActive(false);
  }
}

void EventHoardRechargeControllerGlobal::onClickTab(int tab) {
  SubTab* sub = find(tab);
  if (!sub || !sub->toggle->IsOn() || curTab == tab) return;
  curTab = tab;
  hideLayouts();
  showLayout(tab);
  if (tab == TAB_RECHARGE_DAILY) VornSDKController::Instance().LogEventWithLevel("daily_payment_1_view");
  if (tab == TAB_RECHARGE_DAILY_VER2) VornSDKController::Instance().LogEventWithLevel("daily_payment_2_view");
  SoundController::Instance().PlaySoundEffect("Button_Common");
}

void EventHoardRechargeControllerGlobal::setNotify(int tab, bool show) {
  SubTab* sub = find(tab);
  if (sub && sub->notify) sub->notify->SetActive(show);
  const bool any = std::any_of(std::begin(subTabs), std::end(subTabs),
                               [](const SubTab& each) { return each.notify && each.notify->ActiveSelf(); });
  CheckNotify(any);
}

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

void EventHoardRechargeControllerGlobal::OnHide() {
  MainGameController::Instance().ShowInfoUserInHome();
  SetActive(false);
}

void EventHoardRechargeControllerGlobal::ResetData() {
  for (SubTab& sub : subTabs) {
    if (sub.layout) sub.layout->ResetData();
  }
  isResetAllEvent = true;
}

void EventHoardRechargeControllerGlobal::clearAllData() {
  for (SubTab& sub : subTabs) sub.dataInit.clear();
}

}  // namespace vorn
