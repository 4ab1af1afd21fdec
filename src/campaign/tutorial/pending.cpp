// Calls into screens of this folder that are not written yet.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "campaign/tutorial/tutorial_controller.h"

namespace vorn {

void MainGameController::initTutorial() {}
void MainGameController::FinishTutorial() {}
void MainGameController::OnHandlePlayTutorial(const Shared<CampaignModel>&) { ShowNotAvailable(); }
void MainGameController::initTutorialGamePlay() {}

void TutorialController::ShowStepTutorial() {}
void TutorialController::HideAllStep() {}
void TutorialController::HideHand3() {}
void TutorialController::OnPassStep22() {}
void TutorialController::OnShowStep30() {}
void TutorialController::OnShowStepAfter5000() {}
void TutorialController::ShowHand3() {}
void TutorialController::Step15Lose() {}
void TutorialController::Step17Lose() {}
void TutorialController::Step4600Lose() {}
bool TutorialController::IsShowHand() const { return false; }
bool TutorialController::CheckCanStep1800() const { return false; }

}  // namespace vorn
