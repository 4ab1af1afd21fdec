// The tower's part of the tutorial: the hand on the lobby's start button, and the battle that follows.

#include "app/main_game_controller.h"
#include "campaign/line_up/popup_line_up.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "modes/pve/tower/tower_controller.h"

namespace vorn {
namespace {

constexpr int kTowerLobby = 4800;

}  // namespace

void TutorialController::OnShowStep4800() {
  SetStep(kTowerLobby);
  MainGameController& game = MainGameController::Instance();
  if (!game.tutorialController) return;
  game.tutorialController->hook(PopupLineUp::OnShowComplete, &TutorialController::onShowStep4900);
  if (game.towerController) {
    game.tutorialController->pointAt(game.towerController->TransformButtonStart(), "tut_tower_start");
  }
}

}  // namespace vorn
