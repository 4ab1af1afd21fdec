// Calls into screens of this folder that are not written yet.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "guild/guild_hall_manager.h"

namespace vorn {

void MainGameController::OnHandlePlayLandWar(const RealtimeObject&, const RealtimeArray&) { ShowNotAvailable(); }
void MainGameController::initLandWarGamePlay() {}
void Dev2Module::CheckNotifyLandWar() {}
void Dev2Module::InitTimeLandWar(int) {}
void Dev3Module::ResetModule() {}
void Dev3Module::GetConfigLand() {}
void Dev3Module::ShowLandWar(Enums::TypeLoading) { ShowNotAvailable(); }
void Dev3Module::HideLandWar(bool) {}

}  // namespace vorn
