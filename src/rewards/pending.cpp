// Calls into screens of this folder that are not written yet.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"

namespace vorn {

void MainGameController::ShowPromotionNewServer() { ShowNotAvailable(); }
void Dev4Module::InitMysteryLand(const std::vector<DataGate>&) { ShowNotAvailable(); }

}  // namespace vorn
