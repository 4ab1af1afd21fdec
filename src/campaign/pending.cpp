// Calls into screens of this folder that are not written yet.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"

namespace vorn {

void MainGameController::ShowCampaign() { ShowNotAvailable(); }
void MainGameController::HideCampaign() {}
void MainGameController::ShowHelpGamePlay(Action<>) { ShowNotAvailable(); }
void MainGameController::ReplayHelpGamePlay() {}
void MainGameController::HideHelpGamePlay() {}
void MainGameController::OnHandlePlayCampaign(const Shared<CampaignModel>&) { ShowNotAvailable(); }
void MainGameController::initBossGamePlay() {}

}  // namespace vorn
