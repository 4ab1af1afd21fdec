/*
 * Shows the anniversary calendar and keeps it current while it is open. InitData resets the screen
 * and passes the answer to showDataCheckIn, which fills the cards and starts up to two timers: one
 * to the end of the event, one to the next day. The next-day timer fetches a new answer and goes
 * through InitData again, which sets both timers anew. A tap on a card goes through OnClickCheckIn
 * to the claim step, and its completion updates the card and the total in place, without another
 * fetch.
 */
#include "rewards/checkin/check_in_anniversary_controller.h"

#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/holdings.h"
#include "core/timer_controller.h"
#include "core/utilities/scene.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "rewards/all_event_key.h"
#include "shop/mall/mall_shop_manager.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(CheckInAnniversaryItem)
REGISTER_COMPONENT(CheckInAnniversaryController)
ON_RELOAD(CheckInAnniversaryController::DisposeEvent)

using enum Enums::StatusReceive;

namespace {

constexpr float kGiftScale = 0.8f;
constexpr int kShopTab = 7;

MainGameController& router() { return MainGameController::Instance(); }

}  // namespace

// Can run again on the same card when a new day arrives, so the old gift is cleared before the new
// one is put in. Status has to be set before SetStatusUI, which reads it.
void CheckInAnniversaryItem::InitData(const JsonMap& entry, int day) {
  Status = static_cast<Enums::StatusReceive>(GameUtilities::GetStatusReceived(entry.GetString("status")));
  Day = day;
  GameUtilities::ClearTransform(transGiftContainer);
  transGiftContainer->SetActive(true);
  GiftManager::Instance().ShowItemNoFrame(entry.GetDictionary("gift"), transGiftContainer);
  transGiftContainer->SetScale(kGiftScale);
  SetStatusUI();
}

// Adds to the base card's look an effect lit only while the day can be claimed. The node is
// optional, so a layout may leave it out.
void CheckInAnniversaryItem::SetStatusUI() {
  ClaimCard::SetStatusUI();
  if (transEffectFist) transEffectFist->SetActive(Status == Claim);
}

// The events are static and outlive the screen. Clearing them on reload keeps handlers bound
// before it from running afterwards.
void CheckInAnniversaryController::DisposeEvent() {
  OnComplete.Clear();
  OnClose.Clear();
}

void CheckInAnniversaryController::OnCreate() {
  btnClose->OnClick += Bind(this, &CheckInAnniversaryController::onClickClose);
  btnShop->OnClick += Bind(this, &CheckInAnniversaryController::onClickShop);
  for (const Ref<CheckInAnniversaryItem>& card : listDayItem) {
    card->OnClickReceive = Bind(this, &CheckInAnniversaryController::OnClickCheckIn);
  }
  claim.Module = "check_in_anniversary";
}

// All cards are hidden first because the answer may hold fewer days than the layout has cards, and
// only the days it holds are shown again.
void CheckInAnniversaryController::InitData(const JsonMap& answer) {
  for (const Ref<CheckInAnniversaryItem>& card : listDayItem) card->SetActive(false);
  txtTimeRemain->SetText("");
  showDataCheckIn(answer);
  AddActionBack(Bind(this, &CheckInAnniversaryController::onClickClose));
  btnShop->SetActive(router().CheckEventIsRunning(AllEventKey::SHOP_HALLOWEEN_2));
}

void CheckInAnniversaryController::showDataCheckIn(const JsonMap& answer) {
  // With any other code the screen is not activated and OnComplete stays set.
  if (answer.GetInt("code") != 1) return;
  SetActive(true);
  const JsonMap data = answer.GetDictionary("data");
  totalDayCheckIn = data.GetInt("total").Value();
  const JsonMap progress = data.GetDictionary("progress");
  // Days count from 1 and cards from 0, and the shorter of the two ends the loop: with 10 days and
  // 7 cards, days 1 to 7 fill cards 0 to 6.
  for (int day = 1; day <= progress.Count() && day <= static_cast<int>(listDayItem.size()); ++day) {
    listDayItem[day - 1]->SetActive(true);
    listDayItem[day - 1]->InitData(progress.GetDictionary(std::to_string(day)), day);
  }
  if (router().CheckEventIsRunning(AllEventKey::CHECK_IN_ANNIVERSARY)) {
    const int left =
        SecondsUntil(router().GetDataEventByKey(AllEventKey::CHECK_IN_ANNIVERSARY).GetLong("end_date").Value());
    if (left > 0) {
      // Captures the label itself, not the screen, so the text can be updated without going
      // through this object.
      const auto showLeft = [label = txtTimeRemain](int seconds) {
        label->SetText(Localised("ends_in", GameUtilities::ConverSecondToDays(seconds)));
      };
      showLeft(static_cast<int>(left));
      // The timer is made once and then set again on later fills, so a refill does not leave two
      // countdowns writing to one label.
      if (!timerController) timerController = GameUtilities::CreateTimer(GetNode());
      timerController->InitTimer(static_cast<int>(left), showLeft,
                                 Bind(this, &CheckInAnniversaryController::onTimeEnd));
    }
  }
  if (data.GetInt("next_day") > 0) {
    if (!timerControllerNextDay) timerControllerNextDay = GameUtilities::CreateTimer(GetNode());
    timerControllerNextDay->InitTimer(data.GetInt("next_day").Value(), {},
                                      Bind(this, &CheckInAnniversaryController::onTimeNextDay));
  }
  OnComplete.Take()();
}

// The completion is not told which day was claimed, so the day is kept in currentDayCheckIn for it
// to find the card.
void CheckInAnniversaryController::OnClickCheckIn(int day) {
  Log::Debug("OnClickCheckIn {}", day);
  currentDayCheckIn = day;
  claim.Claim(
      [day](const ClaimStep::Answer& answer) { ServiceHelper::Instance().OnGetGiftCheckInVAnniversary(answer, day); },
      Bind(this, &CheckInAnniversaryController::getGiftCheckInComplete));
  PlayButtonSound();
}

// Brings the screen in line with the claim locally: the total goes up by one, and the card turns
// to Done only if it is still claimable. The red dot is then turned off.
void CheckInAnniversaryController::getGiftCheckInComplete(const JsonMap&) {
  AddToHolding(totalDayCheckIn, HoldingCount::Steps(1), "days checked in");
  for (const Ref<CheckInAnniversaryItem>& card : listDayItem) {
    if (card->Day != currentDayCheckIn || card->Status != Claim) continue;
    card->SetStatus(Done);
    break;
  }
  SoundController::Instance().PlaySoundEffect("Sound_Reward1");
  HomeNotices::DispatchNotify(Enums::RedDotNotify::CheckInAnniversary, false, true);
  const JsonMap event = router().GetDataEventByKey(AllEventKey::CHECK_IN_ANNIVERSARY);
  // Changes the mark only where the event already has one; no new key is added.
  if (event.ContainsKey("is_notify")) event.Set("is_notify", 0);
}

void CheckInAnniversaryController::onTimeEnd() {
  PopupController::Instance().ShowPopupAlert(Localised("event_time_has_expired_press_close"),
                                             {.Callback =
                                                  [] {
                                                    // The alert may be confirmed after the calendar is
                                                    // gone, so it looks the screen up through the router
                                                    // instead of holding on to this object.
                                                    if (router().CheckInAnniversary)
                                                      router().CheckInAnniversary->CallClose();
                                                    router().GetAllEventsOngoing();
                                                  },
                                              .TitleConfirm = "OK"});
}

void CheckInAnniversaryController::onTimeNextDay() {
  ServiceHelper::Instance().OnGetDataCheckInAnniversary(Bind(this, &CheckInAnniversaryController::onNextDayAnswer));
}

void CheckInAnniversaryController::onNextDayAnswer(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Checked before InitData, which would hide the cards at once. A failed fetch therefore leaves
  // the current calendar on screen.
  if (answer.GetInt("code") == 1) InitData(answer);
}

void CheckInAnniversaryController::onClickClose() {
  PlayButtonSound();
  onClose();
}

void CheckInAnniversaryController::onClose() {
  SetActive(false);
  OnClose.Take()();
  RemoveBasicModule();
}

// OnClose is cleared first so that its handler does not run when the mall's OnComplete closes this
// calendar. The mall gets ShowHome as its own callback instead.
void CheckInAnniversaryController::onClickShop() {
  PlayButtonSound();
  OnClose.Clear();
  MallShopManager::OnComplete = Bind(this, &CheckInAnniversaryController::CallClose);
  router().ShowMallShop(kShopTab, Bind(&router(), &MainGameController::ShowHome));
}

}  // namespace vorn
