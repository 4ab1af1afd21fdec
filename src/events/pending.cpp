// Calls into screens of this folder that are not written yet.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"

namespace vorn {

void MainGameController::ShowEventSummonChess() { ShowNotAvailable(); }
void MainGameController::ShowEventTreasureHunting() { ShowNotAvailable(); }
void MainGameController::ShowEventSantaGift() { ShowNotAvailable(); }
void MainGameController::ShowEventSlotMachine() { ShowNotAvailable(); }
void MainGameController::ShowEventYolo() { ShowNotAvailable(); }

}  // namespace vorn
