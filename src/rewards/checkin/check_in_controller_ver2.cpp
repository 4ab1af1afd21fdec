/*
 * Fills a month of day cards from one server answer and keeps them current. InitData blanks the
 * screen, then shows the answer it was given or fetches one; the refetches after a purchase and at
 * the month's end also end in showDataCheckIn, which sets the total, the countdown, the cards, the
 * pet and the package. A claim runs from the card through OnClickCheckIn to the claim step, and
 * getGiftCheckInComplete then edits the shown state without a fetch. The cards' statuses are
 * shared state: they decide the home notice and whether the router drops the screen on close.
 */
#include "rewards/checkin/check_in_controller_ver2.h"

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/config/pet_model.h"
#include "core/constants/gift_key.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/holdings.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/assets.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "home/home_controller.h"
#include "net/http/service_helper.h"
#include "rewards/checkin/check_in_month.h"
#include "rewards/offers/paid_package.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/rarity_image.h"

namespace vorn {

REGISTER_COMPONENT(CheckInItemVer2)
REGISTER_COMPONENT(CheckInControllerVer2)
ON_RELOAD(CheckInControllerVer2::DisposeEvent)

using enum Enums::StatusReceive;

namespace {

constexpr int kWeek = 7;
constexpr int kSkin = 1;
constexpr int kShownStar = 9;
constexpr float kGiftScale = 0.8f;
// Both go with a grey button: the first while the package is not yet open, the second once it is
// bought or has nothing left to give.
constexpr float kWaitingAlpha = 0.65f;
constexpr float kSpentAlpha = 0.5f;

const PaidPackage kCheckInPackage{CheckInControllerVer2::kPackage, "check_in", "check_in_title"};

// Used for the cards and for the count of reached days, so the two read a status the same way.
Enums::StatusReceive statusOf(const JsonMap& entry) {
  return static_cast<Enums::StatusReceive>(GameUtilities::GetStatusReceived(entry.GetString("status")));
}

/// The buy button's look, greyed at `alpha`, or back to normal.
void setSpent(const Ref<Button>& button, bool spent, float alpha) {
  // Always starts from the normal look, so a button greyed by an earlier fill recovers when it is
  // no longer spent.
  GameExtension::ToNormal(button->GetNode());
  if (!spent) return;
  GameExtension::SetGrayColor(button->GetNode(), true);
  GameExtension::SetAlpha(button->GetNode(), alpha);
}

}  // namespace

// A day.

void CheckInItemVer2::OnCreate() {
  ClaimCard::OnCreate();
  if (transIconChecked) transIconChecked->SetActive(false);
}

// Days 7, 14, 21 and 28 count as weekend. Such a day shows the large gem count only if its gift
// has gems; otherwise it shows the ordinary gift, so exactly one of the two nodes is active.
void CheckInItemVer2::InitData(const JsonMap& entry, int day) {
  Status = statusOf(entry);
  Day = day;
  IsWeekend = day % kWeek == 0;
  GameUtilities::ClearTransform(transGiftContainer);
  const JsonMap gift = entry.GetDictionary("gift");
  const bool gemFace = IsWeekend && gift.ContainsKey(GiftKey::GEM);
  transGiftGold->SetActive(gemFace);
  transGiftContainer->SetActive(!gemFace);
  if (gemFace) {
    txtQuantityGold->SetText(std::to_string(gift.GetInt(GiftKey::GEM).Value()));
  } else {
    GiftManager::Instance().ShowItemNoFrame(gift, transGiftContainer);
  }
  transGiftContainer->SetScale(kGiftScale);
  SetStatusUI();
}

// The screen.

void CheckInControllerVer2::DisposeEvent() {
  OnComplete.Clear();
  OnClose.Clear();
}

void CheckInControllerVer2::OnCreate() {
  btnClose->OnClick += Bind(this, &CheckInControllerVer2::onClickClose);
  btnPayment->OnClick += Bind(this, &CheckInControllerVer2::OnClickPayment);
  for (const Ref<CheckInItemVer2>& card : listDayItem)
    card->AddEventClickReceive(Bind(this, &CheckInControllerVer2::OnClickCheckIn));
  transLoadingPet->SetActive(false);
  claim.Module = "daily_reward";
}

// Everything that depends on the answer is hidden or emptied first, so nothing from an earlier
// fill shows while a fetch is under way or after one that fails.
void CheckInControllerVer2::InitData(const JsonMap& answer) {
  for (const Ref<CheckInItemVer2>& card : listDayItem) card->SetActive(false);
  txtTimeRemain->SetText("");
  txtName->SetText("");
  for (const Ref<Node>& hidden :
       {rarity->GetNode(), imgBranch->GetNode(), btnPayment->GetNode(), btnPaymentRemain->GetNode()}) {
    hidden->SetActive(false);
  }
  if (answer) {
    showDataCheckIn(answer);
  } else {
    ServiceHelper::Instance().Waited().OnGetDataCheckInVer2(Bind(this, &CheckInControllerVer2::onAnswer));
  }
  AddActionBack(Bind(this, &CheckInControllerVer2::onClickClose));
}

void CheckInControllerVer2::onAnswer(const std::string& result) {
  showDataCheckIn(GameUtilities::ParseStringToDictionary(result));
}

void CheckInControllerVer2::showDataCheckIn(const JsonMap& answer) {
  // A failed answer changes nothing here: the fields keep their values, and what InitData hid
  // stays hidden.
  if (answer.GetInt("code") != 1) return;
  SetActive(true);
  const JsonMap data = answer.GetDictionary("data");
  totalDayCheckIn = data.GetInt("total").Value();
  timeNextMonth = CheckInMonthEnd(answer);
  const JsonMap progress = data.GetDictionary("progress");
  int daysReached = 0;
  // A month longer than the template's cards shows the cards that there are.
  for (int day = 1; day <= progress.Count() && day <= static_cast<int>(listDayItem.size()); ++day) {
    const JsonMap entry = progress.GetDictionary(std::to_string(day));
    listDayItem[day - 1]->SetActive(true);
    listDayItem[day - 1]->InitData(entry, day);
    // Counts claimed and claimable days alike; showPackage compares the count with the current
    // day.
    if (statusOf(entry) != None) ++daysReached;
  }
  txtChecked->SetText(Localised("check_in_progress", totalDayCheckIn, listDayItem.size()));
  // The first claimable day comes into view.
  for (const Ref<CheckInItemVer2>& card : listDayItem) {
    if (!scrollDays || !card->ActiveSelf() || card->Status != Claim) continue;
    scrollDays->ScrollTo(card->GetNode());
    break;
  }
  // A refill stops the old routine before starting another, so only one ticks. At exactly 0 it
  // still starts, and a second later it asks for the new month.
  timeRemain = SecondsUntil(timeNextMonth);
  if (timeRemain >= 0) {
    StopAllRoutines();
    StartRoutine(runTimer());
  }
  OnComplete.Take()();
  // The routine waits a second before its first update, so the first text is written here.
  showTimeRemain();
  showPet(data.GetInt("pet_month").Value());
  showPackage(data, daysReached);
  // Read before setActiveVip, which needs both these points and the button visibility that
  // showPackage has just set.
  vipPoint = data.GetInt("vip_point");
  if (vipPoint > 0) txtVipPoint->SetText(Localised("vip_exp", vipPoint));
  setActiveVip();
}

// The name, rarity and branch come from the local model and appear at once, while the pet itself
// waits for its bundle. An id of 0 means no featured pet, and the whole part is skipped.
void CheckInControllerVer2::showPet(int petId) {
  if (petId == 0) return;
  transPetContainer->SetActive(true);
  transLoadingPet->SetActive(true);
  GameUtilities::ClearTransform(transPetContainer);
  const std::string bundleName = AssetURLHelper::GetNameAssetPet(petId, kSkin);
  // Kept in a field so that onClose can clear it: a bundle that finishes loading after the close
  // then creates no pet. Taking it on completion also keeps it from running twice.
  callbackAfterLoadPet = Bind(this, &CheckInControllerVer2::createPet, petId, bundleName);
  AssetBundleHelper::Instance().LoadAssetBundle({bundleName}, Enums::TypeLoading::None, false,
                                                Bind(this, [this] { callbackAfterLoadPet.Take()(); }));
  const Shared<PetModel> pet = GameUtilities::GetPetModelById(petId);
  if (!pet) return;
  rarity->SetActive(true);
  rarity->ShowRarity(pet->TypeRarity);
  txtName->SetText(pet->Name);
  imgBranch->SetActive(true);
  imgBranch->SetSprite(GameUtilities::GetSpriteBranch(pet->Branch));
}

// Does nothing if the container is no longer visible. The container is cleared before the previous
// bundle is destroyed, and that happens only on iOS and only for a different pet, so showing the
// same one again keeps its bundle.
void CheckInControllerVer2::createPet(int petId, const std::string& bundleName) {
  if (!transPetContainer->ActiveInTree()) return;
  GameUtilities::ClearTransform(transPetContainer);
  const std::string previous = std::exchange(recentAssetNamePet, bundleName);
  if (MainGameController::IS_IOS && !previous.empty() && previous != bundleName) {
    AssetBundleHelper::Instance().DestroyAssetByName(previous);
  }
  transLoadingPet->SetActive(false);
  const Ref<PetController> pet = PetController::Create(petId, kSkin, transPetContainer);
  if (!pet) return;
  pet->UpdateSkin(kShownStar);
  pet->SortingLayer("Pet");
}

void CheckInControllerVer2::showPackage(const JsonMap& data, int daysReached) {
  // Also matters for a package that is still waiting: onPackageOpen only shows this button,
  // without touching its look, so it has to be back to normal by then.
  setSpent(btnPayment, false, 1);
  if (!kCheckInPackage.IsSold()) return;
  isActivePackage = data.GetInt("is_bought") == 1;
  txtPaymentCost->SetText(kCheckInPackage.PriceText());
  // With an opening day of 15, day 12 shows the grey waiting button and its countdown, and day 15
  // already shows the real one.
  if (data.GetInt("day") < data.GetInt("day_open_purchase")) {
    btnPayment->SetActive(false);
    btnPaymentRemain->SetActive(true);
    GameExtension::ToNormal(btnPaymentRemain->GetNode());
    GameExtension::SetGrayColor(btnPaymentRemain->GetNode(), true);
    GameExtension::SetAlpha(btnPaymentRemain->GetNode(), kWaitingAlpha);
    InitTimeOpenPaymentRemain(data.GetInt("time_open_purchase").Value());
  } else {
    btnPayment->SetActive(true);
    // No day is left to unlock once as many are reached as have passed. On day 10 with 10 reached
    // the package counts as active and the button is greyed; with 8 reached it can still be
    // bought.
    if (daysReached >= data.GetInt("day")) isActivePackage = true;
    setSpent(btnPayment, isActivePackage, kSpentAlpha);
    if (totalDayCheckIn >= static_cast<int>(listDayItem.size())) btnPayment->SetActive(false);
  }
}

// With no time left or no label, no countdown starts and the buttons stay as showPackage set them.
// An earlier timer is destroyed first, so two never run at once.
void CheckInControllerVer2::InitTimeOpenPaymentRemain(int seconds) {
  if (seconds <= 0 || !txtTimePaymentRemain) return;
  btnPaymentRemain->SetActive(true);
  if (timerController) std::exchange(timerController, nullptr)->DestroyTimer();
  timerController = GameUtilities::CreateTimer(GetNode());
  timerController->InitTimer(
      seconds, [label = txtTimePaymentRemain](int left) { label->SetText(GameUtilities::ConvertSecondToHHMMSS(left)); },
      Bind(this, &CheckInControllerVer2::onPackageOpen));
}

void CheckInControllerVer2::onPackageOpen() {
  if (timerController) std::exchange(timerController, nullptr)->DestroyTimer();
  btnPayment->SetActive(true);
  btnPaymentRemain->SetActive(false);
  setActiveVip();
}

// The points hang under a parent node that is shown only beside a visible buy button. Call this
// after each change to that button or to vipPoint, since nothing else updates it.
void CheckInControllerVer2::setActiveVip() {
  txtVipPoint->GetNode()->Parent()->SetActive(btnPayment->ActiveSelf() && vipPoint > 0);
}

void CheckInControllerVer2::OnClickCheckIn(int day) {
  Log::Debug("OnClickCheckIn {}", day);
  currentDayCheckIn = day;
  claim.Claim([day](const ClaimStep::Answer& answer) { ServiceHelper::Instance().OnGetGiftCheckInVer2(answer, day); },
              Bind(this, &CheckInControllerVer2::getGiftCheckInComplete));
  PlayButtonSound();
}

void CheckInControllerVer2::getGiftCheckInComplete(const JsonMap&) {
  // The stored answer dates from before the claim and would show the day as still claimable if it
  // were used again.
  GameStatic::GameCacheData.erase(UrlConstant::GET_DATA_CHECK_IN_VER2);
  AddToHolding(totalDayCheckIn, HoldingCount::Steps(1), "days checked in");
  for (const Ref<CheckInItemVer2>& card : listDayItem) {
    if (card->Day != currentDayCheckIn || card->Status != Claim) continue;
    card->SetStatus(Done);
    break;
  }
  txtChecked->SetText(Localised("check_in_progress", totalDayCheckIn, listDayItem.size()));
  if (totalDayCheckIn >= static_cast<int>(listDayItem.size())) btnPayment->SetActive(false);
  if (const Ref<HomeController> home = MainGameController::Instance().homeController.Get()) {
    // Has to come after the card is set to Done, or the day just claimed would still count as
    // waiting.
    home->CheckInDailyNotifyVer2(hasClaim());
  }
  setActiveVip();
  SoundController::Instance().PlaySoundEffect("Sound_Reward1");
  VornSDKController::Instance().LogEvent("daily_reward", {{"day", currentDayCheckIn}, {"user_level", UserInfo::Level}});
}

// Looks at each card's own active flag, not at whether it is visible in the tree, so the result
// still holds in onClose, where the screen is hidden first.
bool CheckInControllerVer2::hasClaim() const {
  for (const Ref<CheckInItemVer2>& card : listDayItem) {
    if (card->ActiveSelf() && card->Status == Claim) return true;
  }
  return false;
}

// Does nothing once the package is active. Otherwise the purchase starts only from the alert's
// confirm button, which carries the price, or OK when no price text is available.
void CheckInControllerVer2::OnClickPayment() {
  if (isActivePackage) return;
  PlayButtonSound();
  const std::string price = kCheckInPackage.PriceText();
  PopupController::Instance().ShowPopupAlert(
      Localised("check_in_payment_help"),
      {.Callback = Bind(this,
                        [this] {
                          kCheckInPackage.Buy(vipPoint.Value(), Bind(this, &CheckInControllerVer2::OnPaymentComplete),
                                              Bind(this, &CheckInControllerVer2::OnPaymentFail));
                        }),
       .TitleConfirm = price.empty() ? "OK" : price,
       .VisibleBtnCancel = true,
       .GoCloneConfirm = btnPayment->GetNode()});
}

// The button is greyed and blocked at once, so a second tap cannot buy again while the new answer
// is on its way. That answer then refills the cards and the package state.
void CheckInControllerVer2::OnPaymentComplete() {
  setSpent(btnPayment, true, kSpentAlpha);
  isActivePackage = true;
  ServiceHelper::Instance().Waited().OnGetDataCheckInVer2(Bind(this, &CheckInControllerVer2::onAnswer));
}

void CheckInControllerVer2::OnPaymentFail(const std::string& text) { Log::Info("check-in package: {}", text); }

// Works out the time left from the month's end on each pass instead of counting down, so late
// ticks do not add up. At the end it hides the old month's cards, asks for the new one and stops;
// a successful answer starts a new routine.
Routine CheckInControllerVer2::runTimer() {
  while (true) {
    co_await RealSeconds(1);
    timeRemain = SecondsUntil(timeNextMonth);
    showTimeRemain();
    if (timeRemain >= 1) continue;
    for (const Ref<CheckInItemVer2>& card : listDayItem) card->SetActive(false);
    ServiceHelper::Instance().OnGetDataCheckInVer2(Bind(this, &CheckInControllerVer2::onAnswer));
    co_return;
  }
}

void CheckInControllerVer2::showTimeRemain() { txtTimeRemain->SetText(CheckInTimeLeftText(timeRemain)); }

void CheckInControllerVer2::onClickClose() {
  PlayButtonSound();
  onClose();
}

// The pending pet callback is dropped before OnClose runs. The router lets go of the screen only
// when no shown card can still be claimed.
void CheckInControllerVer2::onClose() {
  SetActive(false);
  callbackAfterLoadPet.Clear();
  OnClose.Take()();
  RemoveBasicModule();
  if (!hasClaim()) MainGameController::Instance().DestroyCheckInVer2();
}

void CheckInControllerVer2::OnClickButtonHelp() {
  MainGameController::Instance().ShowHelp("check_in");
  PlayButtonSound();
}

}  // namespace vorn
