#include "rewards/event_tournament_controller.h"

#include <algorithm>

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/reload.h"
#include "boot/asset_url_helper.h"
#include "boot/localised.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/utilities/scene.h"
#include "engine/scene/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "home/back_component.h"
#include "net/http/service_helper.h"
#include "rewards/event_tournament_helper.h"
#include "rewards/event_tournament_items.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(EventTournamentController)
ON_RELOAD(EventTournamentController::DisposeEvent)

using enum Enums::StatusReceive;

namespace {

constexpr int kBackBarOrder = 110;
constexpr int kRankRewardOrder = 1000;
constexpr float kRefetchDelay = 3;
/// The track reaches past the chests at both ends.
constexpr float kBarBeyondChests = 50;
constexpr float kContentBeyondChests = 120;
constexpr float kBarStart = -85;
constexpr const char* kModule = "event_tournament";

Ref<Dev2Module> launcher() { return MainGameController::Instance().dev2Module; }

}  // namespace

void EventTournamentController::DisposeEvent() { OnClose.Clear(); }

void EventTournamentController::OnCreate() {
  backComponent = GameUtilities::CreateBackComponent(GetNode());
  if (backComponent) {
    backComponent->InitData(Bind(this, &EventTournamentController::CallClose),
                            Bind(this, &EventTournamentController::onShowHelp), kBackBarOrder);
  }
}

void EventTournamentController::Init(const std::string& dataEvent) {
  SetActive(true);
  const JsonMap data = GameUtilities::ParseStringToDictionary(dataEvent).GetDictionary("data");
  SetHolding(UserInfo::StarCoin, ReadCount(data, "star_coin"), "star_coin");
  dataMiles = data.GetDictionary("progress");
  dataTops = data.GetList("top");
  listMile.clear();
  if (dataMiles) {
    for (const auto& [mile, entry] : dataMiles) listMile.push_back(JsonValue(mile).ToInt().Value());
  }
  std::stable_sort(listMile.begin(), listMile.end());

  imgBg->SetActive(false);
  DarkBg->SetActive(false);
  canvasGroupMain->SetAlpha(0);
  canvasProgress->SetAlpha(0);
  StartRoutine(AssetURLHelper::LoadTextureEventSeason(data.GetString("texture_background"),
                                                      Bind(this, &EventTournamentController::showBackground)));

  canBack = true;
  imgEvent->GetNode()->Parent()->Parent()->SetActive(false);
  StartRoutine(AssetURLHelper::LoadTextureEventSeason(data.GetString("texture_event"),
                                                      Bind(this, &EventTournamentController::showTitle)));

  buildMiles();
  startCountdown(data.GetInt("end_time").Value());
  topScroller->SetActive(true);
  topScroller->SetData(dataTops, data.GetList("top_config"));
  txtStarCoin->SetText(std::to_string(UserInfo::StarCoin.Value()));
  HideDarkMask_Editor();

  if (data.GetInt("top_gift") >= 1) {
    canBack = false;
    requestTopGift();
  }
}

void EventTournamentController::showBackground(const Sprite& picture) {
  imgBg->SetActive(static_cast<bool>(picture));
  if (picture) imgBg->SetSprite(picture);
  DarkBg->SetActive(!picture);
  canvasGroupMain->SetAlpha(1);
  const Action<> close = Bind(this, &EventTournamentController::CallClose);
  removeActionBack(close);
  AddActionBack(close);
}

void EventTournamentController::showTitle(const Sprite& picture) {
  if (!picture) return;
  imgEvent->SetSprite(picture);
  imgEvent->GetNode()->Parent()->Parent()->SetActive(true);
}

// The track of chests.

void EventTournamentController::buildMiles() {
  for (const Ref<EventTournamentMileItem>& item : listMileItem) item->OnHide();
  const Ref<EventTournamentController> self = this;
  size_t used = 0;
  for (const int mile : listMile) {
    if (used == listMileItem.size()) {
      const Ref<Node> made = prefabMileItem->Clone(rectMileContainer);
      made->SetScale(1);
      listMileItem.push_back(made->Get<EventTournamentMileItem>());
    }
    listMileItem[used++]->InitData(dataMiles.GetDictionary(std::to_string(mile)), mile, self);
  }
  isMeasured = false;
  rectMileContainer->SetActive(false);
  trackReveal.Stop();
  trackReveal = StartRoutine(revealTrack());
}

// The container is shown again a frame later, and measured the frame after, once its layout has settled.
Routine EventTournamentController::revealTrack() {
  co_await NextFrame();
  rectMileContainer->SetActive(true);
  co_await NextFrame();
  canvasProgress->SetAlpha(1);
  measureTrack();
  setProgress();
}

void EventTournamentController::measureTrack() {
  const float width = rectMileContainer->Size().x;
  rectImgProgressBar->GetNode()->SetWidth(width + kBarBeyondChests);
  rectImgProgressBar->GetNode()->Parent()->Parent()->Parent()->SetWidth(width + kContentBeyondChests);
  posXStart = kBarStart - bonusLast;
  posXEnd = posXStart;
  if (!listMile.empty()) {
    for (const Ref<EventTournamentMileItem>& item : listMileItem) {
      if (item->ActiveSelf() && item->Index == listMile.back())
        posXEnd = item->GetNode()->LocalPosition().x + bonusLast;
    }
  }
  isMeasured = true;
}

float EventTournamentController::positionOf(int mile) const {
  if (!listMile.empty() && mile == listMile.back()) return 1;
  const float span = posXEnd - posXStart;
  for (const Ref<EventTournamentMileItem>& item : listMileItem) {
    if (!item->ActiveSelf() || item->Index != mile) continue;
    if (span == 0) return 0;
    return (item->GetNode()->LocalPosition().x - bonusLast - posXStart) / span;
  }
  return 0;
}

void EventTournamentController::setProgress() {
  if (listMile.empty() || !isMeasured) return slicedProgressBar->SetFillAmount(0);
  const ClampedInt balance = UserInfo::StarCoin.Read();
  std::optional<int> current;
  int next = listMile.back();
  for (const int mile : listMile) {
    if (mile <= balance) current = mile;
  }
  for (const int mile : listMile) {
    if (mile > balance) {
      next = mile;
      break;
    }
  }
  const float from = current ? positionOf(*current) : 0;
  const float to = positionOf(next);
  const int base = current.value_or(0);
  const float ratio =
      next == base ? 1 : static_cast<float>(balance - base) / static_cast<float>(ClampedInt(next) - base);
  slicedProgressBar->SetFillAmount(std::min(from + (to - from) * std::min(ratio, 1.0f), 1.0f));
}

float EventTournamentController::ProgressFill() const { return slicedProgressBar->FillAmount(); }

// Time.

void EventTournamentController::startCountdown(int seconds) {
  if (!timerControllerEnd) timerControllerEnd = GameUtilities::CreateTimer(GetNode());
  showTime(seconds);
  timerControllerEnd->InitTimer(seconds, Bind(this, &EventTournamentController::showTime),
                                Bind(this, &EventTournamentController::onTimeEnd));
}

void EventTournamentController::showTime(int seconds) {
  txtTimeEvent->SetText(Localised("time_to_end", GameUtilities::ConverSecondToDays(std::max(seconds, 0))));
}

void EventTournamentController::onTimeEnd() {
  if (timerControllerEnd) std::exchange(timerControllerEnd, nullptr)->DestroyTimer();
  goDarkMask->SetActive(true);
  GameExtension::Wait(this, kRefetchDelay, Bind(this, &EventTournamentController::refetch));
}

void EventTournamentController::refetch() {
  if (GetNode()->ActiveInTree()) launcher()->ShowEventTournament();
}

// Tooltips.

void EventTournamentController::ShowDarkMask() { goDarkMask->SetActive(true); }

void EventTournamentController::HideDarkMask_Editor() {
  goDarkMask->SetActive(false);
  for (const Ref<EventTournamentMileItem>& item : listMileItem) item->OnHideTooltip();
}

// Claims.

void EventTournamentController::OnReceiveGiftProgress(int index) {
  tempIndexReceived = index;
  ServiceHelper::Instance().Waited().GetBonusGiftTournament(Bind(this, &EventTournamentController::onBonusGift), index);
}

void EventTournamentController::onBonusGift(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return;
  GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), kModule, "", true);
  for (const Ref<EventTournamentMileItem>& item : listMileItem) {
    if (item->Index != tempIndexReceived) continue;
    item->UpdateStatusReceived();
    break;
  }
  for (const Ref<EventTournamentMileItem>& item : listMileItem) {
    if (item->ActiveSelf()) item->checkStatusCanReceive(UserInfo::StarCoin.Value());
  }
  txtStarCoin->SetText(std::to_string(UserInfo::StarCoin.Value()));
  setProgress();
  EventTournamentHelper::UpdateStatus(tempIndexReceived, Done);
  launcher()->UpdateNotifyEventTournament();
}

void EventTournamentController::requestTopGift() {
  ServiceHelper::Instance().Waited().GetTopGiftTournament(Bind(this, &EventTournamentController::onTopGift));
}

void EventTournamentController::onTopGift(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) {
    canBack = true;
    return;
  }
  PopupController::Instance().ShowPopupGiftEventVer2(Localised("title_tournament_top_reward"),
                                                     answer.GetDictionary("data").GetDictionary("gift"),
                                                     Bind(this, [this] { canBack = true; }), kRankRewardOrder, kModule);
  launcher()->UpdateNotifyEventTournament();
}

// Closing.

void EventTournamentController::CallClose() {
  if (!canBack) return AddActionBack(Bind(this, &EventTournamentController::CallClose));
  onClose();
}

void EventTournamentController::onShowHelp() { MainGameController::Instance().ShowHelp(kModule); }

void EventTournamentController::onClose() {
  RemoveBasicModule();
  OnClose.Take()();
  SetActive(false);
}

}  // namespace vorn
