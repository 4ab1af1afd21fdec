/*
 * Runs one row of the quest list: it shows progress and reward, and its button leads to the quest
 * or claims it, depending on the status. A claim is marked as done locally before the request is
 * sent, and claimAnswer either pays the gift and rebuilds the list or takes the mark back. During
 * the tutorial a claim also moves the step on or leaves the next step in
 * QuestDailyController::OnComplete, to run when the rebuilt list is shown. Rows can be destroyed
 * while an answer or a popup is pending, so callbacks check their reference first.
 */
#include "rewards/quest_daily_item.h"

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "boot/loading_controller.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "core/game_utilities.h"
#include "core/timer_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "rewards/goal_destinations.h"
#include "rewards/popup_ads_x2_gift.h"
#include "rewards/quest_daily_controller.h"
#include "rewards/quest_daily_helper.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(QuestDailyItem)

using enum Enums::StatusReceive;

namespace {

Ref<TutorialController> tutorial() { return MainGameController::Instance().tutorialController.Get(); }

/// Has the tutorial go on when the list is next laid out.
void resumeTutorialWith(void (TutorialController::*step)()) {
  // This assigns, so it replaces whatever was waiting; without a tutorial controller that is left
  // as it was.
  if (tutorial()) QuestDailyController::OnComplete = Bind(tutorial(), step);
}

}  // namespace

void QuestDailyItem::OnCreate() { btnAction->OnClick += Bind(this, &QuestDailyItem::onClickAction); }

Ref<Node> QuestDailyItem::TransformAction() const { return btnAction->GetNode(); }

// Copies what the row needs from the goal, so later changes in the table show up only after a
// rebuild.
void QuestDailyItem::InitData(const Goal& quest) {
  status = quest.Status;
  keyQuest = quest.Key;
  questId = quest.Id;
  giftObj = quest.Gift;

  // Progress beyond the goal is cut off: 12 of 10 shows as 10/10 with a full bar, while 3 of 10
  // fills 0.3. A goal of 0 counts as full, which also avoids dividing by zero.
  const ClampedInt reached = std::min(quest.Current, quest.Max);
  txtProgress->SetText(fmt::format("{}/{}", reached, quest.Max));
  barProgress->SetFillAmount(quest.Max > 0 ? static_cast<float>(reached) / static_cast<float>(quest.Max) : 1);
  GiftManager::Instance().ShowItemGift(giftObj, containerGift);
  txtQuestName->SetKey(keyQuest);
  showStatus();
}

void QuestDailyItem::showStatus() {
  goReceived->SetActive(status == Done);
  btnAction->SetActive(status != Done);
  txtAction->SetKey(status == Claim ? "receive" : "go");
  btnAction->GetNode()->Get<Image>()->SetSprite(status == Claim ? sprClaim : sprGo);
  transformEffect->SetActive(status == Claim);
}

// A Done row ignores taps. A claim sets that status without redrawing the button, so a second tap
// before the answer does not send another request.
void QuestDailyItem::onClickAction() {
  if (status == None) return goToQuest();
  if (status == Claim) claim();
}

void QuestDailyItem::goToQuest() {
  PlayButtonSound();
  if (QuestDailyController::IsGuided()) {
    // The guided tutorial has picked one quest, and the buttons of other unfinished rows do
    // nothing.
    if (questId != TutorialState::QUEST_ID_AFTER_5000) return;
    if (tutorial()) tutorial()->HideHand3();
  }
  VornSDKController& analytics = VornSDKController::Instance();
  if (TutorialState::STEP_TUTORIAL > 0) analytics.LogEvent("tut_daily_quest_go", {{"content", keyQuest}});
  analytics.LogEventWithLevel("daily_quest_go", {{"content", keyQuest}});
  // The row's close action goes along, so the quest screen can be hidden on the way to the
  // destination.
  GoToQuest(keyQuest, OnActionHandle);
}

void QuestDailyItem::claim() {
  SoundController::Instance().PlaySoundEffect("Button_Reward_1");
  const int step = TutorialState::STEP_TUTORIAL;
  if (step > 0) VornSDKController::Instance().LogEvent("tut_daily_quest_claim");
  // Guided claims and those at steps 2600 and 2900 skip the offer of a video, which would cover
  // the screen in the middle of the tutorial.
  if (QuestDailyController::IsGuided()) {
    claimDaily(false);
    resumeTutorialWith(&TutorialController::OnShowStepAfter5000);
  } else if (step == 2600) {
    claimInTutorial(2700);
  } else if (step == 2900) {
    claimInTutorial(3000);
    resumeTutorialWith(&TutorialController::OnShowStep30);
  } else {
    // The popup can outlast this row if the list is rebuilt meanwhile, so its callbacks hold a
    // reference and do nothing once the row is gone.
    const Ref<QuestDailyItem> row(this);
    const auto claimWith = [row](bool isAds) -> Action<> {
      return [row, isAds] {
        if (row) row->claimDaily(isAds);
      };
    };
    PopupController::Instance().ShowPopupAdsX2Gift(
        {.DataGift = giftObj, .CbNoAds = claimWith(false), .CbAdsComplete = claimWith(true)});
  }
}

void QuestDailyItem::claimDaily(bool isAds) {
  // Marked before sending, so the home notices follow at once; claimAnswer reopens the quest on
  // refusal.
  QuestDailyHelper::CompleteQuest(keyQuest);
  status = Done;
  ServiceHelper::Instance().Waited().CompleteQuestDaily(claimAnswer(false), questId, isAds);
}

void QuestDailyItem::claimInTutorial(int nextStep) {
  // Runs before the quest and the step change, so the handler still sees the old step.
  OnActionClick_Tutorial.Take()();
  QuestDailyHelper::CompleteQuestTutorial(keyQuest);
  status = Done;
  // The step moves on before the answer. From 2600 to 2700, a refusal sets 2600 again, and
  // acceptance sends 2700 to the server to be saved.
  const int stepBefore = std::exchange(TutorialState::STEP_TUTORIAL, nextStep);
  const auto saveStep = [nextStep, stepBefore](bool accepted) {
    if (!accepted) return TutorialState::SetStep(stepBefore);
    ServiceHelper::Instance().UpdateStepTutorial({}, nextStep);
  };
  ServiceHelper::Instance().Waited().CompleteQuestDailyTutorial(claimAnswer(true, saveStep), questId);
}

// Another claim may rebuild the list before this answer comes, so it must not need the row.
Action<const std::string&> QuestDailyItem::claimAnswer(bool ofTutorial, Action<bool> settled) {
  // Key and reload action are copied out of the row, so the answer can be handled in full without
  // it.
  return [row = Ref<QuestDailyItem>(this), key = keyQuest, reload = OnReloadQuest, ofTutorial,
          settled](const std::string& result) {
    const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
    const bool accepted = answer.GetInt("code") == 1;
    if (accepted) {
      VornSDKController::Instance().LogEventWithLevel("daily_quest_complete", {{"content", key}});
      SoundController::Instance().PlaySoundEffect("Sound_Reward1");
      const JsonMap gift = answer.GetDictionary("data").GetDictionary("gift");
      GiftManager::Instance().ShowGiftReceive(gift, "daily_quest", "", true);
    } else {
      // Has to come before the reload below, which draws the rows from this table.
      QuestDailyHelper::ReopenQuest(key, ofTutorial);
      if (row) row->status = Claim;
    }
    // After a refusal a surviving row still shows its claim button, so resetting its status is
    // enough. If the row is gone, the list was rebuilt with this quest as done and must be drawn
    // again.
    if (accepted || !row) reload();
    settled(accepted);
  };
}

}  // namespace vorn
