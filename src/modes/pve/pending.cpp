// Calls into screens of this folder that are not written yet.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"

namespace vorn {

void MainGameController::ShowWorldBoss() { ShowNotAvailable(); }
void MainGameController::HideWorldBoss(bool) {}
void MainGameController::QuitWorldBoss() {}

}  // namespace vorn
