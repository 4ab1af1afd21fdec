/*
 * Runs a window where the player claims a reward for each gem milestone and bonuses for days
 * within it. Init asks for the data, and onGetData stores it in dataProgress and dataBonusGift,
 * from which showMile and showDayBonuses draw the selected tab. The sorted lists listMilePayment
 * and listMileDay turn a tab or slot position into the number the server knows. Claims end in
 * onClaimAnswer, which shows the gift and has refreshData fetch both maps again. showDayBonuses
 * must run before countNotify, because it fills the list of days that countNotify reads.
 */
#include "shop/offers/recharge_continuously_controller.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/game_static.h"
#include "core/utilities/formatting.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "home/home_controller.h"
#include "net/http/service_helper.h"
#include "rewards/goal.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(BonusPackage)
REGISTER_COMPONENT(RechargeContinuouslyController)
ON_RELOAD(RechargeContinuouslyController::DisposeEvent)

using enum Enums::StatusReceive;

namespace {

// Must match the three tab buttons, glows and dots, which are indexed up to this count in local
// arrays.
constexpr int kMileCount = 3;
constexpr const char* kModule = "recharge_continuously";

Enums::StatusReceive statusOf(const JsonMap& record) { return ReadStatus(record.GetString("status")); }

// Callers use the result unchecked, so a button passed in must have a Text among its node's
// children.
Ref<Text> labelOf(const Ref<Button>& button) { return button->GetNode()->GetInChildren<Text>(true); }

}  // namespace

// The actions are static and outlive the window, so a reload has to drop the handlers still
// waiting in them.
void RechargeContinuouslyController::DisposeEvent() {
  OnComplete.Clear();
  OnClose.Clear();
}

void RechargeContinuouslyController::OnCreate() {
  btnMile1->OnClick += Bind(this, &RechargeContinuouslyController::OnClickToggleMile1);
  btnMile2->OnClick += Bind(this, &RechargeContinuouslyController::OnClickToggleMile2);
  btnMile3->OnClick += Bind(this, &RechargeContinuouslyController::OnClickToggleMile3);
  btnPayment->OnClick += Bind(this, &RechargeContinuouslyController::onClickPayment);
  btnReceive->OnClick += Bind(this, &RechargeContinuouslyController::onReceiveMilestone);
  btnClose->OnClick += Bind(this, &RechargeContinuouslyController::onClickClose);
  for (const Ref<BonusPackage>& slot : bonusPackage) {
    // The slot's own index is bound to the handler, so onReceiveDay can tell which day was
    // pressed.
    slot->BtnReceive()->OnClick += Bind(this, &RechargeContinuouslyController::onReceiveDay, slot->Index());
  }
  transNotify1 = btnMile1->GetNode()->Find("notify");
  transNotify2 = btnMile2->GetNode()->Find("notify");
  transNotify3 = btnMile3->GetNode()->Find("notify");
}

void RechargeContinuouslyController::Init() {
  // The texts are emptied and the window hidden, so nothing from an earlier opening is seen while
  // the answer is awaited. onGetData shows it again.
  txtTimeEvent->SetText("");
  txtRecharge->SetText("");
  SetActive(false);
  ServiceHelper::Instance().Waited().OnGetDataRechargeContinuously(
      Bind(this, &RechargeContinuouslyController::onGetData));
}

void RechargeContinuouslyController::onGetData(const std::string& result) {
  // Shown whatever the code is, with the back action in place, so the player can leave the window
  // after a refusal too.
  SetActive(true);
  AddActionBack(Bind(this, &RechargeContinuouslyController::onClickClose));
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") == 1) {
    const JsonMap data = answer.GetDictionary("data");
    dataProgress = data.GetDictionary("progress");
    // dataProgress is keyed by milestone; dataBonusGift is keyed by day first and by milestone
    // within the day. The keys are numbers written as text.
    dataBonusGift = data.GetDictionary("progress_bonus");
    listMilePayment = sortedKeys(dataProgress);
    const Ref<Button> buttons[] = {btnMile1, btnMile2, btnMile3};
    for (int i = 0; i < kMileCount; ++i) {
      // With two milestones the third button is hidden. Milestones past the third get no tab.
      buttons[i]->SetActive(i < static_cast<int>(listMilePayment.size()));
      if (i < static_cast<int>(listMilePayment.size()))
        labelOf(buttons[i])->SetText(std::to_string(listMilePayment[i]));
    }
    // ShowEvent comes before countNotify because it fills listMileDay on its way through
    // showDayBonuses. In the other order a first opening would count no day bonuses.
    ShowEvent();
    countNotify();
    timeRemain = data.GetInt("time_reset").Value();
    // The end is kept as a server time, so the timer can work out the remainder afresh at each
    // tick and does not add up delays. At server time 1000 with 90 seconds left it is 1090.
    timeNextRefresh = GameStatic::SERVER_TIME + timeRemain;
    if (timeRemain > 0) {
      // Ends the timer of an earlier opening, so that two do not run side by side.
      StopAllRoutines();
      StartRoutine(eventTimer());
    }
    // The timer waits a second before its first update, so the time is written here at once. When
    // no time is left, no timer starts and this is the sole update.
    showTime();
  }
  // Runs after a refusal as well, so whoever waits for the window is not left waiting.
  OnComplete.Take()();
}

std::vector<int> RechargeContinuouslyController::sortedKeys(const JsonMap& map) const {
  std::vector<int> keys;
  for (const auto& [key, value] : map) keys.push_back(JsonValue(key).ToInt().Value());
  // Sorted as numbers: the keys "100", "20" and "500" give 20, 100, 500, where text order would
  // put 100 first.
  std::sort(keys.begin(), keys.end());
  return keys;
}

int RechargeContinuouslyController::milestoneOf(int tab) const {
  // Tabs count from 1 and the list from 0. With milestones 20 and 100, tab 2 gives 100 and tab 3
  // gives 0, which stands for no milestone.
  return tab >= 1 && tab <= static_cast<int>(listMilePayment.size()) ? listMilePayment[tab - 1] : 0;
}

void RechargeContinuouslyController::ShowEvent() {
  for (const Ref<Node>& glow : {effBtnMile1, effBtnMile2, effBtnMile3}) glow->SetActive(false);
  transEffect->SetActive(true);
  currentTab = 1;
  // Calls showMile directly because onClickMile ignores the tab that is already current.
  showMile(currentTab);
}

void RechargeContinuouslyController::showMile(int tab) {
  const int milestone = milestoneOf(tab);
  const std::string key = std::to_string(milestone);
  // Hidden first, so a status other than Done or Claim leaves no button from the previous tab.
  btnReceive->SetActive(false);
  effBtnReceive->SetActive(false);
  const JsonMap record = dataProgress.GetDictionary(key);
  if (statusOf(record) == Done) {
    btnReceive->SetActive(true);
    setClaimed(btnReceive);
  } else if (statusOf(record) == Claim) {
    btnReceive->SetActive(true);
    effBtnReceive->SetActive(true);
    setClaimable(btnReceive);
  }
  // The container is reused between tabs, so the previous tab's gifts must go before new ones are
  // added.
  GameUtilities::ClearTransform(transGiftCon);
  GiftManager::Instance().ShowItemGift(record.GetDictionary("gift"), transGiftCon);
  const Ref<Node> glows[] = {effBtnMile1, effBtnMile2, effBtnMile3};
  for (int i = 0; i < kMileCount; ++i) glows[i]->SetActive(i == tab - 1);
  txtRecharge->SetText(Localised("recharge_reach_milestones", milestone));
  showDayBonuses(milestone);
}

void RechargeContinuouslyController::showDayBonuses(int milestone) {
  // Read again at each drawing, since refreshData may have replaced the map.
  listMileDay = sortedKeys(dataBonusGift);
  const std::string key = std::to_string(milestone);
  // Slots that get no day below stay hidden.
  for (const Ref<BonusPackage>& slot : bonusPackage) slot->SetActive(false);
  for (int i = 0; i < static_cast<int>(listMileDay.size()); ++i) {
    Ref<BonusPackage> slot = bonusPackage.front();
    for (const Ref<BonusPackage>& each : bonusPackage) {
      // Slots are matched by their own index, so their order in the bonusPackage list does not
      // matter.
      if (each->Index() == i) slot = each;
    }
    const int day = listMileDay[i];
    // For day 3 and milestone 100 this is the record under "3" and then "100".
    const JsonMap record = dataBonusGift.GetDictionary(std::to_string(day)).GetDictionary(key);
    slot->SetActive(true);
    GameUtilities::ClearTransform(slot->TransGiftCon());
    GiftManager::Instance().ShowItemGift(record.GetDictionary("gift"), slot->TransGiftCon());
    slot->TxtTitle()->SetText(Localised("recharge_reach_days", day));
    slot->BtnReceive()->SetActive(false);
    slot->TransEffect()->SetActive(false);
    if (statusOf(record) == Done) {
      slot->BtnReceive()->SetActive(true);
      setClaimed(slot->BtnReceive());
    } else if (statusOf(record) == Claim) {
      slot->BtnReceive()->SetActive(true);
      slot->TransEffect()->SetActive(true);
      setClaimable(slot->BtnReceive());
    }
  }
}

void RechargeContinuouslyController::setClaimable(const Ref<Button>& button) {
  // Undoes what setClaimed did, since the same button serves several tabs and may still be gray
  // and disabled.
  GameExtension::SetGrayColor(button->GetNode(), false);
  const Ref<Text> label = labelOf(button);
  label->SetColor(Color::Parse("#ffffff").value());
  label->SetOutlineColor(Color::Parse("#520000").value());
  label->SetOutlineEnabled(true);
  button->SetInteractable(true);
  label->SetText(Localised("receive"));
}

void RechargeContinuouslyController::setClaimed(const Ref<Button>& button) {
  GameExtension::SetGrayColor(button->GetNode(), true);
  // A claimed button stays visible as a sign but takes no further clicks.
  button->SetInteractable(false);
  labelOf(button)->SetText(Localised("received"));
}

void RechargeContinuouslyController::onClickMile(int tab) {
  if (tab == currentTab) return;
  currentTab = tab;
  showMile(tab);
  SoundController::Instance().PlaySoundEffect("Button_Common");
}

void RechargeContinuouslyController::onReceiveMilestone() {
  // The bound false marks the answer as a milestone claim. Here the button changes after the
  // answer, in onClaimAnswer, while a day bonus is marked before it.
  ServiceHelper::Instance().Waited().OnGetGiftRechargeContinuously(
      Bind(this, &RechargeContinuouslyController::onClaimAnswer, false), milestoneOf(currentTab));
  SoundController::Instance().PlaySoundEffect("Button_Common");
}

void RechargeContinuouslyController::onReceiveDay(int index) {
  // Keeps the index within listMileDay, which is read below.
  if (index >= static_cast<int>(listMileDay.size())) return;
  for (const Ref<BonusPackage>& slot : bonusPackage) {
    if (slot->Index() != index) continue;
    // The slot is marked as taken before the request. dataBonusGift is left alone, so
    // onClaimAnswer can redraw the true state from it after a refusal.
    slot->TransEffect()->SetActive(false);
    setClaimed(slot->BtnReceive());
  }
  // Kept as a member because onClaimAnswer logs it when the answer comes.
  curMileDay = listMileDay[index];
  ServiceHelper::Instance().Waited().OnGetBonusRechargeContinuously(
      Bind(this, &RechargeContinuouslyController::onClaimAnswer, true), milestoneOf(currentTab), curMileDay);
  SoundController::Instance().PlaySoundEffect("Button_Common");
}

void RechargeContinuouslyController::onClaimAnswer(bool isDay, const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) {
    // A day bonus that was shown as taken before the answer is shown as it is again.
    if (isDay) showDayBonuses(milestoneOf(currentTab));
    return;
  }
  GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), kModule, kModule, true);
  std::vector<ParamEvent> parameters{{"gems_milestone", std::to_string(milestoneOf(currentTab))}};
  if (isDay) {
    parameters.push_back({"day_milestone", std::to_string(curMileDay)});
  } else {
    effBtnReceive->SetActive(false);
    setClaimed(btnReceive);
  }
  // The stored maps still say Claim for the reward just taken. Without fresh ones, a return to
  // this tab would offer it again.
  refreshData();
  VornSDKController::Instance().LogEventWithLevel("continuously_payment_claim", parameters);
}

void RechargeContinuouslyController::refreshData() {
  ServiceHelper::Instance().Waited().OnGetDataRechargeContinuously(Bind(this, [this](const std::string& result) {
    const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
    if (answer.GetInt("code") != 1) return;
    // The maps are replaced and the dots recounted, but the tab is not redrawn; the claim has
    // already changed its button. A refusal keeps the old maps.
    dataProgress = answer.GetDictionary("data").GetDictionary("progress");
    dataBonusGift = answer.GetDictionary("data").GetDictionary("progress_bonus");
    countNotify();
  }));
}

void RechargeContinuouslyController::countNotify() {
  const Ref<Node> dots[] = {transNotify1, transNotify2, transNotify3};
  bool any = false;
  for (int k = 1; k <= kMileCount; ++k) {
    const std::string key = std::to_string(milestoneOf(k));
    bool shown = statusOf(dataProgress.GetDictionary(key)) == Claim;
    for (int day : listMileDay) {
      // A tab's dot is on if its milestone reward or one of its day bonuses can be claimed. A
      // milestone that is Done with day 3 at Claim still shows the dot.
      shown = shown || statusOf(dataBonusGift.GetDictionary(std::to_string(day)).GetDictionary(key)) == Claim;
    }
    dots[k - 1]->SetActive(shown);
    any = any || shown;
  }
  // Home gets a single flag that is true if at least one tab has a dot.
  if (MainGameController::Instance().homeController) {
    MainGameController::Instance().homeController->CheckRechargeContinuouslyNotify(any);
  }
}

Routine RechargeContinuouslyController::eventTimer() {
  while (true) {
    co_await Seconds(1);
    // Measured against the fixed end time, so a late tick corrects itself.
    timeRemain = SecondsUntil(timeNextRefresh);
    showTime();
    if (timeRemain < 1) {
      PopupAlert::ParamAlert options;
      options.TitleConfirm = "OK";
      // The window closes when the alert calls back, not when the time runs out.
      options.Callback = Bind(this, &RechargeContinuouslyController::CallClose);
      PopupController::Instance().ShowPopupAlert(Localised("event_time_has_expired_press_refresh"), options);
      StopAllRoutines();
      co_return;
    }
  }
}

void RechargeContinuouslyController::showTime() {
  txtTimeEvent->SetText(GameUtilities::UppercaseFirst(Localised("time_event")) + ":\n" +
                        GameUtilities::ConverSecondToDays(std::max(0, timeRemain)));
}

void RechargeContinuouslyController::onClickPayment() {
  SoundController::Instance().PlaySoundEffect("Button_Common");
  VornSDKController::Instance().LogEventWithLevel("continuously_payment_click");
  MainGameController& router = MainGameController::Instance();
  Action<> onClose;
  // Checked at the click, while it is still known whether home was showing. The steps run in the
  // order added, so home returns first and this window opens after it, with data fetched anew.
  if (router.homeController && router.homeController->IsShowHome())
    onClose += [] { MainGameController::Instance().ShowHome(); };
  onClose += [] { MainGameController::Instance().ShowRechargeContinuously(); };
  router.ShowCashShop(2, onClose, {}, false);
  CallClose();
}

void RechargeContinuouslyController::onClickClose() {
  SoundController::Instance().PlaySoundEffect("Button_Common");
  CallClose();
}

void RechargeContinuouslyController::CallClose() {
  RemoveBasicModule();
  SetActive(false);
  // Comes last, because the handlers may show another screen and this window should be out of the
  // way by then. Taking them empties the action, so a second close does not repeat them.
  OnClose.Take()();
}

}  // namespace vorn
