// Calls into screens of this folder that are not written yet.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "boot/localised.h"
#include "ui/popup_controller.h"

namespace vorn {

void MainGameController::ShowRating() {}
void MainGameController::ShowTutorialLogin() { ShowNotAvailable(); }
void MainGameController::ShowSetting() { ShowNotAvailable(); }

}  // namespace vorn
