// Calls into screens of this folder that are not written yet.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "events/recharge/recharge_notices.h"

namespace vorn {

void MainGameController::ShowEventRecharge(int, Action<>) { ShowNotAvailable(); }
void MainGameController::ReShowEventRecharge() {}
void DropRechargeWindowData() {}
void MainGameController::HideEventRecharge() {}

}  // namespace vorn
