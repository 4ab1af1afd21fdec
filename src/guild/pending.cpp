// Calls into screens of this folder that are not written yet.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "guild/guild_hall_manager.h"

namespace vorn {

void MainGameController::ShowClubWar() { ShowNotAvailable(); }
void MainGameController::HideClubWar(bool) {}
void MainGameController::QuitClubWar() {}
void MainGameController::OnHandlePlayClubWar(const RealtimeArray&) { ShowNotAvailable(); }
void MainGameController::initClubWarGamePlay() {}

}  // namespace vorn
