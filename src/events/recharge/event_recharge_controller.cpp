/*
 * Runs a window of recharge event tabs, each with a toggle, a red dot and a screen that is cloned
 * when first shown. OnCreate makes one slot for each toggle, and kTabSpecs says how each screen is
 * adopted, shown and reset. OnShow and ReShow lead to CheckShowEventOngoing, which turns on the
 * toggles of running events, picks a tab and hands it to ShowTab; clicks go through onClickTab
 * instead. Both ways end in showTabContent. Screens report their dots back through setNotify, and
 * the close button is refused while a wheel is turning.
 */
#include "events/recharge/event_recharge_controller.h"

#include <algorithm>

#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/screen_opener.h"
#include "app/sound_controller.h"
#include "boot/asset_url_helper.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "engine/scene/layout.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "events/event_accummulate_helper.h"
#include "events/recharge/cash_shop_mature_fund.h"
#include "events/recharge/event_accumulate_tab.h"
#include "events/recharge/event_hoard_recharge_global.h"
#include "events/recharge/recharge_ladder_tab.h"
#include "events/recharge/recharge_notices.h"
#include "events/recharge/time_button_event_recharge.h"
#include "events/recharge/treasure_wheel_controller.h"
#include "home/back_component.h"
#include "net/http/service_helper.h"
#include "rewards/all_event_key.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_reveal.h"

namespace vorn {

REGISTER_COMPONENT(EventRechargeController)
ON_RELOAD(EventRechargeController::DisposeEvent)

namespace {

using Self = EventRechargeController;
using EventKey = AllEventKey;

constexpr const char* kBundle = "event_recharge";
constexpr int kBackBarOrder = 10;

/// How each tab's screen is made, shown and reset.
struct TabSpec {
  // Must be unique in the table, since specOf returns the first match.
  int number;
  const char* templateName;
  /// Takes the screen's component off its root and hooks its red dot to the window's.
  Ref<Component> (*adopt)(const Ref<Node>& root, Action<bool> badge);
  // `first` is true on the call that follows the cloning. `packages` is the cash shop list, which
  // showFund alone reads.
  void (*show)(const Ref<Component>& content, bool first, const JsonList& packages);
  // May be nullptr, as for the accumulation tabs; ResetDataEvent then leaves the screen alone.
  void (*reset)(const Ref<Component>& content);
  // Logged on a click, with an empty text for no log. It must not be nullptr, because onClickTab
  // reads its first character.
  const char* viewEvent;
};

// One instance for each screen class lets a single table hold screens that share no more than
// Component. A root without a T gives an empty Ref, and the badge is dropped.
template <class T>
Ref<Component> adoptTab(const Ref<Node>& root, Action<bool> badge) {
  const Ref<T> content = root->Get<T>();
  if (content) content->CheckNotify += std::move(badge);
  return content;
}

// The unnamed parameters are there to fit TabSpec::show; a ladder is shown the same way the first
// time and later.
void showLadder(const Ref<Component>& content, bool, const JsonList&) { content.As<RechargeLadderTab>()->OnShow(); }
void resetLadder(const Ref<Component>& content) { content.As<RechargeLadderTab>()->ResetData(); }
// The weekly ladder is reset through ResetEvent, where the other ladders use ResetData.
void resetWeekly(const Ref<Component>& content) { content.As<RechargeLadderTab>()->ResetEvent(); }

// 0 names no sub-tab, so the group chooses: InitData takes the preferred running one, OnShowEvent
// the one shown last unless a reset came between.
void showGroup(const Ref<Component>& content, bool first, const JsonList&) {
  const Ref<EventHoardRechargeControllerGlobal> group = content.As<EventHoardRechargeControllerGlobal>();
  if (first) return group->InitData(0);
  group->OnShowEvent(0);
}
void resetGroup(const Ref<Component>& content) { content.As<EventHoardRechargeControllerGlobal>()->ResetData(); }

void showWheel(const Ref<Component>& content, bool, const JsonList&) {
  content.As<TreasureWheelController>()->OnShowWheel();
}
void resetWheel(const Ref<Component>& content) { content.As<TreasureWheelController>()->ResetData(); }

// The first showing needs both calls here: Init hands the packages over once, and ShowMatureFund
// runs each time. The group and the accumulation tabs make one call or the other.
void showFund(const Ref<Component>& content, bool first, const JsonList& packages) {
  const Ref<CashShopMatureFund> fund = content.As<CashShopMatureFund>();
  if (first) fund->Init(packages);
  fund->ShowMatureFund();
}
void resetFund(const Ref<Component>& content) { content.As<CashShopMatureFund>()->ResetData(); }

void showAccumulation(const Ref<Component>& content, bool first, const JsonList&) {
  const Ref<EventAccumulateTab> tab = content.As<EventAccumulateTab>();
  if (first) return tab->InitData();
  tab->OnShow();
}

const TabSpec kTabSpecs[] = {
    {Self::TAB_RECHARGE_DAILY, "EventRechargeDailyLayout", adoptTab<RechargeLadderTab>, showLadder, resetLadder,
     "daily_payment_1_view"},
    {Self::TAB_HOARD_LIMIT, "EventHoardLimitLayout", adoptTab<RechargeLadderTab>, showLadder, resetLadder, ""},
    {Self::TAB_HOARD_LIMIT_VER2, "EventHoardLimitVer2Layout", adoptTab<RechargeLadderTab>, showLadder, resetLadder, ""},
    {Self::TAB_REVOLVE_WEEKLY, "EventRevolveWeeklyLayout", adoptTab<RechargeLadderTab>, showLadder, resetWeekly,
     "daily_hot_view"},
    {Self::TAB_RECHARGE_DAILY_VER2, "EventRechargeDailyVer2Layout", adoptTab<RechargeLadderTab>, showLadder,
     resetLadder, "daily_payment_2_view"},
    {Self::TAB_MATURE_FUND, "CashShopMatureFund", adoptTab<CashShopMatureFund>, showFund, resetFund, ""},
    {Self::TAB_TREASURE_WHEEL, "TreasureWheelLayout", adoptTab<TreasureWheelController>, showWheel, resetWheel, ""},
    {Self::TAB_TREASURE_WHEEL_VER2, "TreasureWheelVer2Layout", adoptTab<TreasureWheelController>, showWheel, resetWheel,
     ""},
    {Self::TAB_ACCUMULATE_GLORY, "EventAccumulateGloryLayout", adoptTab<RechargeLadderTab>, showLadder, resetLadder,
     ""},
    {Self::TAB_HOARD_RECHARGE_GLOBAL, "EventHoardRechargeGlobal", adoptTab<EventHoardRechargeControllerGlobal>,
     showGroup, resetGroup, ""},
    {Self::TAB_ACCUMULATE_PVP, "EventAccumulatePvpLayout", adoptTab<EventAccumulateTab>, showAccumulation, nullptr, ""},
    {Self::TAB_ACCUMULATE_RECHARGE_GEM, "EventAccumulateRechargeLayout", adoptTab<EventAccumulateTab>, showAccumulation,
     nullptr, ""},
    {Self::TAB_ACCUMULATE_WHEEL_COIN, "EventAccumulateWheelCoinLayout", adoptTab<EventAccumulateTab>, showAccumulation,
     nullptr, ""},
    {Self::TAB_ACCUMULATE_SUMMON, "EventAccumulateSummonLayout", adoptTab<EventAccumulateTab>, showAccumulation,
     nullptr, ""},
};

const TabSpec* specOf(int tab) {
  for (const TabSpec& spec : kTabSpecs) {
    if (spec.number == tab) return &spec;
  }
  return nullptr;
}

/// The group of the daily recharges and the hoard limits.
constexpr const char* kRechargeGroup[] = {EventKey::RECHARGE_DAILY_VER2, EventKey::RECHARGE_DAILY,
                                          EventKey::HOARD_LIMIT, EventKey::HOARD_LIMIT_VER2};

/// The accumulation events in the order in which they are looked at.
struct AccumulationTab {
  const char* eventKey;
  int tab;
  // Points at the tracker's own Shared instead of holding a copy, so each look reads the record
  // that is current then, not the one present when the table was built.
  Shared<EventAccummulateHelper::DataAccummulate>* record;
};
const AccumulationTab kAccumulationTabs[] = {
    {EventKey::ACCUMULATE_SUMMON, Self::TAB_ACCUMULATE_SUMMON, &EventAccummulateHelper::AccummulateSummon},
    {EventKey::ACCUMULATE_WHEEL_COIN, Self::TAB_ACCUMULATE_WHEEL_COIN, &EventAccummulateHelper::AccummulateWheelCoin},
    {EventKey::ACCUMULATE_RECHARGE_GEM, Self::TAB_ACCUMULATE_RECHARGE_GEM,
     &EventAccummulateHelper::AccummulateRechargeGem},
    {EventKey::ACCUMULATE_PVP, Self::TAB_ACCUMULATE_PVP, &EventAccummulateHelper::AccummulatePvp},
};

// An empty record counts as a dot that is off.
bool isNotifyOn(const Shared<EventAccummulateHelper::DataAccummulate>& record) { return record && record->IsNotify; }

JsonMap eventRecord(const char* key) { return MainGameController::Instance().GetDataEventByKey(key); }

// An end that has already passed gives 0, not a negative time.
int secondsUntil(ClampedLong stamp) { return std::max(0, SecondsUntil(stamp.Value())); }

constexpr const char* kGiftTemplate = "TreasureWheelGiftItem";
constexpr const char* kWheelModule = "treasure_wheel";
constexpr float kRevealInterval = 0.15f;
constexpr float kPanelPadding = 55;
constexpr float kPanelGap = 5;

}  // namespace

// Runs on a reload, so that callbacks registered before it are not called after it.
void EventRechargeController::DisposeEvent() {
  OnClose.Clear();
  CallBackLoadComplete.Clear();
}

void EventRechargeController::OnCreate() {
  backComponent = GameUtilities::CreateBackComponent(GetNode());
  if (backComponent) backComponent->InitData(Bind(this, &Self::onClickClose), {}, kBackBarOrder);
  const std::pair<int, Ref<Toggle>> toggles[] = {
      {TAB_RECHARGE_DAILY, toggRechargeDaily},
      {TAB_HOARD_LIMIT, toggHoardLimit},
      {TAB_HOARD_LIMIT_VER2, toggHoardLimitVer2},
      {TAB_REVOLVE_WEEKLY, toggRevolveWeekly},
      {TAB_RECHARGE_DAILY_VER2, toggRechargeDailyVer2},
      {TAB_MATURE_FUND, toggMatureFund},
      {TAB_TREASURE_WHEEL, toggTreasureWheel},
      {TAB_TREASURE_WHEEL_VER2, toggTreasureWheelVer2},
      {TAB_ACCUMULATE_GLORY, toggAccumulateGlory},
      {TAB_HOARD_RECHARGE_GLOBAL, toggHoardRechargeGlobal},
      {TAB_ACCUMULATE_PVP, toggAccumulatePvp},
      {TAB_ACCUMULATE_RECHARGE_GEM, toggAccumulateRechargeGem},
      {TAB_ACCUMULATE_WHEEL_COIN, toggAccumulateWheelCoin},
      {TAB_ACCUMULATE_SUMMON, toggAccumulateSummon},
  };
  // Every toggle must be set, as it is used untested, while a missing "notify" node is allowed.
  // The slots are added in this loop and nowhere else, so the pointers that slotOf returns stay
  // valid afterwards.
  for (const auto& [number, toggle] : toggles) {
    toggle->OnValueChanged += Bind(this, [this, tab = number](bool) { onClickTab(tab); });
    TabSlot slot{number, toggle, toggle->GetNode()->Find("notify"), {}};
    if (slot.notify) slot.notify->SetActive(false);
    tabs.push_back(slot);
  }
  GameUtilities::ClearTransform(transParentEvent);
  btnConfirmPanelGift->OnClick += Bind(this, &Self::hideGiftPanel);
  btnClose->OnClick += Bind(this, &Self::onClickClose);
  giftReveal = transGiftPanel->Get<GiftReveal>();
  // Hooked once, because the same panel is reused for each set of gifts.
  giftReveal->OnStep += Bind(this, &Self::onPanelStep);
}

EventRechargeController::TabSlot* EventRechargeController::slotOf(int tab) {
  for (TabSlot& slot : tabs) {
    if (slot.number == tab) return &slot;
  }
  return nullptr;
}

const EventRechargeController::TabSlot* EventRechargeController::slotOf(int tab) const {
  return const_cast<Self*>(this)->slotOf(tab);
}

// Empty until the tab is first shown, since showTabContent is what fills the slot's content.
Ref<Component> EventRechargeController::TabContent(int tab) const {
  const TabSlot* slot = slotOf(tab);
  return slot ? slot->content : Ref<Component>();
}

bool EventRechargeController::IsNotifyOn(int tab) const {
  const TabSlot* slot = slotOf(tab);
  return slot && slot->notify && slot->notify->ActiveSelf();
}

void EventRechargeController::OnShow(int idEvent) {
  curTab = quickOpen = idEvent;
  show();
}

// curTab is saved in quickOpen because CheckShowEventOngoing begins by zeroing curTab. The back
// action is removed first because show adds it again, and it would otherwise be registered twice.
void EventRechargeController::ReShow() {
  quickOpen = curTab;
  removeActionBack(Bind(this, &Self::onClickClose));
  show();
}

void EventRechargeController::show() {
  SetActive(true);
  for (TabSlot& slot : tabs) {
    // The group's toggle is skipped because CheckShowEventOngoing sets it either way. The toggles
    // of the group's four events go off here and stay off, as no later step turns them on.
    if (slot.number != TAB_HOARD_RECHARGE_GLOBAL) slot.toggle->SetActive(false);
  }
  hideAllContents();
  CheckShowEventOngoing();
  MainGameController::Instance().HideHome();
  hideGiftPanel();
  AddActionBack(Bind(this, &Self::onClickClose));
}

void EventRechargeController::hideAllContents() {
  for (TabSlot& slot : tabs) {
    if (!slot.content) continue;
    // The group has to leave through OnHide, which brings back the user info that it hid when it
    // opened.
    if (const Ref<EventHoardRechargeControllerGlobal> group = slot.content.As<EventHoardRechargeControllerGlobal>()) {
      group->OnHide();
    } else {
      slot.content->SetActive(false);
    }
  }
}

// Chooses the tab by overwriting curTab, so the order of the checks is the ranking: each running
// event beats those before it, and the group beats the wheels, the fund, the weekly and the glory
// tab. Accumulation events come last and so rank higher still; among them a lit dot decides first.
// A requested quickOpen overrides all of this.
void EventRechargeController::CheckShowEventOngoing() {
  curTab = 0;
  showBarPicture();

  if (showEventToggle(TAB_TREASURE_WHEEL, EventKey::TREASURE_WHEEL, true)) {
    toggTreasureWheel->GetNode()->Get<TimeButtonEventRecharge>()->InitTime(
        secondsUntil(eventRecord(EventKey::TREASURE_WHEEL).GetLong("end_date")));
  }
  if (showEventToggle(TAB_TREASURE_WHEEL_VER2, EventKey::TREASURE_WHEEL_VER2, true)) {
    toggTreasureWheelVer2->GetNode()->Get<TimeButtonEventRecharge>()->InitTime(
        secondsUntil(eventRecord(EventKey::TREASURE_WHEEL_VER2).GetLong("end_date")));
  }
  if (showEventToggle(TAB_MATURE_FUND, EventKey::PACKAGE_P10, true)) {
    // An event that runs is not enough for the fund: a product that cannot be bought hides the
    // toggle again. Without product data the toggle stays as the event record set it.
    if (const auto product = VornSDKController::Instance().GetProductDataByID(EventKey::PACKAGE_P10)) {
      toggMatureFund->SetActive(product->AvailableToPurchase);
    }
  }
  // The wheels take their end from the event record, but the timers of these two come from a
  // request of their own and start when the answer is in.
  if (showEventToggle(TAB_REVOLVE_WEEKLY, EventKey::REVOLVE_WEEKLY, true)) askWeeklyTime();
  if (showEventToggle(TAB_ACCUMULATE_GLORY, EventKey::ACCUMULATE_GLORY, true)) askGloryTime();

  // One running event is enough to show the group, and one is_notify of 1 is enough to light its
  // dot.
  bool groupRuns = false, groupDot = false;
  for (const char* key : kRechargeGroup) {
    const JsonMap record = eventRecord(key);
    groupRuns = groupRuns || static_cast<bool>(record);
    groupDot = groupDot || record.GetInt("is_notify") == 1;
  }
  toggHoardRechargeGlobal->SetActive(groupRuns);
  if (groupRuns) {
    setNotify(TAB_HOARD_RECHARGE_GLOBAL, groupDot);
    curTab = TAB_HOARD_RECHARGE_GLOBAL;
  }
  // These four have no visible toggle in this window, so a request for one opens the group, which
  // then picks its sub-tab itself because showGroup passes 0.
  if (quickOpen == TAB_RECHARGE_DAILY || quickOpen == TAB_HOARD_LIMIT || quickOpen == TAB_HOARD_LIMIT_VER2 ||
      quickOpen == TAB_RECHARGE_DAILY_VER2) {
    quickOpen = TAB_HOARD_RECHARGE_GLOBAL;
  }

  // Ends as the last lit tab in table order: with summon and recharge gem both lit it holds
  // recharge gem. PVP is left out because it is tested on its own below and goes first.
  int badged = 0;
  for (const AccumulationTab& each : kAccumulationTabs) {
    const bool running = showEventToggle(each.tab, each.eventKey, false);
    if (!running) continue;
    setNotify(each.tab, isNotifyOn(*each.record));
    if (each.tab != TAB_ACCUMULATE_PVP && isNotifyOn(*each.record)) badged = each.tab;
  }
  // Corrects the plain running order. If PVP runs unlit and summon is lit, the loop leaves curTab
  // at PVP and the second branch moves it to summon.
  if (eventRecord(EventKey::ACCUMULATE_PVP) && isNotifyOn(EventAccummulateHelper::AccummulatePvp)) {
    curTab = TAB_ACCUMULATE_PVP;
  } else if (badged != 0) {
    curTab = badged;
  }

  int tab = curTab;
  // The request is used up here, so that a second pass, started by ShowTab, falls back to the
  // ranking.
  if (quickOpen >= 1) {
    tab = curTab = quickOpen;
    quickOpen = 0;
  }
  ShowTab(tab);
}

// Also moves curTab to the tab when its event runs, which is why the order of calls matters. The
// tab must have a slot, as this is not tested. Without a record the toggle goes off, while the dot
// and curTab keep their values.
bool EventRechargeController::showEventToggle(int tab, const char* eventKey, bool dotFromRecord) {
  TabSlot* slot = slotOf(tab);
  const JsonMap record = eventRecord(eventKey);
  slot->toggle->SetActive(static_cast<bool>(record));
  if (!record) return false;
  // The accumulation tabs pass false for dotFromRecord, because their dots come from the tracker's
  // records instead.
  if (dotFromRecord && record.ContainsKey("is_notify")) setNotify(tab, record.GetInt("is_notify") == 1);
  curTab = tab;
  return true;
}

// The bar is hidden when there is no background event and when the load yields no picture. Until
// the load ends it keeps its former state.
void EventRechargeController::showBarPicture() {
  const JsonMap background = eventRecord(EventKey::BACKGROUND_ACCUMMULATE);
  if (!background) return imgBgBar->SetActive(false);
  const std::string name = background.GetDictionary("config").GetString("texture_name");
  StartRoutine(AssetURLHelper::LoadTextureEventSeason(name, Bind(this, [this](Sprite picture) {
                                                        imgBgBar->SetActive(static_cast<bool>(picture));
                                                        if (picture) imgBgBar->SetSprite(picture);
                                                      })));
}

void EventRechargeController::askWeeklyTime() {
  ServiceHelper::Instance().OnGetDataRevolveWeekly(Bind(this, [this](const std::string& text) {
    const JsonMap answer = GameUtilities::ParseStringToDictionary(text);
    if (answer.GetInt("code") != 1) return;
    toggRevolveWeekly->GetNode()->Get<TimeButtonEventRecharge>()->InitTime(
        answer.GetDictionary("data").GetInt("time_reset").Value());
  }));
}

void EventRechargeController::askGloryTime() {
  ServiceHelper::Instance().OnGetDataAccumulateGlory(Bind(this, [this](const std::string& text) {
    const JsonMap answer = GameUtilities::ParseStringToDictionary(text);
    if (answer.GetInt("code") != 1) return;
    const JsonMap data = answer.GetDictionary("data");
    toggAccumulateGlory->GetNode()->Get<TimeButtonEventRecharge>()->InitTime(data.GetInt("time_reset").Value());
    // Only a glory screen that already exists receives the data; before its first showing the
    // answer does no more than set the timer.
    if (const Ref<Component> glory = TabContent(TAB_ACCUMULATE_GLORY)) glory.As<RechargeLadderTab>()->DataInit = data;
  }));
}

void EventRechargeController::ShowTab(int tab) {
  hideAllContents();
  TabSlot* slot = slotOf(tab);
  // Reached when the group was requested but none of its events runs. quickOpen is 0 by then and
  // the second pass does not choose a group that is not running, so it settles on another tab and
  // the two methods do not call each other endlessly.
  if (tab == TAB_HOARD_RECHARGE_GLOBAL && !toggHoardRechargeGlobal->ActiveSelf()) return CheckShowEventOngoing();
  if (slot && tab != TAB_RECHARGE_DAILY && tab != TAB_HOARD_LIMIT && tab != TAB_HOARD_LIMIT_VER2 &&
      tab != TAB_RECHARGE_DAILY_VER2) {
    // CheckShowEventOngoing has already set curTab to this tab, so a value change raised here
    // stops at the curTab test in onClickTab instead of showing the content a second time.
    slot->toggle->SetIsOn(true);
    showTabContent(tab);
  }
  // Taken out before the call, so it serves one opening only. It runs even if the tab has no slot;
  // after the early return above, the nested ShowTab has run it.
  CallBackLoadComplete.Take()();
}

void EventRechargeController::showTabContent(int tab) {
  TabSlot& slot = *slotOf(tab);
  const TabSpec* spec = specOf(tab);
  if (!spec) return;
  // The fund cannot be built without its packages, so the first showing asks for them and comes
  // back here with the answer. Later showings reuse the list.
  if (tab == TAB_MATURE_FUND && listDataItem.IsNullOrEmpty()) {
    return ServiceHelper::Instance().Waited().OnGetDataCashShop(Bind(this, [this, tab](const std::string& text) {
      listDataItem = GameUtilities::ParseStringToDictionary(text).GetList("data");
      // By the time the answer arrives the player may have changed tabs or closed the window; the
      // screen must not then appear over another one.
      if (curTab == tab && ActiveInTree()) showTabContent(tab);
    }));
  }
  const bool first = !slot.content;
  if (first) {
    const Ref<Node> created = CloneScreen(kBundle, spec->templateName, transParentEvent);
    // The slot stays empty after a failed clone, so the next showing counts as the first again.
    if (!created) return;
    created->SetScale(1);
    created->SetLocalPosition({0, 0});
    created->SetActive(true);
    // The badge is hooked up before the screen is shown, so a dot reported during that first
    // showing already reaches the toggle.
    slot.content = spec->adopt(created, Bind(this, &Self::setNotify, tab));
  }
  spec->show(slot.content, first, listDataItem);
  const Ref<TreasureWheelController> wheel = slot.content.As<TreasureWheelController>();
  // Hooked only on the first showing, as the screen is kept and the handlers would otherwise pile
  // up. For other screens the cast gives an empty Ref.
  if (first && wheel) {
    wheel->OnShowGiftWheel += Bind(this, &Self::OnShowPanelGift);
    wheel->CheckWheelRunning += Bind(this, &Self::CheckWheelRunning);
  }
}

// Toggles report being switched off too, and ShowTab may switch one on itself; the IsOn and curTab
// tests let only a real change of tab through. The view event is logged here and not in ShowTab,
// so a tab opened by the window itself logs none.
void EventRechargeController::onClickTab(int tab) {
  TabSlot* slot = slotOf(tab);
  if (!slot || !slot->toggle->IsOn() || curTab == tab) return;
  curTab = tab;
  hideAllContents();
  showTabContent(tab);
  SoundController::Instance().PlaySoundEffect("Button_Common");
  const TabSpec* spec = specOf(tab);
  if (spec && *spec->viewEvent) VornSDKController::Instance().LogEventWithLevel(spec->viewEvent);
}

void EventRechargeController::setNotify(int tab, bool show) {
  TabSlot* slot = slotOf(tab);
  if (slot && slot->notify) slot->notify->SetActive(show);
}

// A tab switch would hide a turning wheel, which would then never hand its gifts over: every tab waits for the stop.
void EventRechargeController::CheckWheelRunning(bool isRun) {
  for (TabSlot& slot : tabs) slot.toggle->SetInteractable(!isRun);
}

// A wheel whose tab was not shown yet has no content and counts as standing still.
bool EventRechargeController::anyWheelRunning() const {
  for (int tab : {TAB_TREASURE_WHEEL, TAB_TREASURE_WHEEL_VER2}) {
    const Ref<TreasureWheelController> wheel = TabContent(tab).As<TreasureWheelController>();
    if (wheel && wheel->IsStarted()) return true;
  }
  return false;
}

void EventRechargeController::OnShowPanelGift(const std::vector<JsonMap>& gifts) {
  transGiftPanel->SetActive(true);
  GameUtilities::ClearTransform(transContent);
  const Ref<Grid> grid = transContent->Get<Grid>();
  // The grid keeps its settings between sets of gifts, so each branch sets alignment and padding
  // anew. One gift is centred and needs no gap; more start at the top left.
  if (gifts.size() == 1) {
    grid->SetAlignment(Alignment::Center);
    grid->SetPadding({});
  } else {
    grid->SetAlignment(Alignment::TopLeft);
    grid->SetPadding({.left = kPanelPadding});
    grid->SetGap({kPanelGap, kPanelGap});
  }
  // The second argument is one interval more than the count: ten gifts give 0.15 * 11 = 1.65, a
  // single gift 0.15 * 2 = 0.3.
  giftReveal->Reveal(GiftReveal::Evenly(gifts, kRevealInterval), kRevealInterval * static_cast<float>(gifts.size() + 1),
                     kWheelModule, kWheelModule);
}

// GiftReveal calls this at each step, so the items are created one by one as the reveal goes on,
// not all at once in OnShowPanelGift.
void EventRechargeController::onPanelStep(int, const JsonMap& gift) {
  const Ref<Node> created = CloneScreen(kBundle, kGiftTemplate, transContent);
  if (const Ref<TreasureWheelGiftItem> item = created ? created->Get<TreasureWheelGiftItem>() : nullptr) {
    item->AddGift(gift);
  }
}

void EventRechargeController::onClickClose() {
  // Closing now would hide a turning wheel before it hands over its gifts. The back action is
  // registered again so that back still leads here after the refusal.
  if (anyWheelRunning()) {
    PopupController::Instance().ShowAlertBubble(Localised("wheels_are_running"));
    return AddActionBack(Bind(this, &Self::onClickClose));
  }
  // Slots without a dot node are passed over. The result goes to the home button before
  // CallCloseEvent, because that call removes the window.
  const bool anyDot = std::any_of(tabs.begin(), tabs.end(),
                                  [](const TabSlot& slot) { return slot.notify && slot.notify->ActiveSelf(); });
  HomeNotices::DispatchNotify(Enums::RedDotNotify::ButtonHoard, anyDot, true);
  MainGameController::Instance().CheckNotifyExpandEvent();
  CallCloseEvent();
}

// Closes without asking about the wheels or updating the home dots; onClickClose does both
// beforehand. OnClose is taken, so a subscriber hears of one close and must register again for the
// next.
void EventRechargeController::CallCloseEvent() {
  SetActive(false);
  OnClose.Take()();
  RemoveBasicModule();
}

void EventRechargeController::hideGiftPanel() { transGiftPanel->SetActive(false); }

// Tabs not shown yet hold no data and are skipped. Toggles, dots and curTab are not touched here;
// they are worked out again at the next show.
void EventRechargeController::ResetDataEvent() {
  for (TabSlot& slot : tabs) {
    if (!slot.content) continue;
    const TabSpec* spec = specOf(slot.number);
    if (spec && spec->reset) spec->reset(slot.content);
  }
}

}  // namespace vorn
