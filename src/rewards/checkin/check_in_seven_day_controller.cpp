#include "rewards/checkin/check_in_seven_day_controller.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "core/constants/gift_key.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/number_text.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/scene.h"
#include "core/utilities/views.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "home/home_controller.h"
#include "net/http/service_helper.h"
#include "ui/rewards/claim_step.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {

REGISTER_COMPONENT(CheckInSevenDayItem)
REGISTER_COMPONENT(CheckInSevenDayController)
ON_RELOAD(CheckInSevenDayController::DisposeEvent)

using enum Enums::StatusReceive;

namespace {

constexpr float kCardSpacing = 260;

MainGameController& router() { return MainGameController::Instance(); }

bool tutorialShowsHand() {
  const Ref<TutorialController> tutorial = router().tutorialController.Get();
  return tutorial && tutorial->IsShowHand();
}

/// The same gift with its kinds in descending order of their names.
JsonMap kindsDescending(const JsonMap& gift) {
  std::vector<std::string> kinds;
  for (const auto& [kind, value] : gift) kinds.push_back(kind);
  std::sort(kinds.rbegin(), kinds.rend());
  JsonMap sorted = JsonMap::New();
  for (const std::string& kind : kinds) sorted.Set(kind, gift.Get(kind));
  return sorted;
}

template <class T>
Ref<T> part(const Ref<Node>& card, std::string_view path) {
  const Ref<Node> found = card->Find(path);
  return found ? found->Get<T>() : nullptr;
}

}  // namespace

// A day.

void CheckInSevenDayItem::OnCreate() {
  const Ref<Node> card = GetNode();
  txtClaim = btnGet->GetNode()->GetInChildren<Text>(true);
  imageDay = part<Image>(card, "Image");
  txtDay = part<Text>(card, "Day/Text-ML");
  transformNextDay = card->Find("NextDay");
  txtNextDay = part<Text>(card, "NextDay/TextNext");
  transformGiftContainer = card->Find("GiftContainer");
  transformEffectFree = card->Find("EffectFree");
  txtNextDay->SetText("");
  press = card->Get<EffectScaleClick>();
  if (press) press->HandleClick = Bind(this, &CheckInSevenDayItem::onClickCard);
}

void CheckInSevenDayItem::onClickCard() {
  if (statusReceive != Claim || !checkInSevenDayController) return;
  const auto& cards = checkInSevenDayController->Cards();
  const auto card = std::find(cards.begin(), cards.end(), Ref<CheckInSevenDayItem>(this));
  if (card != cards.end()) checkInSevenDayController->OnClick_Editor(static_cast<int>(card - cards.begin()) + 1);
}

void CheckInSevenDayItem::InitData(const JsonMap& gift, Enums::StatusReceive status,
                                   const Ref<CheckInSevenDayController>& screen) {
  checkInSevenDayController = screen;
  ClearGift();
  // Pieces lead, the last of them first.
  std::vector<JsonMap> entries = GiftManager::ConvertTolistGift(kindsDescending(gift));
  std::vector<JsonMap> pieces, rest;
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    if (entry->ContainsKey(GiftKey::PIECE) || entry->ContainsKey(GiftKey::PIECE_GUARDIAN)) pieces.push_back(*entry);
  }
  for (const JsonMap& entry : entries) {
    if (!entry.ContainsKey(GiftKey::PIECE) && !entry.ContainsKey(GiftKey::PIECE_GUARDIAN)) rest.push_back(entry);
  }
  for (const std::vector<JsonMap>* list : {&pieces, &rest}) {
    for (const JsonMap& entry : *list) GiftManager::Instance().AddGiftToParent(entry, transformGiftContainer);
  }
  statusReceive = status;
  HideTimeNextDay();
  SetGUI();
}

void CheckInSevenDayItem::SetGUI() {
  for (const Ref<Node>& shown : {transformReceived, txtReceived->GetNode(), transformEffectFree, btnGet->GetNode()}) {
    shown->SetActive(false);
  }
  if (statusReceive == Claim) {
    transformEffectFree->SetActive(true);
    btnGet->SetActive(true);
  } else if (statusReceive == Done) {
    txtReceived->SetActive(true);
  }
  if (press) press->AllowPointer = statusReceive == Claim;
}

void CheckInSevenDayItem::ShowTimeNextDay(int seconds) {
  txtNextDay->SetText(GameUtilities::ConvertSecondToHHMMSS(seconds));
}

void CheckInSevenDayItem::ClearGift() {
  GameExtension::SetGrayColor(transformGiftContainer, false);
  GameUtilities::ClearTransform(transformGiftContainer);
}

// The screen.

void CheckInSevenDayController::DisposeEvent() {
  OnCheckIn.Clear();
  OnComplete.Clear();
  OnGetDataComplete.Clear();
}

void CheckInSevenDayController::OnCreate() {
  btnClose->OnClick += Bind(this, &CheckInSevenDayController::onClose);
  claim.Module = "gift_7day";
}

void CheckInSevenDayController::InitData(const JsonMap& answer) {
  nextDayItem = nullptr;
  AllowScroller(true);
  const JsonMap progress = answer.GetDictionary("data").GetDictionary("progress");
  std::vector<std::string> keys;
  for (const auto& [key, entry] : progress) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  int firstClaim = -1;
  for (const std::string& key : keys) {
    const ClampedInt position = ParseNumber<int>(key) - 1;
    if (position < 0 || position >= static_cast<int>(checkInSevenDayItems.size())) continue;
    const JsonMap entry = progress.GetDictionary(key);
    const auto status = static_cast<Enums::StatusReceive>(GameUtilities::GetStatusReceived(entry.GetString("status")));
    const Ref<CheckInSevenDayItem> card = checkInSevenDayItems[position.Value()];
    card->InitData(entry.GetDictionary("gift"), status, this);
    card->ShowTimeNextDay(0);
    if (status == None && !nextDayItem) nextDayItem = card;
    if (status == Claim && firstClaim < 0) firstClaim = position.Value();
  }
  if (nextDayItem) {
    nextDayItem->ShowNextDay();
    if (!timerControllerNextDay) timerControllerNextDay = GameUtilities::CreateTimer(GetNode());
    timerControllerNextDay->InitTimer(
        answer.GetDictionary("data").GetInt("next_day").Value(),
        [card = nextDayItem](int seconds) {
          if (card) card->ShowTimeNextDay(seconds);
        },
        Bind(this, &CheckInSevenDayController::onTimeEnd));
  }
  // From the row's start, and not from wherever its pivot puts it: a row that may not scroll is never brought back.
  scrollRect->SetHorizontalPosition(0);
  if (firstClaim > 0) {
    transformContent->SetLocalPosition(transformContent->LocalPosition() -
                                       Vec2{kCardSpacing * static_cast<float>(firstClaim), 0});
  }
  StartRoutine(afterFill());
}

Routine CheckInSevenDayController::afterFill() {
  co_await NextFrame();
  AddActionBack(Bind(this, &CheckInSevenDayController::onClose));
  OnComplete.Take()();
}

void CheckInSevenDayController::AllowScroller(bool allow) { scrollRect->SetHorizontal(allow); }

Ref<Button> CheckInSevenDayController::GetItemDay1() const { return checkInSevenDayItems.front()->ClaimButton(); }

void CheckInSevenDayController::OnClick_Editor(int day) {
  Log::Info("onClickDay {}", day);
  if (day == 1) {
    if (TutorialState::STEP_TUTORIAL > 0 && !tutorialShowsHand()) return;
  } else if (TutorialState::CheckBlockByTutorial(3200) || TutorialState::STEP_TUTORIAL > 0) {
    return;
  }
  if (day < 1 || day > static_cast<int>(checkInSevenDayItems.size())) return;
  if (checkInSevenDayItems[day - 1]->statusReceive != Claim) return;
  currentDayReceive = day;
  claim.Claim(
      [day](const ClaimStep::Answer& answer) { ServiceHelper::Instance().ReceiveDayGiftCheckInSevenDay(answer, day); },
      Bind(this, &CheckInSevenDayController::onReceiveDayGiftComplete));
}

void CheckInSevenDayController::onReceiveDayGiftComplete(const JsonMap&) {
  SoundController::Instance().PlaySoundEffect("Sound_Reward1");
  GameStatic::GameCacheData.erase(UrlConstant::GET_GIFT_CHECK_IN_7_DAY);
  VornSDKController::Instance().LogEvent("gift_7day", {{"day", currentDayReceive}, {"user_level", UserInfo::Level}});
  const Ref<CheckInSevenDayItem> card = checkInSevenDayItems[currentDayReceive - 1];
  card->statusReceive = Done;
  card->SetGUI();
  const bool anyLeft = std::any_of(checkInSevenDayItems.begin(), checkInSevenDayItems.end(),
                                   [](const Ref<CheckInSevenDayItem>& day) { return day->statusReceive == Claim; });
  if (const Ref<HomeController> home = router().homeController.Get()) home->CheckCheckInSevenDayNotify(anyLeft);
  OnCheckIn.Take()();
}

void CheckInSevenDayController::onTimeEnd() {
  if (timerControllerNextDay) std::exchange(timerControllerNextDay, nullptr)->DestroyTimer();
  ServiceHelper::Instance().Waited();
  router().GetDataCheckInSevenDay(Bind(&router(), &MainGameController::ShowCheckInSevenDay));
}

void CheckInSevenDayController::onClose() {
  if (TutorialState::CheckBlockByTutorial(3100, 3200)) return;
  PlayButtonSound();
  for (const Ref<CheckInSevenDayItem>& card : checkInSevenDayItems) card->ClearGift();
  RemoveBasicModule();
  router().HideCheckInSevenDay();
  router().DestroyCheckInSevenDay();
}

}  // namespace vorn
