// Calls into screens of this folder that are not written yet.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"

namespace vorn {

void MainGameController::ShowHellGate() { ShowNotAvailable(); }
void MainGameController::HideHellGate(bool) {}
void MainGameController::QuitHellGate() {}
void MainGameController::OnHandlePlayHellGate(const RealtimeArray&, const RealtimeObject&) { ShowNotAvailable(); }
void MainGameController::initHellGateGamePlay() {}

}  // namespace vorn
