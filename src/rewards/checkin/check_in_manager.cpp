#include "rewards/checkin/check_in_manager.h"

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/localised.h"
#include "boot/prefabs_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/holdings.h"
#include "core/player/user_info.h"
#include "core/utilities/scene.h"
#include "engine/anim/skeleton.h"
#include "engine/assets/bundle.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/home_controller.h"
#include "net/http/service_helper.h"
#include "rewards/checkin/check_in_month.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(CheckInDayItem)
REGISTER_COMPONENT(PoolCheckInManager)
REGISTER_COMPONENT(CheckInManager)
ON_RELOAD(CheckInManager::DisposeEvent)

using enum Enums::StatusReceive;

namespace {

constexpr const char* kBundle = "check_in";
constexpr const char* kCardTemplate = "CheckInDayItem";
constexpr float kGiftScale = 0.8f;

}  // namespace

// A day.

void CheckInDayItem::InitData(const JsonMap& entry, int day) {
  Status = static_cast<Enums::StatusReceive>(GameUtilities::GetStatusReceived(entry.GetString("status")));
  Day = day;
  GameUtilities::ClearTransform(transGiftContainer);
  GiftManager::Instance().ShowItemGift(entry.GetDictionary("gift"), transGiftContainer);
  transGiftContainer->SetScale(kGiftScale);
  SetStatusUI();
}

void CheckInDayItem::SetStatusUI() {
  ClaimCard::SetStatusUI();
  const size_t look = Status == Claim ? 2 : Status == Done ? 1 : 0;
  if (look < sprBackground.size()) imgBackground->SetSprite(sprBackground[look]);
}

// The pool.

void PoolCheckInManager::OnCreate() {
  isDontDestroyOnLoad = false;
  ServiceComponent::OnCreate();
}

void PoolCheckInManager::InitPool() {
  ListAssetBundle.push_back(kBundle);
  for (size_t made = Count(kCardTemplate); made < kMonth; ++made) {
    if (const Ref<Node> card = instantiateToPool(kCardTemplate)) card->SetActive(false);
  }
}

size_t PoolCheckInManager::Count(const std::string& templateName) const {
  const auto found = dicPool.find(templateName);
  return found == dicPool.end() ? 0 : found->second.size();
}

Ref<Node> PoolCheckInManager::instantiateToPool(const std::string& templateName) {
  for (const std::string& name : ListAssetBundle) {
    const Shared<Bundle> bundle = AssetBundleHelper::Instance().GetAssetBundleByName(name);
    const Ref<Node> prefab = bundle ? bundle->LoadTemplate(templateName) : nullptr;
    if (!prefab) continue;
    const Ref<Node> made = PrefabsHelper::CloneGameObject(prefab, GetNode());
    dicPool[templateName].push_back(made);
    return made;
  }
  Log::Error("No template {} for the check-in's pool", templateName);
  return {};
}

Ref<Node> PoolCheckInManager::Take(const std::string& templateName) {
  Ref<Node> taken;
  for (const Ref<Node>& item : dicPool[templateName]) {
    if (item && !item->ActiveSelf()) {
      taken = item;
      break;
    }
  }
  if (!taken) taken = instantiateToPool(templateName);
  if (!taken) return {};
  taken->SetParent(GetNode());
  taken->SetActive(true);
  return taken;
}

void PoolCheckInManager::AddToPoolNow(const Ref<Node>& item, float) {
  if (!item) return;
  item->SetParent(GetNode());
  item->SetActive(false);
}

void PoolCheckInManager::AddToPool(const Ref<Node>& item, float delay) { StartRoutine(addLater(item, delay)); }

Routine PoolCheckInManager::addLater(Ref<Node> item, float delay) {
  co_await Seconds(delay);
  AddToPoolNow(item);
}

// The panel.

void CheckInManager::DisposeEvent() { OnComplete.Clear(); }

void CheckInManager::OnCreate() {
  PoolCheckInManager::Instance().InitPool();
  btnClose->OnClick += Bind(this, &CheckInManager::OnClickClose);
  btnCheckIn->OnClick += Bind(this, &CheckInManager::OnClickCheckIn);
  claim.Module = "daily_reward";
}

void CheckInManager::InitData(const JsonMap& answer) {
  transCanvas->SetActive(false);
  clearAllOldItem();
  txtTimeRemain->SetText("");
  if (answer) return showDataCheckIn(answer);
  ServiceHelper::Instance().Waited().OnGetDataCheckIn(Bind(this, &CheckInManager::onAnswer));
}

void CheckInManager::onAnswer(const std::string& result) {
  showDataCheckIn(GameUtilities::ParseStringToDictionary(result));
}

void CheckInManager::ShowCheckIn() {
  transCanvas->SetActive(true);
  txtTimeRemain->SetText("");
  timeRemain = SecondsUntil(timeNextMonth);
  if (timeRemain < 0) return;
  StopAllRoutines();
  StartRoutine(runTimer());
}

void CheckInManager::showDataCheckIn(const JsonMap& answer) {
  transCanvas->SetActive(true);
  if (answer.GetInt("code") != 1) return;
  const JsonMap data = answer.GetDictionary("data");
  statusToDay = static_cast<Enums::StatusReceive>(GameUtilities::GetStatusReceived(data.GetString("status")));
  totalDayCheckIn = data.GetInt("total").Value();
  timeNextMonth = CheckInMonthEnd(answer);
  const JsonMap progress = data.GetDictionary("progress");
  clearAllOldItem();
  for (int day = 1; day <= progress.Count(); ++day) {
    const Ref<Node> card = PoolCheckInManager::Instance().Take(kCardTemplate);
    if (!card) continue;
    card->SetParent(transDayContainer);
    card->SetScale(1);
    const Ref<CheckInDayItem> item = card->Get<CheckInDayItem>();
    item->InitData(progress.GetDictionary(std::to_string(day)), day);
    item->OnClickReceive = Bind(this, [this](int) { OnClickCheckIn(); });
    listDayItem.push_back(item);
  }
  txtChecked->SetText(Localised("check_in_progress", totalDayCheckIn, progress.Count()));
  timeRemain = SecondsUntil(timeNextMonth);
  if (timeRemain >= 0) {
    StopAllRoutines();
    StartRoutine(runTimer());
  }
  OnComplete.Take()();
  showTimeRemain();
}

void CheckInManager::showTimeRemain() { txtTimeRemain->SetText(CheckInTimeLeftText(timeRemain)); }

void CheckInManager::OnClickCheckIn() {
  if (statusToDay == Done) {
    PopupController::Instance().ShowAlertBubble(Localised("attended_to_day"));
  } else if (statusToDay == Claim) {
    claim.Claim([](const ClaimStep::Answer& answer) { ServiceHelper::Instance().OnGetGiftCheckIn(answer); },
                Bind(this, &CheckInManager::getGiftCheckInComplete));
  }
  PlayButtonSound();
}

void CheckInManager::getGiftCheckInComplete(const JsonMap&) {
  GameStatic::GameCacheData.erase(UrlConstant::GET_DATA_CHECK_IN);
  UpdateAfterGetDataCheckInComplete();
  SoundController::Instance().PlaySoundEffect("Sound_Reward1");
  VornSDKController::Instance().LogEvent("daily_reward", {{"day", totalDayCheckIn}, {"user_level", UserInfo::Level}});
}

void CheckInManager::UpdateAfterGetDataCheckInComplete() {
  statusToDay = Done;
  AddToHolding(totalDayCheckIn, HoldingCount::Steps(1), "days checked in");
  for (const Ref<CheckInDayItem>& card : listDayItem) {
    if (card->Day != totalDayCheckIn || card->Status != Claim) continue;
    card->SetStatus(Done);
    break;
  }
  txtChecked->SetText(Localised("check_in_progress", totalDayCheckIn, listDayItem.size()));
  if (const Ref<HomeController> home = MainGameController::Instance().homeController.Get())
    home->CheckInDailyNotify(false);
}

Routine CheckInManager::runTimer() {
  while (true) {
    co_await RealSeconds(1);
    timeRemain = SecondsUntil(timeNextMonth);
    showTimeRemain();
    if (timeRemain >= 1) continue;
    timeRemain = 0;
    txtTimeRemain->SetText("");
    clearAllOldItem();
    ServiceHelper::Instance().OnGetDataCheckIn(Bind(this, &CheckInManager::onAnswer));
    co_return;
  }
}

void CheckInManager::clearAllOldItem() {
  const Ref<PoolCheckInManager> pool = PoolCheckInManager::FindInstance();
  for (const Ref<CheckInDayItem>& card : listDayItem) {
    if (pool && card) pool->AddToPoolNow(card->GetNode());
  }
  listDayItem.clear();
}

void CheckInManager::OnClickClose() {
  GetNode()->SetActive(false);
  MainGameController& router = MainGameController::Instance();
  if (statusToDay == Done) router.DestroyCheckIn();
  router.ShowInfoUserInHome();
  PlayButtonSound();
}

void CheckInManager::OnClickButtonHelp() {
  MainGameController::Instance().ShowHelp("check_in");
  PlayButtonSound();
}

}  // namespace vorn
