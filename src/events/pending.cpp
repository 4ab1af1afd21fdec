// Calls into screens of this folder that are not written yet.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "boot/loading_controller.h"
#include "events/recharge/recharge_notices.h"

namespace vorn {

void ShowMissingRechargeTab(int) {
  LoadingController::Instance().HideWaiting();
  ShowNotAvailable();
}
void MainGameController::ShowEventSummonChess() { ShowNotAvailable(); }
void MainGameController::ShowEventTreasureHunting() { ShowNotAvailable(); }
void MainGameController::ShowEventSantaGift() { ShowNotAvailable(); }
void MainGameController::ShowEventSlotMachine() { ShowNotAvailable(); }
void MainGameController::ShowEventYolo() { ShowNotAvailable(); }

}  // namespace vorn
