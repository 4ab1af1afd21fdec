/*
 * Runs the event tabs that count points toward milestones: it reads the event's record, keeps a
 * countdown, fills a recycled list of rows and claims gifts. What differs between events sits in a
 * Member record that each tab returns from member(), so the shared code asks it for the key, data,
 * template and destination. Init starts the countdown and then calls buildRows; the list calls
 * fillRow for rows as they come into use. A claim goes from row to onReceiveGift, sendClaim and
 * the server, and onClaim then updates the record, the visible row and the notification.
 */
#include "events/recharge/event_accumulate_tab.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/localised.h"
#include "core/game_static.h"
#include "core/utilities/formatting.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "core/utilities/settings.h"
#include "core/utilities/views.h"
#include "engine/assets/bundle.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "home/home_controller.h"
#include "home/info_user.h"
#include "modes/arena/arena_controller.h"
#include "net/http/service_helper.h"
#include "pets/summon/summon_pet_manager.h"
#include "rewards/all_event_key.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_alert.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/idle_effects.h"
#include "ui/widgets/sliding_bar.h"

namespace vorn {

REGISTER_COMPONENT(EventAccumulateGeneralItem)
REGISTER_COMPONENT(EventAccumulateRow)
REGISTER_COMPONENT(EventAccumulateTab)
REGISTER_COMPONENT(EventAccumulateRechargeItem)
REGISTER_COMPONENT(EventAccumulateSummonItem)
REGISTER_COMPONENT(EventAccumulateWheelCoinItem)
REGISTER_COMPONENT(EventAccumulateFameCoinItem)
REGISTER_COMPONENT(AccumulateRowList)
REGISTER_COMPONENT(EventAccumulateRecharge)
REGISTER_COMPONENT(EventAccumulateSummon)
REGISTER_COMPONENT(EventAccumulateWheelCoin)
REGISTER_COMPONENT(EventAccumulateFameCoin)

namespace {

using enum Enums::StatusReceive;
using Go = EventAccumulateTab::Member::Go;
using Helper = EventAccummulateHelper;

constexpr const char* kBundle = "event_recharge";
constexpr int kCashShopGemTab = 2;
constexpr int kAlertOrder = 2000;
/// The art's row pitch and bar length, in canvas units.
constexpr int kRowHeight = 96;
// The bar's length at 100 percent.
constexpr float kBarLength = 336;
// Opacity of a claimed row's gifts, for rows whose dimsWhenDone says so.
constexpr float kDimmed = 0.5f;

// The second entry is the address of the helper's record, not a copy, so Init picks up whatever
// record is there when it runs.
const EventAccumulateTab::Member kRecharge{AllEventKey::ACCUMULATE_RECHARGE_GEM,
                                           &Helper::AccummulateRechargeGem,
                                           "EventAccumulateRechargeItem",
                                           "accumulate_payment_help",
                                           "accumulate_recharge",
                                           "accumulate_recharge_event_name",
                                           Go::Payment};
const EventAccumulateTab::Member kSummon{AllEventKey::ACCUMULATE_SUMMON,
                                         &Helper::AccummulateSummon,
                                         "EventAccumulateSummonItem",
                                         "accumulate_summon_help",
                                         "accumulate_summon",
                                         "accumulate_summon_event_name",
                                         Go::Summon};
const EventAccumulateTab::Member kWheelCoin{AllEventKey::ACCUMULATE_WHEEL_COIN,
                                            &Helper::AccummulateWheelCoin,
                                            "EventAccumulateWheelCoinItem",
                                            "accumulate_turn_silver_gold_help",
                                            "accumulate_wheel_coin",
                                            "accumulate_wheel_coin_event_name",
                                            Go::WheelPanel};

/// The one close action of the cash shop opened from these tabs.
const Action<> kReShowWindow = [] { MainGameController::Instance().ReShowEventRecharge(); };

// Empty while the router has no top bar, so callers test the result before using it.
Ref<InfoUser> topBar() {
  MainGameController& router = MainGameController::Instance();
  return router.infoUser ? router.infoUser.Get() : Ref<InfoUser>();
}

}  // namespace

const EventAccumulateTab::Member& EventAccumulateRecharge::member() const { return kRecharge; }
const EventAccumulateTab::Member& EventAccumulateSummon::member() const { return kSummon; }
const EventAccumulateTab::Member& EventAccumulateWheelCoin::member() const { return kWheelCoin; }

// A gift cell.

void EventAccumulateGeneralItem::ShowItemGift(const JsonMap& gift, Enums::StatusReceive status) {
  SetActive(true);
  GameUtilities::ClearTransform(transContainerGift);
  GiftManager::Instance().AddGiftToParent(gift, transContainerGift, false, "", "", true, Alignment::Right);
  UpdateStatus(status);
}

// A claimed gift is tinted with the cell's color and any other goes back to white. Opacity is set
// last, so it ends at 1 whatever the tint carried.
void EventAccumulateGeneralItem::UpdateStatus(Enums::StatusReceive status) {
  transCheckIcon->SetActive(status == Done);
  GameExtension::SetColor(transContainerGift, status == Done ? color : Color{1, 1, 1, 1}, true);
  GameExtension::SetAlpha(transContainerGift, 1);
}

// A row.

void EventAccumulateRow::OnCreate() {
  // applyStatusLook writes to this label, so it has to be found before the row's first Init.
  txtClaim = btnReceive->GetNode()->GetInChildren<Text>(true);
  btnReceive->OnClick += Bind(this, &EventAccumulateRow::OnReceiveGift);
}

// Brings the title to the current language whenever the row is enabled again.
void EventAccumulateRow::OnEnable() { RefreshLanguage(); }

// Must set up the row completely, since a recycled row arrives with another milestone's content.
// Cells are hidden first, so a row with two gifts does not show a third left from before; gifts
// beyond the number of cells are not shown.
void EventAccumulateRow::Init(int mile, int points, const EventAccummulateHelper::EventDataItem& record) {
  IdGift = mile;
  for (const Ref<EventAccumulateGeneralItem>& cell : listGiftItem) cell->SetActive(false);
  status = record.Status;
  const std::vector<JsonMap> gifts = GiftManager::ConvertTolistGift(record.Gift);
  for (size_t i = 0; i < gifts.size() && i < listGiftItem.size(); ++i) listGiftItem[i]->ShowItemGift(gifts[i], status);
  applyStatusLook();

  // Points above the goal are cut to it: 750 of 500 reads 500/500 with a full bar. With 120 of 500
  // the percent is 24 and the bar 80.64 long. The percent is a whole number, so 1 of 3 gives 33.
  const int clamped = std::min(points, mile);
  // A goal of 0 would divide by zero below, so it gets no progress text and an empty bar.
  if (mile != 0) {
    txtProgress->SetText(fmt::format("{}/{}", clamped, mile));
    const int percent = clamped * 100 / mile;
    SlidingBar::Place(transProgress, static_cast<float>(percent) / 100 * kBarLength);
  } else {
    txtProgress->SetText("");
    SlidingBar::Place(transProgress, 0);
  }
  RefreshLanguage();
}

// Starts from the neutral look and then adds to it, so a status other than Claim or Done leaves
// the row without a button or a received background. The normal background is optional and is
// tested for that reason.
void EventAccumulateRow::applyStatusLook() {
  transBgReceived->SetActive(false);
  if (transBgNormal) transBgNormal->SetActive(true);
  btnReceive->SetActive(false);
  if (status == Claim) {
    btnReceive->SetActive(true);
    txtClaim->SetText(Localised("receive"));
    if (dimsWhenDone()) GameExtension::SetAlpha(transGiftContainer, 1);
  } else if (status == Done) {
    txtClaim->SetText(Localised("received"));
    transBgReceived->SetActive(true);
    if (transBgNormal) transBgNormal->SetActive(false);
    if (dimsWhenDone()) GameExtension::SetAlpha(transGiftContainer, kDimmed);
  }
}

// Repaints a row in place after a claim, including the check marks of its gift cells, without
// building the gifts again.
void EventAccumulateRow::SetStatus(Enums::StatusReceive value) {
  status = value;
  applyStatusLook();
  for (const Ref<EventAccumulateGeneralItem>& cell : listGiftItem) cell->UpdateStatus(status);
}

void EventAccumulateRow::RefreshLanguage() { txtTitle->SetText(Localised(titleKey(), IdGift)); }

// The tab checks the milestone in its record again before it sends anything.
void EventAccumulateRow::OnReceiveGift() {
  if (status != Claim) return;
  OnClickReceiveGift(IdGift);
  SoundController::Instance().PlaySoundEffect("Button_Common");
}

void EventAccumulateRow::OnGotoPayment() {
  OnClickPayment();
  SoundController::Instance().PlaySoundEffect("Button_Common");
}

// The list.

void AccumulateRowList::Show(int rows, const Ref<Node>& rowTemplate, int rowSize) {
  count = rows;
  InitData(rowTemplate, rowSize);
  Scroller->ReloadData();
}

// The cell may be a reused one, so its content is whatever OnFillRow writes for this index.
Ref<CellView> AccumulateRowList::GetCellView(RecyclingList&, int dataIndex, int) {
  const Ref<CellView> cell = takeCell(dataIndex);
  OnFillRow(cell->GetNode()->Get<EventAccumulateRow>(), dataIndex);
  return cell;
}

// Empty when the scroller has no cell for the index, as for a row scrolled out of view; callers
// must test it.
Ref<EventAccumulateRow> AccumulateRowList::RowAt(int dataIndex) const {
  const Ref<CellView> cell = Scroller->GetCellViewAtDataIndex(dataIndex);
  return cell ? cell->GetNode()->Get<EventAccumulateRow>() : Ref<EventAccumulateRow>();
}

// The tab.

void EventAccumulateTab::OnCreate() {
  // Falls back to the effect on the info button. That may be missing too, so later uses test
  // effectFade.
  if (!effectFade) effectFade = btnInfo->GetNode()->Get<EffectFadeLoop>();
  btnInfo->OnClick += Bind(this, &EventAccumulateTab::onClickInfo);
  btnGo->OnClick += Bind(this, &EventAccumulateTab::onGo);
  transInfo->SetActive(false);
}

// The top bar outlives this tab's display, so its payment action is removed here and set again by
// InitData or OnShow.
void EventAccumulateTab::OnDisable() {
  if (topBar()) topBar()->ClearActionClickPayment();
}

void EventAccumulateTab::InitData(const std::string&) {
  // The help button's effect plays until the tab has been opened once. The saved time serves as a
  // mark: the test here only asks whether something is stored.
  if (GameUtilities::GetStringPref(member().helpSetting, "", true).empty()) {
    if (effectFade) effectFade->StartEffect();
    GameUtilities::SaveDataPref(member().helpSetting, std::to_string(GameStatic::SERVER_TIME), true);
  } else if (effectFade) {
    effectFade->StopEffect();
  }
  txtTimeRemain->SetText("");
  // Init fills this text through showTime, so it has to be set before that call.
  strTimeRemainEvent = Localised("ends_in");
  Init();
  setPaymentAction();
}

// Shows the tab again. The time left is computed anew, since the event may have ended while the
// tab was hidden; in that case the popup comes up and the rows are not rebuilt.
void EventAccumulateTab::OnShow() {
  strTimeRemainEvent = Localised("ends_in");
  txtTimeRemain->SetText("");
  if (effectFade) effectFade->StopEffect();
  if (dataAccumulate) {
    timeRemain = SecondsUntil(timeNextRefresh);
    // Init writes the time itself, so this matters when the event is over: the arena tab then
    // shows zero time behind the popup, where the others keep the cleared text.
    if (member().go == Go::Arena) showTime();
    if (timeRemain < 1) {
      showEndPopup();
    } else {
      Init();
    }
  } else {
    Init();
  }
  setPaymentAction();
}

// Drops both the tab's reference and the helper's data for this event, so ended data is not taken
// up again by the next Init.
void EventAccumulateTab::ResetData() {
  dataAccumulate = nullptr;
  Helper::ClearData(member().eventKey);
}

void EventAccumulateTab::setPaymentAction() {
  // onPayment is virtual, so the top bar runs the override of the tab that is shown.
  if (topBar()) topBar()->AddActionClickPayment(Bind(this, &EventAccumulateTab::onPayment));
}

void EventAccumulateTab::Init() {
  SetActive(true);
  dataAccumulate = *member().record;
  // Without a record the tab is active but has no rows and no countdown.
  if (!dataAccumulate) return;
  timeNextRefresh = dataAccumulate->TimeEnd;
  timeRemain = SecondsUntil(timeNextRefresh);
  if (timeRemain < 1) {
    showEndPopup();
  } else {
    // Stops an earlier countdown so that repeated calls leave a single one running. This must come
    // before buildRows, because an override may start a routine of its own there.
    StopAllRoutines();
    StartRoutine(countdown());
  }
  showTime();
  // Points that fillRow passes to the rows; later fills use this value until the next Init.
  payment = dataAccumulate->CurPointAccum;
  buildRows();
}

void EventAccumulateTab::buildRows() {
  if (!listItem) listItem = transContainerItem->Get<AccumulateRowList>();
  const Shared<Bundle> bundle = AssetBundleHelper::Instance().GetAssetBundleByName(kBundle);
  const Ref<Node> prefab = bundle ? bundle->LoadTemplate(member().rowTemplate) : Ref<Node>();
  // If the bundle or the template cannot be had, the list is left as it was.
  if (!prefab) return;
  listItem->OnFillRow = Bind(this, &EventAccumulateTab::fillRow);
  listItem->Show(static_cast<int>(dataAccumulate->ListDataAccum.Milestones.size()), prefab, kRowHeight);
  // Opens the list at the row the helper picks for the current progress; the list has to be loaded
  // before it can jump.
  listItem->Scroller->JumpToDataIndex(Helper::GetIndexToShow(member().eventKey));
}

// Called again whenever a row is reused. The callbacks are assigned rather than added, so a reused
// row does not fire once for each milestone it has shown.
void EventAccumulateTab::fillRow(const Ref<EventAccumulateRow>& row, int index) {
  const EventAccummulateHelper::EventDataItem& milestone = dataAccumulate->ListDataAccum.Milestones.at(index);
  row->Init(milestone.Id, payment.Value(), milestone);
  row->OnClickReceiveGift = Bind(this, &EventAccumulateTab::onReceiveGift);
  row->OnClickPayment = Bind(this, &EventAccumulateTab::onPayment);
}

int EventAccumulateTab::indexOf(int id) const {
  const std::vector<EventAccummulateHelper::EventDataItem>& milestones = dataAccumulate->ListDataAccum.Milestones;
  for (size_t i = 0; i < milestones.size(); ++i) {
    if (milestones[i].Id == id) return static_cast<int>(i);
  }
  return -1;
}

// Empty without a record or a list, for an unknown id, and for a milestone that has no cell at the
// moment.
Ref<EventAccumulateRow> EventAccumulateTab::VisibleRow(int id) const {
  const int index = dataAccumulate && listItem ? indexOf(id) : -1;
  return index < 0 ? Ref<EventAccumulateRow>() : listItem->RowAt(index);
}

void EventAccumulateTab::showTime() {
  // Held at 0 so that an event already over does not show a negative time.
  const std::string time = GameUtilities::ConverSecondToDays(std::max(0, timeRemain));
  txtTimeRemain->SetText(FillPlaceholders(strTimeRemainEvent, {"<size=20><color=#00FF00>" + time + "</color></size>"}));
}

Routine EventAccumulateTab::countdown() {
  while (true) {
    co_await RealSeconds(1);
    // Taken from the end time on each tick rather than counted down by one, so late ticks do not
    // add up to an error.
    timeRemain = SecondsUntil(timeNextRefresh);
    if (timeRemain < 1) {
      showTime();
      co_return showEndPopup();
    }
    showTime();
  }
}

// Tapping outside does not close this popup, so leaving goes through its callback: the ended data
// is dropped, the window hidden and the running events requested. The countdown is stopped as
// well.
void EventAccumulateTab::showEndPopup() {
  PopupAlert::ParamAlert options;
  options.TitleConfirm = "OK";
  options.TapToHide = false;
  options.Callback = Bind(this, [this] {
    ResetData();
    MainGameController::Instance().HideEventRecharge();
    MainGameController::Instance().GetAllEventsOngoing();
  });
  PopupController::Instance().ShowPopupAlert(Localised("event_time_has_expired_press_close"), options, kAlertOrder);
  StopAllRoutines();
}

void EventAccumulateTab::onReceiveGift(int id) {
  const EventAccummulateHelper::EventDataItem* milestone =
      dataAccumulate ? dataAccumulate->ListDataAccum.Find(id) : nullptr;
  if (!milestone || milestone->Status != Claim) return;
  sendClaim(id, true);
}

void EventAccumulateTab::sendClaim(int id, bool free) {
  // The answer carries no use of the id or track in onClaim, so both are kept here for
  // markClaimed.
  idGiftReceive = id;
  isFree = free;
  ServiceHelper::Instance().Waited().OnGetGiftAccumulateGeneral(Bind(this, &EventAccumulateTab::onClaim), id,
                                                                member().eventKey, free ? "normal" : "bonus");
}

void EventAccumulateTab::onClaim(const std::string& text) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(text);
  // With another code than 1 the gift stays claimable: neither the record nor the row is changed.
  if (answer.GetInt("code") != 1) return;
  GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), member().module,
                                          member().broadcastKey, true);
  // Must come before anyClaimable below, or the gift just taken would still count as waiting.
  markClaimed(idGiftReceive, isFree);
  SoundController::Instance().PlaySoundEffect("Sound_Reward1");

  const bool waits = anyClaimable();
  CheckNotify(waits);
  const JsonMap record = MainGameController::Instance().GetDataEventByKey(member().eventKey);
  // The event's notification flag is cleared once nothing is left to claim, and only if the record
  // has that flag.
  if (!waits && record && record.ContainsKey("is_notify")) record.Set("is_notify", 0);
}

// The track is ignored because these rows have a single gift. A row out of view needs no repaint:
// fillRow reads its status from the record when it comes into use.
void EventAccumulateTab::markClaimed(int id, bool) {
  dataAccumulate->ListDataAccum.MarkClaimed(id);
  if (const Ref<EventAccumulateRow> row = VisibleRow(id)) row->SetStatus(Done);
  Helper::UpdateStatusAfterReceive(member().eventKey, id);
}

bool EventAccumulateTab::anyClaimable() const { return dataAccumulate && dataAccumulate->ListDataAccum.HasClaim(); }

// Leads to the place where the event's points are earned. Handlers for the pet and arena screens
// are attached before the screen is requested, so they are in place when it completes.
void EventAccumulateTab::onGo() {
  MainGameController& router = MainGameController::Instance();
  switch (member().go) {
    case Go::Payment:
      return onPayment();
    case Go::Summon:
      SummonPetManager::OnComplete += [] { MainGameController::Instance().HideEventRecharge(); };
      SummonPetManager::OnClose += [] { MainGameController::Instance().ShowHome(); };
      SummonPetManager::OnComplete += [] { MainGameController::Instance().HideHome(); };
      return router.ShowSummonPet();
    case Go::WheelPanel:
      // Home is shown before the wheel panel is opened, because the panel is reached through the
      // home controller, which may be absent.
      router.ShowHome();
      if (router.homeController) router.homeController->OnShowWheelPanel();
      return router.HideEventRecharge();
    case Go::Arena:
      ArenaController::OnComplete += [] { MainGameController::Instance().HideHome(); };
      ArenaController::OnComplete += [] { MainGameController::Instance().HideEventRecharge(); };
      return router.ShowArenaPVE();
  }
}

// Default for tabs without their own purchase; closing the shop brings the event window back.
void EventAccumulateTab::onPayment() {
  MainGameController::Instance().ShowCashShop(kCashShopGemTab, kReShowWindow, {}, false);
}

void EventAccumulateTab::onClickInfo() { transInfo->SetActive(!transInfo->ActiveSelf()); }

// Rows without a cell are skipped, since Init sets their title in the current language when they
// are filled.
void EventAccumulateTab::resetLanguage() {
  if (!dataAccumulate || !listItem) return;
  for (size_t i = 0; i < dataAccumulate->ListDataAccum.Milestones.size(); ++i) {
    if (const Ref<EventAccumulateRow> row = listItem->RowAt(static_cast<int>(i))) row->RefreshLanguage();
  }
}

}  // namespace vorn
