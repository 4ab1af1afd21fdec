// Calls into screens of this folder that are not written yet.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "modes/arena/arena_challenge_helper.h"

namespace vorn {

// The calls that would open a lobby or start a battle tell the player that it is not available, so
// a tap still gets a response.
void MainGameController::ShowArenaSkill() { ShowNotAvailable(); }
// Hiding, quitting and initialising do nothing, so the router can call them without testing
// whether the screen exists.
void MainGameController::HideArenaPVP(bool) {}
void MainGameController::HideArenaSkill(bool) {}
void MainGameController::QuitArenaPVP() {}
void MainGameController::QuitArenaSkill() {}
void MainGameController::OnHandlePlayArenaPVP(const RealtimeArray&) { ShowNotAvailable(); }
void MainGameController::OnHandlePlayArenaSkill(const RealtimeArray&) { ShowNotAvailable(); }
void MainGameController::initArenaPVPGamePlay() {}
void MainGameController::initArenaSkillGamePlay() {}
void OpenLiveArenaLobby() { ShowNotAvailable(); }

}  // namespace vorn
