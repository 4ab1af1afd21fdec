/*
 * Fills the arena tab, where rows already held in listItems take milestones in reverse order, each
 * with a free gift and a bonus gift. The base tab reads the record and calls buildRows, which
 * hands the package state and points to the rows and then places the bar and the scroll offset. A
 * click goes from row to tab, which checks the status again and sends the claim through the base;
 * the answer comes back through markClaimed. Buying the package unlocks the bonus track on the
 * rows already built, from the points kept at the last build.
 */
#include "events/recharge/event_accumulate_pvp.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/game_static.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/scene/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "rewards/all_event_key.h"
#include "rewards/offers/paid_package.h"
#include "shop/store_purchase.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_alert.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/sliding_bar.h"

namespace vorn {

REGISTER_COMPONENT(EventAccumulatePvpItem)
REGISTER_COMPONENT(EventAccumulatePvp)

namespace {

using enum Enums::StatusReceive;
using Helper = EventAccummulateHelper;

// Selects this event in the helper's calls, both for progress and for the status updates after a
// claim or a purchase.
constexpr const char* kKey = AllEventKey::ACCUMULATE_PVP;
constexpr int kAlertOrder = 2000;
/// The art's row pitch, the content's step, and the bar's offset and least height, in canvas units.
constexpr float kRowPitch = 109;
constexpr float kContentStep = 110;
constexpr float kBarOffset = 40;
constexpr float kBarLeast = 35;

// The row template entry is not read for this tab: the base buildRows is what loads a template,
// and the override here fills the rows in listItems instead.
const EventAccumulateTab::Member kArena{kKey,
                                        &Helper::AccummulatePvp,
                                        "",
                                        "accumulate_arena_help",
                                        "accumulate_pvp",
                                        "accumulate_pvp_event_name",
                                        EventAccumulateTab::Member::Go::Arena};

// Answers a click on either track's button while its gift is not in the Claim state; no request is
// sent.
void alertNotEligible() {
  PopupAlert::ParamAlert options;
  options.TitleConfirm = "OK";
  PopupController::Instance().ShowPopupAlert(Localised("not_eligible_to_receive"), options, kAlertOrder);
}

}  // namespace

// A row.

void EventAccumulatePvpItem::OnCreate() {
  btnFree->OnClick += Bind(this, &EventAccumulatePvpItem::OnReceiveGift);
  btnBonus->OnClick += Bind(this, &EventAccumulatePvpItem::OnReceiveGiftBonus);
}

// The points argument is unnamed because a row draws no progress of its own; the tab draws one bar
// for the whole list.
void EventAccumulatePvpItem::Init(int mile, int, const EventAccummulateHelper::EventDataItem& record, bool isActive) {
  IdGift = mile;
  // Both gift frames are emptied and hidden first, so a rebuilt row keeps nothing of its former
  // gifts, and a track without a gift stays hidden.
  for (const Ref<Node>& container : {transGiftContainer, transGiftContainerBonus}) {
    GameUtilities::ClearTransform(container);
    container->Parent()->SetActive(false);
  }
  status = record.Status;
  statusBonus = record.StatusBonus;
  dataGift = record.Gift;
  dataGiftBonus = record.GiftBonus;
  // A milestone of 0 needs no points, so it shows a text in place of the number.
  txtPoint->SetText(mile == 0 ? Localised("roll_free") : std::to_string(mile));
  const std::pair<JsonMap, Ref<Node>> gifts[] = {{dataGift, transGiftContainer},
                                                 {dataGiftBonus, transGiftContainerBonus}};
  for (const auto& [gift, container] : gifts) {
    if (!gift) continue;
    container->Parent()->SetActive(true);
    GiftManager::Instance().ShowItemHaveFrame(gift, container, Alignment::Right);
  }
  // The lock state has to be set before the alert check, because the bonus button's visibility
  // depends on isActivePackage.
  UpdateActivePackage(isActive);
  OnCheckVisibleAlert();
}

// Derives both buttons and alerts from the statuses. The free button stays visible, grey unless
// claimable, until it is Done. The bonus button also needs the package unless its status is
// already Claim: with status None it is hidden while the package is locked, and grey once it is
// active.
void EventAccumulatePvpItem::OnCheckVisibleAlert() {
  btnFree->SetActive(false);
  btnBonus->SetActive(false);
  transAlertFree->SetActive(status == Claim);
  btnFree->SetActive(status != Done);
  GameExtension::SetGrayColor(btnFree->GetNode(), status != Claim);
  transAlertPackage->SetActive(statusBonus == Claim);
  btnBonus->SetActive(statusBonus == Claim || (statusBonus != Done && isActivePackage));
  GameExtension::SetGrayColor(btnBonus->GetNode(), statusBonus != Claim);
}

void EventAccumulatePvpItem::SetStatus(Enums::StatusReceive value) {
  status = value;
  OnCheckVisibleAlert();
}

void EventAccumulatePvpItem::SetStatusBonus(Enums::StatusReceive value) {
  statusBonus = value;
  OnCheckVisibleAlert();
}

// Changes the lock alone; the bonus button keeps its old look until OnCheckVisibleAlert runs, so
// callers follow up with that or with SetStatusBonus.
void EventAccumulatePvpItem::UpdateActivePackage(bool active) {
  isActivePackage = active;
  transLockPackage->SetActive(!active);
}

// Raises the row's id to the tab, which sends the request. The status stays Claim here and changes
// when the tab marks the claim after a successful answer.
void EventAccumulatePvpItem::OnReceiveGift() {
  if (status != Claim) return alertNotEligible();
  OnClickReceiveGift(IdGift);
  SoundController::Instance().PlaySoundEffect("Button_Common");
}

void EventAccumulatePvpItem::OnReceiveGiftBonus() {
  if (statusBonus != Claim) return alertNotEligible();
  OnClickReceiveGiftBonus(IdGift);
  SoundController::Instance().PlaySoundEffect("Button_Common");
}

// The tab.

const EventAccumulateTab::Member& EventAccumulatePvp::member() const { return kArena; }

// The base call binds the info and go buttons, so it must stay; the buy button belongs to this tab
// alone.
void EventAccumulatePvp::OnCreate() {
  EventAccumulateTab::OnCreate();
  btnPayment->OnClick += Bind(this, &EventAccumulatePvp::onPayment);
}

// Replaces the base's recycled list. The base calls it after it has found a record, so
// dataAccumulate is not null here.
void EventAccumulatePvp::buildRows() {
  vipPoint = dataAccumulate->VipPoint.Value();
  idPackage = dataAccumulate->Package;
  isActivePackage = dataAccumulate->IsActive;
  accumuPoint = dataAccumulate->CurPointAccum;

  const std::vector<EventAccummulateHelper::EventDataItem>& milestones = dataAccumulate->ListDataAccum.Milestones;
  // The smaller of the two sizes bounds the loop, so neither the milestones nor the rows are read
  // past their end.
  const size_t count = std::min(milestones.size(), listItems.size());
  for (size_t k = 0; k < count; ++k) {
    const Ref<EventAccumulatePvpItem> row = listItems[k];
    // Rows run opposite to the record: with 10 milestones, row 0 gets index 9 and row 9 gets index
    // 0.
    const EventAccummulateHelper::EventDataItem& milestone = milestones[milestones.size() - 1 - k];
    row->Init(milestone.Id, accumuPoint.Value(), milestone, isActivePackage);
    // Assigned rather than added, so building the rows again leaves one handler on each callback.
    row->OnClickReceiveGift = Bind(this, &EventAccumulatePvp::onReceiveFree);
    row->OnClickReceiveGiftBonus = Bind(this, &EventAccumulatePvp::onReceiveBonus);
  }
  // This lift is a temporary value for autoScrollContent, which moves it into the content's own
  // position; the two must run in this order.
  const Vec2 at = transContainerItem->LocalPosition();
  transContainerItem->SetLocalPosition({at.x, kRowPitch * static_cast<float>(Helper::GetIndexToShow(kKey))});
  // The content stays inactive while the bar and scroll offset are set below, and is shown in the
  // next frame. The base stops its routines before calling buildRows, so this one is not cancelled
  // by that step.
  transContent->SetActive(false);
  StartRoutine(showContentNextFrame());

  txtVipPoint->SetText(vipPoint >= 1 ? Localised("vip_exp", vipPoint) : "");
  autoScrollContent();
  // The buy button starts hidden and appears only if the package is not yet owned and the store
  // offers it, so no price is asked for an unavailable product.
  btnPayment->SetActive(false);
  txtVipPoint->GetNode()->Parent()->SetActive(!isActivePackage);
  if (!isActivePackage && StorePurchase::Available(idPackage)) {
    txtPayment->SetText(StorePurchase::PriceText(idPackage));
    btnPayment->SetActive(true);
  }
}

Routine EventAccumulatePvp::showContentNextFrame() {
  co_await NextFrame();
  transContent->SetActive(true);
}

void EventAccumulatePvp::autoScrollContent() {
  txtCurPoint->SetText(std::to_string(dataAccumulate->CurPointAccum.Value()));
  const std::vector<int> miles = dataAccumulate->ListDataAccum.Points();
  const auto previous = std::find(miles.begin(), miles.end(), Helper::GetPreElo(kKey));
  // Position of the last passed milestone in the list of points, or -1 when it is not there, which
  // counts as no full row below the bar's end.
  const int c = previous == miles.end() ? -1 : static_cast<int>(previous - miles.begin());
  const float percent = Helper::ProgressPercent(kKey);
  // Full rows plus the part of the next one, less the offset. With c = 1 and percent 50 this is
  // 54.5 + 218 - 40 = 232.5; with c = -1 and percent 0 the sum is -40, so the least height of 35
  // applies.
  const float height =
      std::max(kBarLeast, percent * kRowPitch / 100 + static_cast<float>(std::max(c + 1, 0)) * kRowPitch - kBarOffset);
  transProgressBar->SetHeight(height);
  SlidingBar::Raise(transProgressPoint, height);
  // Aims a few rows past the current one but not past the row count: with 10 rows and index 2,
  // shown is 6 and the content goes to -660.
  const int shown = std::min(static_cast<int>(listItems.size()), Helper::GetIndexToShow(kKey) + CONFIG_SCROLL);
  const Vec2 at = transContent->LocalPosition();
  transContent->SetLocalPosition({at.x, -kContentStep * static_cast<float>(shown)});
  // The rows scroll with the content, so the lift of their container is part of where the list starts: left inside
  // the content, it would carry the top rows out of the scroll view's reach.
  const Vec2 lift = transContainerItem->LocalPosition();
  // With index 2 the lift is 218, so the container returns to 0 and the content ends at -660 + 218
  // = -442.
  transContainerItem->SetLocalPosition({lift.x, 0});
  transContent->SetLocalPosition({at.x, transContent->LocalPosition().y + lift.y});
}

// Looks the row up by milestone id and checks its status again before the request goes out; an
// unknown id does nothing.
void EventAccumulatePvp::onReceiveFree(int id) {
  for (const Ref<EventAccumulatePvpItem>& row : listItems) {
    if (row->GetID() == id) {
      if (row->GetStatus() == Claim) sendClaim(id, true);
      return;
    }
  }
}

void EventAccumulatePvp::onReceiveBonus(int id) {
  for (const Ref<EventAccumulatePvpItem>& row : listItems) {
    if (row->GetID() == id) {
      if (row->GetStatusBonus() == Claim) sendClaim(id, false);
      return;
    }
  }
}

// Unlike the base, updates the row of the claimed track directly, then reports the claim to the
// helper. The row must be updated here because anyClaimable, which the base calls next, reads the
// rows.
void EventAccumulatePvp::markClaimed(int id, bool free) {
  for (const Ref<EventAccumulatePvpItem>& row : listItems) {
    if (row->GetID() != id) continue;
    if (free) {
      row->SetStatus(Done);
    } else {
      row->SetStatusBonus(Done);
    }
    break;
  }
  if (free) return Helper::UpdateStatusAfterReceive(kKey, id);
  Helper::UpdateStatusBonusAfterReceive(kKey, id);
}

bool EventAccumulatePvp::anyClaimable() const {
  return std::any_of(listItems.begin(), listItems.end(), [](const Ref<EventAccumulatePvpItem>& row) {
    return row->GetStatus() == Claim || row->GetStatusBonus() == Claim;
  });
}

// Also runs from the top bar: the base binds its virtual onPayment there, so that action buys this
// package instead of opening the cash shop.
void EventAccumulatePvp::onPayment() {
  if (isActivePackage || idPackage.empty()) return;
  SoundController::Instance().PlaySoundEffect("Button_Common");
  StorePurchase::Buy(idPackage, Bind(this, &EventAccumulatePvp::onPurchased));
}

void EventAccumulatePvp::onPurchased(const std::string& result) {
  // An empty credited key means nothing was bought, so the lock, the button and the rows stay as
  // they are.
  if (StorePurchase::CreditedKey(result).empty()) return;
  btnPayment->SetActive(false);
  txtVipPoint->GetNode()->Parent()->SetActive(false);
  isActivePackage = true;
  StorePurchase::RefreshAfterPayment();
  // Each row is unlocked before its status is set, since the bonus button's look reads the lock.
  // With 300 points, milestones 100 and 200 become claimable if they have a bonus gift; milestone
  // 0 is left out and only refreshed.
  for (const Ref<EventAccumulatePvpItem>& row : listItems) {
    row->UpdateActivePackage(true);
    // A milestone that the points only just reach opens its bonus at the next build; one without a bonus gift has
    // nothing to open.
    if (row->GetID() != 0 && row->GetID() < accumuPoint && row->HasBonusGift()) {
      row->SetStatusBonus(Claim);
      CheckNotify(true);
    } else {
      row->OnCheckVisibleAlert();
    }
  }
  Helper::UpdateStatusBonusAfterActivePackage(kKey);
  StorePurchase::ReportBought(
      {.type = "accumulate_pvp", .key = idPackage, .name = Localised("super_heroes_name_event_home")});
  StorePurchase::AddVipPoints(vipPoint);
}

}  // namespace vorn
