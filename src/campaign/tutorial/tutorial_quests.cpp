// The tutorial's own quests. A fresh account goes past them; only a step that the server has stored leads here.

#include "app/main_game_controller.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "campaign/tutorial/tutorial_steps.h"
#include "pets/summon/summon_pet_manager.h"
#include "rewards/quest_daily_controller.h"
#include "rewards/quest_daily_item.h"

namespace vorn {
namespace {

constexpr int kSummonQuest = 2;

MainGameController& game() { return MainGameController::Instance(); }

void showQuestScreen() { game().ShowQuestDaily(); }

}  // namespace

// `onOpen` is hooked before the data is asked for, so it is in place when the reply opens the
// quest screen through showQuestScreen.
void TutorialController::openQuests(Step onOpen) {
  holdHome();
  HideHand3();
  hook(QuestDailyController::OnComplete, onOpen);
  game().GetDataQuestDailyTutorial(showQuestScreen, /*showWaiting=*/true);
}

void TutorialController::pointAtSummonQuest() {
  // Cleared whether or not the quest is found; only the hand depends on the item being there.
  game().ClearEventLoadSceneHomeComplete();
  if (const Ref<QuestDailyItem> quest = game().questDailyController->GetQuestItemById(kSummonQuest)) {
    pointAt(quest->TransformAction());
  }
}

void TutorialController::onShowStep27() {
  pointAtSummonQuest();
  hook(SummonPetManager::OnComplete, &TutorialController::onShowStep28);
}

// Once the pull is complete, the summon screen is left first and then initAndShowStep29 opens the
// quests with fresh data.
void TutorialController::onShowStep28() {
  SetStep(TutorialStep::kQuestPull);
  pointAtPull();
  // It would reopen the quests with the list from before the pull.
  SummonPetManager::OnClose.Clear();
  hook(SummonPetManager::OnActionSummonComplete, &TutorialController::leaveSummon);
  hook(SummonPetManager::OnActionSummonComplete, &TutorialController::initAndShowStep29);
}

void TutorialController::initAndShowStep29() {
  // Drops the handlers set in onShowStep28, so that a later pull does not open the quests again.
  SummonPetManager::OnActionSummonComplete.Clear();
  openQuests(&TutorialController::onShowStep29);
}

// A click on the quest leads to onPassStep26, which hooks onShowStep27 to the next opening of the
// quest screen, so the hand points at the quest again there.
void TutorialController::onShowStep29() {
  pointAtSummonQuest();
  hook(QuestDailyItem::OnActionClick_Tutorial, &TutorialController::onPassStep26);
}

void TutorialController::onPassStep26() { hook(QuestDailyController::OnComplete, &TutorialController::onShowStep27); }

void TutorialController::OnShowStep30() {
  // Runs when the reward has been received, not when the button is tapped. The mask may already be
  // gone by then, hence the check before it is destroyed.
  QuestDailyController::OnReceiveComplete += Bind(this, [this] {
    game().ShowHome();
    game().OnCloseQuestTutorial();
    if (goMaskHome) goMaskHome->Destroy();
    onPassStep3000();
  });
  pointAt(game().questDailyController->GetTransformButtonBigReward());
  game().ClearEventLoadSceneHomeComplete();
}

}  // namespace vorn
