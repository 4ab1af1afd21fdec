// Calls into screens of this folder that are not written yet.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"

namespace vorn {

void MainGameController::ShowHuntGuardian() { ShowNotAvailable(); }
void MainGameController::ShowAcientTreasure(Enums::TypeLoading) { ShowNotAvailable(); }
void MainGameController::ShowNewPetEvent(Enums::TypeLoading) { ShowNotAvailable(); }
void MainGameController::GetInfoNewPetEvent(Action<const std::string&>) {}
void MainGameController::ShowWorldBoss() { ShowNotAvailable(); }
void MainGameController::ShowHellGate() { ShowNotAvailable(); }
void MainGameController::HideWorldBoss(bool) {}
void MainGameController::HideHellGate(bool) {}
void MainGameController::QuitWorldBoss() {}
void MainGameController::QuitHellGate() {}
void MainGameController::OnHandlePlayWorldBoss(const RealtimeArray&) { ShowNotAvailable(); }
void MainGameController::OnHandlePlayHellGate(const RealtimeArray&, const RealtimeObject&) { ShowNotAvailable(); }
void MainGameController::OnHandlePlayAcientTreasure(const Shared<AcientTreasureBossModel>&) { ShowNotAvailable(); }
void MainGameController::OnHandlePlayHuntGuardian(const Shared<DataHuntGuardian>&) { ShowNotAvailable(); }
void MainGameController::OnHandlePlayNewPetEvent(const JsonMap&, const JsonMap&) { ShowNotAvailable(); }
void MainGameController::initWorldBossGamePlay() {}
void MainGameController::initHellGateGamePlay() {}
void MainGameController::initAcientTreasureGamePlay() {}
void MainGameController::initHuntGuardianGamePlay() {}
void MainGameController::initNewPetEventGamePlay() {}

}  // namespace vorn
