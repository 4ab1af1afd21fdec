// The tower: the hand leads from its building into the lobby, whose start button the tower's own part points at.

#include "app/main_game_controller.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "home/home_controller.h"
#include "modes/pve/tower/tower_controller.h"

namespace vorn {

void TutorialController::onShowStep4700() {
  hook(TowerController::OnComplete, &TutorialController::onPassStep4700);
  // The building keeps its canvas until the town is built again.
  liftBuilding(MainGameController::Instance().homeController->TransformTower(), kLiftedOrder);
  goStep13->SetActive(true);
}

void TutorialController::onPassStep4700() {
  VornSDKController::Instance().LogEvent("tut_tower_trial_menu");
  HideAllStep();
  OnShowStep4800();
}

}  // namespace vorn
