// The tower: the hand leads from its building into the lobby, whose start button the tower's own part points at, and
// from there to the line-up's OK.

#include "app/main_game_controller.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "campaign/tutorial/tutorial_steps.h"
#include "home/home_controller.h"
#include "modes/pve/tower/tower_controller.h"

namespace vorn {

using namespace TutorialStep;

void TutorialController::onShowStep4700() {
  hook(TowerController::OnComplete, &TutorialController::onPassStep4700);
  // The building keeps its canvas until the town is built again.
  liftBuilding(MainGameController::Instance().homeController->TransformTower(), kLiftedOrder);
  showDialog(goStep13, MainGameController::Instance().homeController->TransformTower());
}

void TutorialController::onPassStep4700() {
  VornSDKController::Instance().LogEvent("tut_tower_trial_menu");
  HideAllStep();
  OnShowStep4800();
}

void TutorialController::onShowStep4900() {
  SetStep(kTowerBattle);
  pointAtOkay(&TutorialController::onPassStep4900);
}

// The battle follows, and its end decides whether the climb goes on.
void TutorialController::onPassStep4900() { HideHand3(); }

}  // namespace vorn
