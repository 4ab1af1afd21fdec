/*
 * Drives the recharge and win ladders through one shared tab flow, with a constant Kind record
 * supplying the differences in server calls, field names and behaviour. OnShow either reuses the
 * answer held in DataInit or requests one; onInfo stores it with its deadline, and loadItemEvent
 * turns its progress entries into rows sorted by milestone. A row only raises actions: the tab
 * sends the claim, and onClaim marks the row Done and reports whether another still waits.
 * Emptying DataInit is how the code asks for a fresh fetch.
 */
#include "events/recharge/recharge_ladder_tab.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/name_asset_bundle.h"
#include "core/game_static.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/assets/bundle.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "home/info_user.h"
#include "modes/arena/arena_controller.h"
#include "net/http/service_helper.h"
#include "rewards/all_event_key.h"
#include "rewards/goal.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_alert.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(RechargeLadderItem)
REGISTER_COMPONENT(RechargeLadderTab)
REGISTER_COMPONENT(EventRechargeDailyItem)
REGISTER_COMPONENT(EventRevolveWeeklyItem)
REGISTER_COMPONENT(EventHoardLimitItem)
REGISTER_COMPONENT(EventAccumulateGloryItem)
REGISTER_COMPONENT(EventRechargeDailyLayout)
REGISTER_COMPONENT(EventRechargeDailyVer2Layout)
REGISTER_COMPONENT(EventRevolveWeekly)
REGISTER_COMPONENT(EventHoardLimitLayout)
REGISTER_COMPONENT(EventHoardLimitVer2Layout)
REGISTER_COMPONENT(EventAccumulateGloryController)

namespace {

using enum Enums::StatusReceive;
using Turn = RechargeLadderTab::Kind::Turn;

constexpr const char* kBundle = "event_recharge";
constexpr int kCashShopGemTab = 2;
constexpr int kAlertOrder = 2000;
constexpr float kDimmed = 0.5f;

using Kind = RechargeLadderTab::Kind;

/// A ladder like `kind` under another event and tab, which has commands of its own.
Kind underEvent(Kind kind, const char* eventKey, decltype(Kind::info) info, decltype(Kind::claim) claim, int tab) {
  // Works on its own copy of `kind`, so the base ladder stays as it was. What is not replaced
  // here, such as the row template, sound and turn, carries over.
  kind.eventKey = eventKey;
  kind.info = info;
  kind.claim = claim;
  kind.IDEvent = tab;
  return kind;
}

const Kind kDaily{.eventKey = AllEventKey::RECHARGE_DAILY,
                  .info = &ServiceHelper::OnGetDataRechargeDaily,
                  .claim = &ServiceHelper::OnGetGiftRechargeDaily,
                  .rowTemplate = "EventRechargeDailyItem",
                  .module = "recharge_daily2",
                  .broadcastKey = "recharge_daily",
                  .claimSound = "Sound_Reward1",
                  .paymentClick = "daily_payment_1_click",
                  .claimEvent = "daily_payment_1_claim",
                  .IDEvent = 1};

// Derived from kDaily, so it has to stay below it: constants in one source file are initialised
// from top to bottom. Without its own analytics names, this ladder's clicks and claims would be
// logged as the first one's.
const Kind kDailyVer2 = [] {
  Kind kind = underEvent(kDaily, AllEventKey::RECHARGE_DAILY_VER2, &ServiceHelper::OnGetDataRechargeDailyVer2,
                         &ServiceHelper::OnGetGiftRechargeDailyVer2, 5);
  kind.paymentClick = "daily_payment_2_click";
  kind.claimEvent = "daily_payment_2_claim";
  return kind;
}();

// With stillRows at 3, three rows stay still and a fourth lets the list scroll. No claimSound is
// set, so onClaim plays none.
const Kind kWeekly{.eventKey = AllEventKey::REVOLVE_WEEKLY,
                   .info = &ServiceHelper::OnGetDataRevolveWeekly,
                   .claim = &ServiceHelper::OnGetGiftRevolveWeekly,
                   .amountField = "gem_pay",
                   .rowTemplate = "EventRevolveWeeklyItem",
                   .module = "event_revolve_weekly",
                   .broadcastKey = "event_revolve_weekly",
                   .paymentClick = "daily_hot_click",
                   .claimEvent = "daily_hot_claim",
                   .IDEvent = 4,
                   .stillRows = 3};

// Reads its remaining seconds from end_time and expires instead of refetching. The analytics names
// are left empty, so this tab logs neither payment clicks nor claims.
const Kind kHoard{.eventKey = AllEventKey::HOARD_LIMIT,
                  .info = &ServiceHelper::OnGetDataHoardLimit,
                  .claim = &ServiceHelper::OnGetGiftHoardLimit,
                  .endField = "end_time",
                  .rowTemplate = "EventHoardLimitItem",
                  .module = "hoard_limit2",
                  .broadcastKey = "hoard_limit",
                  .claimSound = "Sound_Reward1",
                  .IDEvent = 2,
                  .turn = Turn::Expire};

const Kind kHoardVer2 = underEvent(kHoard, AllEventKey::HOARD_LIMIT_VER2, &ServiceHelper::OnGetDataHoardLimitVer2,
                                   &ServiceHelper::OnGetGiftHoardLimitVer2, 3);

const Kind kGlory{.eventKey = AllEventKey::ACCUMULATE_GLORY,
                  .info = &ServiceHelper::OnGetDataAccumulateGlory,
                  .claim = &ServiceHelper::OnGetGiftAccumulateGlory,
                  .amountField = "win",
                  .rowTemplate = "EventAccumulateGloryItem",
                  .titleKey = "",
                  .module = "accumulate_glory",
                  .broadcastKey = "accumulate_glory",
                  .IDEvent = 9,
                  .rebuildOnShow = true,
                  .goesToArena = true};

// Keys become numbers before sorting because text order would put "1000" ahead of "200".
std::vector<int> sortedMilestones(const JsonMap& progress) {
  std::vector<int> miles;
  for (const auto& [key, value] : progress) miles.push_back(JsonValue(key).ToInt().Value());
  std::sort(miles.begin(), miles.end());
  return miles;
}

/// Clears "is_notify" of the event's record in the running events, when the record has one.
void clearEventNotify(const std::string& eventKey) {
  const JsonMap record = MainGameController::Instance().GetDataEventByKey(eventKey);
  if (record && record.ContainsKey("is_notify")) record.Set("is_notify", 0);
}

/// One shared action, so that going to the arena twice closes the window once.
const Action<> kCloseRechargeWindow = [] { MainGameController::Instance().HideEventRecharge(); };

// Empty when the router has no top bar, so callers test the result before using it.
Ref<InfoUser> topBar() {
  MainGameController& router = MainGameController::Instance();
  return router.infoUser ? router.infoUser.Get() : Ref<InfoUser>();
}

}  // namespace

const Kind& EventRechargeDailyLayout::kind() const { return kDaily; }
const Kind& EventRechargeDailyVer2Layout::kind() const { return kDailyVer2; }
const Kind& EventRevolveWeekly::kind() const { return kWeekly; }
const Kind& EventHoardLimitLayout::kind() const { return kHoard; }
const Kind& EventHoardLimitVer2Layout::kind() const { return kHoardVer2; }
const Kind& EventAccumulateGloryController::kind() const { return kGlory; }

// The row.

void RechargeLadderItem::OnCreate() {
  txtClaim = btnReceive->GetNode()->GetInChildren<Text>(true);
  btnReceive->OnClick += Bind(this, &RechargeLadderItem::onClickReceive);
  btnPayment->OnClick += Bind(this, &RechargeLadderItem::onClickPayment);
}

// Before Init the milestone is 0 and titleKey is empty, so this writes the wins title; Init
// refreshes the text once both are set.
void RechargeLadderItem::OnEnable() { RefreshLanguage(); }

void RechargeLadderItem::Init(int mile, int curPayment, const JsonMap& data, std::string title) {
  IdGift = mile;
  titleKey = std::move(title);
  // Emptied first so that a second Init does not add its gifts to those already shown.
  GameUtilities::ClearTransform(transGiftContainer);
  GiftManager::Instance().ShowItemGift(data.GetDictionary("gift"), transGiftContainer);
  status = ReadStatus(data.GetString("status"));
  UpdateUIByStatus();
  // The amount is not capped at the milestone: 700 paid toward 500 reads "700/500".
  txtProgress->SetText(fmt::format("{}/{}", curPayment, mile));
  RefreshLanguage();
}

void RechargeLadderItem::SetStatus(Enums::StatusReceive value) {
  status = value;
  UpdateUIByStatus();
}

void RechargeLadderItem::RefreshLanguage() {
  if (!titleKey.empty()) return txtTitle->SetText(Localised(titleKey, IdGift));
  // The second argument is the plural ending: 1 win gets none, 5 wins get "s".
  txtTitle->SetText(Localised("win_pvp_pve_reached", IdGift, IdGift > 1 ? "s" : ""));
}

// The status picks the button. None shows the payment button, Claim a working receive button with
// its optional effect, and Done the receive button greyed and not clickable, with the gifts at
// half alpha.
void RechargeLadderItem::UpdateUIByStatus() {
  btnReceive->SetActive(status != None);
  btnPayment->SetActive(status == None);
  GameExtension::SetGrayColor(btnReceive->GetNode(), status == Done);
  btnReceive->SetInteractable(status == Claim);
  if (transEff) transEff->SetActive(status == Claim);
  // With None the receive button is hidden, so its label is not written; the gifts' alpha is left
  // alone too.
  if (status == None) return;
  GameExtension::SetAlpha(transGiftContainer, status == Done ? kDimmed : 1.f);
  txtClaim->SetText(Localised(status == Done ? "received" : "receive"));
}

void RechargeLadderItem::onClickReceive() {
  if (status != Claim) return;
  SoundController::Instance().PlaySoundEffect("Button_Common");
  OnClickReceiveGift(IdGift);
}

void RechargeLadderItem::onClickPayment() {
  SoundController::Instance().PlaySoundEffect("Button_Common");
  OnClickPayment();
}

// The tab.

void RechargeLadderTab::OnCreate() { GameUtilities::ClearTransform(transContainerItem); }

void RechargeLadderTab::OnDisable() {
  // A ladder that leads to the arena adds no top bar action, so it must not clear one that
  // something else put there.
  if (!kind().goesToArena && topBar()) topBar()->ClearActionClickPayment();
}

void RechargeLadderTab::OnShow() {
  txtTimeRemain->SetText("");
  if (DataInit) {
    // The seconds are worked out again from the deadline because time has passed since the answer
    // came.
    timeRemain = SecondsUntil(timeNextRefresh);
    if (timeRemain < 1 && kind().turn == Turn::Expire) {
      onTurned(true);
    } else if (timeRemain < 1) {
      // Emptying DataInit makes the nested call take the fetch branch, so it goes one level deep.
      // That call also sets the payment action, which this return skips.
      DataInit = {};
      return OnShow();
    } else {
      SetActive(true);
      if (kind().rebuildOnShow) loadItemEvent();
      // Rows kept from an earlier showing may still carry the texts of another language.
      resetLanguage();
      startCountdown();
    }
  } else {
    if (kind().rebuildOnShow) GameUtilities::ClearTransform(transContainerItem);
    (ServiceHelper::Instance().Waited().*kind().info)(Bind(this, &RechargeLadderTab::onInfo));
  }
  setPaymentAction();
}

// Takes the same path as a fetched answer, so the deadline, countdown and rows are set up without
// a request.
void RechargeLadderTab::InitData(const std::string& text) {
  txtTimeRemain->SetText("");
  onInfo(text);
  setPaymentAction();
}

void RechargeLadderTab::ResetEvent() {
  DataInit = {};
  if (ActiveInTree()) OnShow();
}

// Makes the top bar lead to the same place as a row's payment button; OnDisable takes the action
// away again.
void RechargeLadderTab::setPaymentAction() {
  if (kind().goesToArena || !topBar()) return;
  topBar()->AddActionClickPayment(Bind(this, &RechargeLadderTab::OnGotoPayment));
}

void RechargeLadderTab::onInfo(const std::string& text) {
  SetActive(true);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(text);
  // A refused answer leaves DataInit as it was. If it was empty, the next showing asks again.
  if (answer.GetInt("code") != 1) return;
  DataInit = answer.GetDictionary("data");
  timeRemain = DataInit.GetInt(kind().endField).Value();
  // Kept as an absolute server time so that time spent hidden still counts: 3600 seconds left at
  // server time 1000 gives 4600, whenever the tab is shown next.
  timeNextRefresh = GameStatic::SERVER_TIME + timeRemain;
  // Cleared together with the nodes, so the list keeps no references to removed rows.
  listItem.clear();
  GameUtilities::ClearTransform(transContainerItem);
  if (!ActiveInTree()) {
    // Come after the window closed: rows cloned under it would not be built. A tab that builds them as it shows keeps
    // the answer for then; the others ask again.
    if (!kind().rebuildOnShow) DataInit = {};
    return;
  }
  // A deadline already reached starts no countdown. Otherwise a server that kept answering 0 would
  // be asked again about a second after each answer, or an expiring ladder would raise its alert.
  if (timeRemain > 0) startCountdown();
  loadItemEvent();
}

void RechargeLadderTab::loadItemEvent() {
  payment = DataInit.GetInt(kind().amountField);
  const JsonMap progress = DataInit.GetDictionary("progress");
  // Cleared here as well because OnShow calls this directly for ladders that rebuild at each
  // showing, and their rows would otherwise double.
  listItem.clear();
  GameUtilities::ClearTransform(transContainerItem);
  const Shared<Bundle> bundle = AssetBundleHelper::Instance().GetAssetBundleByName(kBundle);
  const Ref<Node> prefab = bundle ? bundle->LoadTemplate(kind().rowTemplate) : Ref<Node>();
  // Without the bundle or its template the tab stays empty, and anyClaimable then finds nothing
  // waiting.
  if (!prefab) return;
  for (int mile : sortedMilestones(progress)) {
    const Ref<RechargeLadderItem> row = prefab->Clone(transContainerItem)->Get<RechargeLadderItem>();
    row->GetNode()->SetScale(1);
    // The number is turned back into text to find its entry, so the server's keys must be plain
    // decimals: "500" is found again, while "0500" would be looked up as "500" and missed.
    row->Init(mile, payment.Value(), progress.GetDictionary(std::to_string(mile)), kind().titleKey);
    row->OnClickReceiveGift += Bind(this, &RechargeLadderTab::OnReceiveGift);
    row->OnClickPayment += Bind(this, &RechargeLadderTab::OnGotoPayment);
    listItem.push_back(row);
  }
  // A negative stillRows leaves the scroll view as its layout set it.
  if (kind().stillRows < 0) return;
  if (const Ref<ScrollView> scroll = transContainerItem->GetInParent<ScrollView>()) {
    scroll->SetVertical(static_cast<int>(listItem.size()) > kind().stillRows);
  }
}

void RechargeLadderTab::startCountdown() {
  // A countdown from an earlier showing may still be running; stopping it leaves one loop, and so
  // one refetch or alert.
  StopAllRoutines();
  StartRoutine(countdown());
}

Routine RechargeLadderTab::countdown() {
  while (true) {
    co_await RealSeconds(1);
    // Recomputed from the deadline rather than decremented, so late wake-ups do not add up to
    // drift.
    timeRemain = SecondsUntil(timeNextRefresh);
    if (timeRemain >= 1) continue;
    if (kind().turn == Turn::Expire) co_return onTurned(false);
    DataInit = {};
    StopAllRoutines();
    co_return OnShow();
  }
}

// `askForEvents` is true when the tab is opened on an event that is already over, and false when
// the time runs out during the countdown. Only the first case asks for the running events again
// once the alert's callback has closed the window.
void RechargeLadderTab::onTurned(bool askForEvents) {
  PopupAlert::ParamAlert options;
  options.TitleConfirm = "OK";
  options.Callback = Bind(this, [this, askForEvents] {
    DataInit = {};
    MainGameController::Instance().HideEventRecharge();
    if (askForEvents) MainGameController::Instance().GetAllEventsOngoing();
  });
  PopupController::Instance().ShowPopupAlert(Localised("event_time_has_expired_press_close"), options, kAlertOrder);
  // Ends a countdown that is still running, which would otherwise raise the alert again.
  StopAllRoutines();
}

void RechargeLadderTab::OnGotoPayment() {
  MainGameController& router = MainGameController::Instance();
  if (kind().goesToArena) {
    SoundController::Instance().PlaySoundEffect("Button_Common");
    ArenaController::OnComplete += kCloseRechargeWindow;
    return router.ShowArenaPVE();
  }
  router.ShowCashShop(kCashShopGemTab,
                      Bind(this,
                           [this] {
                             // Emptied before the window is shown again, so the tab fetches the
                             // new amount and statuses instead of reusing those from before the
                             // purchase.
                             DataInit = {};
                             MainGameController::Instance().ReShowEventRecharge();
                           }),
                      {}, false);
  // Tests the first character, so "" means nothing to log. The pointer itself must not be null,
  // which is why the Kind defaults are empty strings.
  if (*kind().paymentClick) VornSDKController::Instance().LogEventWithLevel(kind().paymentClick);
}

void RechargeLadderTab::OnReceiveGift(int id) {
  const Ref<RechargeLadderItem> row = GetEventItem(id);
  if (!row || row->GetStatus() != Claim) return;
  // The answer's handler receives only text, so the milestone is remembered here. There is one
  // slot, which fits one claim at a time.
  idGiftReceive = id;
  (ServiceHelper::Instance().Waited().*kind().claim)(Bind(this, &RechargeLadderTab::onClaim), id);
}

void RechargeLadderTab::onClaim(const std::string& text) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(text);
  // On a refusal the row keeps its Claim status and can be pressed again.
  if (answer.GetInt("code") != 1) return;
  GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), kind().module,
                                          kind().broadcastKey, true);
  // Has to come before anyClaimable, or the rung just claimed would count as still waiting. With
  // 100 already Done and 200 just claimed, nothing waits and the notice is cleared; with 300 also
  // in Claim, it stays. The row is looked up again because the list may have been rebuilt since
  // the request.
  if (const Ref<RechargeLadderItem> row = GetEventItem(idGiftReceive)) row->SetStatus(Done);
  if (*kind().claimSound) SoundController::Instance().PlaySoundEffect(kind().claimSound);
  const bool waits = anyClaimable();
  CheckNotify(waits);
  if (!waits) clearEventNotify(kind().eventKey);
  if (*kind().claimEvent) {
    VornSDKController::Instance().LogEventWithLevel(kind().claimEvent,
                                                    {{"gems_milestone", std::to_string(idGiftReceive)}});
  }
}

bool RechargeLadderTab::anyClaimable() const {
  return std::any_of(listItem.begin(), listItem.end(),
                     [](const Ref<RechargeLadderItem>& row) { return row->GetStatus() == Claim; });
}

Ref<RechargeLadderItem> RechargeLadderTab::GetEventItem(int id) const {
  for (const Ref<RechargeLadderItem>& row : listItem) {
    if (row->GetID() == id) return row;
  }
  return {};
}

void RechargeLadderTab::resetLanguage() {
  for (const Ref<RechargeLadderItem>& row : listItem) row->RefreshLanguage();
}

}  // namespace vorn
