/*
 * Draws the quest list, the big gift and the countdown to the reset, and claims the big gift. The
 * state lives in QuestDailyHelper, so the methods here read it and redraw, while the rows call
 * back to close the screen or rebuild the list. InitData activates the node, fills the rows and
 * starts the timer; onListShown then runs what was left in OnComplete. The static actions are
 * taken as they run, so each must be set before the step that fires it.
 */
#include "rewards/quest_daily_controller.h"

#include "app/home_notices.h"
#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/localised.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/tutorial_state.h"
#include "core/timer_controller.h"
#include "core/utilities/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "rewards/popup_ads_x2_gift.h"
#include "rewards/quest_daily_helper.h"
#include "rewards/quest_daily_item.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(QuestDailyController)
ON_RELOAD(QuestDailyController::DisposeEvent)

using enum Enums::StatusReceive;

namespace {

// Has to stay one above the helper's last step with its own quests, 4999, so that the guided
// player sees the daily list.
constexpr int kFirstGuidedStep = 5000;

JsonMap bigGift() { return QuestDailyHelper::GetDataQuestDaily().GetDictionary("big_gift"); }

bool isHeldOpenByTutorial() {
  return QuestDailyController::IsGuided() || TutorialState::CheckBlockByTutorial(2600, 2700, 2900, 3000);
}

}  // namespace

// The actions are static and outlive the screen, so a reload must drop callbacks bound to earlier
// objects.
void QuestDailyController::DisposeEvent() {
  OnComplete.Clear();
  OnReceiveComplete.Clear();
  OnClose.Clear();
  QuestDailyItem::OnActionClick_Tutorial.Clear();
}

bool QuestDailyController::IsGuided() { return TutorialState::STEP_TUTORIAL >= kFirstGuidedStep; }

void QuestDailyController::OnCreate() {
  btnClose->OnClick += Bind(this, &QuestDailyController::ForceClose);
  btnGetReward->OnClick += Bind(this, &QuestDailyController::onClickBigGift);
}

void QuestDailyController::InitData() {
  // This switches scrolling off and does not restore it at other steps; that is left to a caller
  // of SetAllowScroll.
  if (TutorialState::CheckBlockByTutorial(5000, 5200, 5300, 5400, 5403, 5500, 5600)) SetAllowScroll(false);
  const bool ofTutorial = QuestDailyHelper::IsQuestOfTutorial();
  txtTitle->SetKey(ofTutorial ? "quest_daily_tutorial" : "quest_daily");
  txtTextRefresh->SetActive(!ofTutorial);
  // Must come before startCountdown, which hands TIMER to the timer as the seconds left from now.
  QuestDailyHelper::CatchUpTimer();
  MainGameController::Instance().HideInfoUser();
  // Has to precede showListQuest, which schedules onListShown only while the node is active;
  // closing the screen had deactivated it.
  SetActive(true);

  GameUtilities::ClearTransform(containerReward);
  if (bigGift()) GiftManager::Instance().ShowItemGift(bigGift(), containerReward);
  showBigGiftStatus();
  showListQuest();
  startCountdown();
  scrollRect->SetVerticalPosition(1);
}

// Also runs after a claim, through each row's OnReloadQuest, so it drops the old rows from both
// the container and the lookup list before cloning new ones.
void QuestDailyController::showListQuest() {
  GameUtilities::ClearTransform(containerQuest);
  questDailyItems.clear();
  const GoalTable& quests = QuestDailyHelper::GetDicQuestData();
  for (const Goal& quest : quests.Sorted()) {
    const Ref<QuestDailyItem> row = prefabQuest->Clone(containerQuest)->Get<QuestDailyItem>();
    row->OnActionHandle = Bind(this, &QuestDailyController::CloseQuestDaily);
    row->OnReloadQuest = Bind(this, &QuestDailyController::showListQuest);
    row->InitData(quest);
    questDailyItems.push_back(row);
  }
  // Quests whose reward still waits count as completed too: with 3 at Claim and 2 at Done out of
  // 8, the text gets 5 and 8.
  txtCountQuest->SetText(Localised("qdl_complete_all", quests.Count(Claim) + quests.Count(Done), quests.All().size()));
  // A late answer can rebuild the list while the screen is hidden; OnComplete is then kept for the
  // next showing.
  if (GetNode()->ActiveInTree()) {
    StartRoutine(GameUtilities::DelayFunction(Bind(this, &QuestDailyController::onListShown)));
  }
}

void QuestDailyController::onListShown() {
  registerBackKey();
  OnComplete.Take()();
}

// At status None both the button and the received mark are hidden.
void QuestDailyController::showBigGiftStatus() {
  btnGetReward->SetActive(QuestDailyHelper::GetStatusBigGift() == Claim);
  rewardReceived->SetActive(QuestDailyHelper::GetStatusBigGift() == Done);
}

void QuestDailyController::onClickBigGift() {
  PlayButtonSound();
  // At this step the tutorial's gift is claimed directly, without the offer of a video.
  if (TutorialState::STEP_TUTORIAL == 3000) {
    return ServiceHelper::Instance().Waited().ReceiveBigGiftQuestDailyTutorial(
        Bind(this, &QuestDailyController::onBigGiftAnswer));
  }
  if (TutorialState::CheckBlockByTutorial(2900)) return;
  const Action<bool> claim = Bind(this, &QuestDailyController::claimBigGift);
  PopupController::Instance().ShowPopupAdsX2Gift(
      {.DataGift = bigGift(), .CbNoAds = [claim] { claim(false); }, .CbAdsComplete = [claim] { claim(true); }});
}

void QuestDailyController::claimBigGift(bool isAds) {
  ServiceHelper::Instance().Waited().ReceiveBigGiftQuestDaily(Bind(this, &QuestDailyController::onBigGiftAnswer),
                                                              isAds);
}

void QuestDailyController::onBigGiftAnswer(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Nothing was marked when the request went out, so after a refusal the button is still there to
  // try again.
  if (answer.GetInt("code") != 1) return;
  QuestDailyHelper::SetStatusBigGift(Done);
  showBigGiftStatus();
  GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("data").GetDictionary("gift"), "daily_quest", "", true);
  HomeNotices::CheckQuestNotify();
  OnReceiveComplete.Take()();
}

void QuestDailyController::startCountdown() {
  // The screen can be shown again while a timer runs; stopping it first keeps two from writing to
  // one label.
  stopCountdown();
  txtTimerRefresh->SetText("");
  if (QuestDailyHelper::IsQuestOfTutorial()) return;
  timerController = GameUtilities::CreateTimer(GetNode());
  timerController->InitTimer(
      static_cast<int>(QuestDailyHelper::TIMER),
      [label = txtTimerRefresh](int seconds) { label->SetText(GameUtilities::ConvertSecondToHHMMSS(seconds)); },
      Bind(this, &QuestDailyController::onDayEnd));
}

void QuestDailyController::stopCountdown() {
  // The member is emptied before the timer is destroyed, so a second stop does nothing.
  if (timerController) std::exchange(timerController, nullptr)->DestroyTimer();
}

void QuestDailyController::onDayEnd() {
  stopCountdown();
  ServiceHelper::Instance().Waited();
  // Say TIMER was 3600 at server time 1000. At 4600 an unchanged list gives 3600 > 3600, which is
  // false, and the screen is left alone. A fresh list read at 4600 with 86400 seconds gives 86400
  // > 0, and it is shown again.
  MainGameController::Instance().GetDataQuestDaily([] {
    // Without a new list, showing the screen again would only ask for it again.
    if (QuestDailyHelper::TIMER > GameStatic::SERVER_TIME - QuestDailyHelper::tempTimer) {
      MainGameController::Instance().ShowQuestDaily();
    }
  });
}

void QuestDailyController::registerBackKey() {
  const Action<> close = Bind(this, &QuestDailyController::onBackKey);
  // Each rebuild of a visible list comes through here, so the earlier entry is removed to keep one
  // action from piling up.
  removeActionBack(close);
  AddActionBack(close);
}

// While the tutorial holds the screen open, the action is put back so that the next press arrives
// here as well.
void QuestDailyController::onBackKey() { isHeldOpenByTutorial() ? registerBackKey() : ForceClose(); }

void QuestDailyController::ForceClose() {
  if (isHeldOpenByTutorial()) return;
  PlayButtonSound();
  // Set before CloseQuestDaily, which runs it. A row that closes the screen to lead elsewhere does
  // not pass here, so that path does not ask for the home screen.
  OnClose = Bind(&MainGameController::Instance(), &MainGameController::OnCloseQuestDaily);
  RemoveBasicModule();
  CloseQuestDaily();
}

void QuestDailyController::CloseQuestDaily() {
  stopCountdown();
  SetActive(false);
  // Kept last because the handler may destroy this screen, as OnCloseQuestDaily does once
  // everything is claimed.
  OnClose.Take()();
}

// Gives null when the current list has no row with this id, so callers must check.
Ref<QuestDailyItem> QuestDailyController::GetQuestItemById(int questId) const {
  for (const Ref<QuestDailyItem>& row : questDailyItems) {
    if (row->QuestId() == questId) return row;
  }
  return nullptr;
}

Ref<Node> QuestDailyController::GetTransformButtonBigReward() const { return btnGetReward->GetNode(); }

void QuestDailyController::SetAllowScroll(bool allow) { scrollRect->SetVertical(allow); }

}  // namespace vorn
