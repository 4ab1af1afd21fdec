// Calls into screens of this folder that are not written yet.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"

namespace vorn {

void MainGameController::ShowEventRecharge(int, Action<>) { ShowNotAvailable(); }
void MainGameController::ReShowEventRecharge() {}
void MainGameController::ResetAllEventAfterPayment() {}
void MainGameController::HideEventRecharge() {}
void MainGameController::ShowEventSummonChess() { ShowNotAvailable(); }
void MainGameController::ShowEventTreasureHunting() { ShowNotAvailable(); }
void MainGameController::ShowEventSantaGift() { ShowNotAvailable(); }
void MainGameController::ShowEventSlotMachine() { ShowNotAvailable(); }
void MainGameController::ShowEventYolo() { ShowNotAvailable(); }
void MainGameController::ShowEarthWheel() { ShowNotAvailable(); }
void Dev2Module::InitPrizeRush() {}
void Dev2Module::ShowPrizeRush() { ShowNotAvailable(); }
void Dev2Module::HideEventPrizeRush() {}
void Dev2Module::UpdateNotifyEventPrizeRush() {}

}  // namespace vorn
