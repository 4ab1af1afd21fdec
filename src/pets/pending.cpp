// Calls into screens of this folder that are not written yet.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"

namespace vorn {

// Openers answer with ShowNotAvailable, while the hide calls are empty. A flow that closes several
// screens in a row, as leavePetScreens does, can therefore pass through them without effect.
void MainGameController::ShowPetHouse(int) { ShowNotAvailable(); }
void MainGameController::OnShowUpgradePet(int, bool) { ShowNotAvailable(); }
void MainGameController::onVisibleUpgradePet(int, bool) {}
void MainGameController::HideUpgradePet(const std::vector<int>&) {}
void MainGameController::ForceHideUpgradePet() {}
// The action is dropped and not called, so a caller must not wait for it to continue.
void MainGameController::ShowUpgradeAwakenPet(int, Action<>) { ShowNotAvailable(); }
// Answers no without looking at any pet, so code that depends on this condition takes its negative
// path.
bool MainGameController::CheckRequirePetOpenAwaken() const { return false; }
void MainGameController::HideUpgradeAwakenPet() {}
void MainGameController::ShowUpgradeGuardian(Action<>, int) { ShowNotAvailable(); }
void MainGameController::HideUpgradeGuardian() {}
void MainGameController::ShowForgeEquip() { ShowNotAvailable(); }
void MainGameController::ShowSummonPet() { ShowNotAvailable(); }
void MainGameController::HideSummon() {}
// Neither the close nor the load callback is run.
void MainGameController::ShowNewPet(int, Action<>, Action<>) { ShowNotAvailable(); }
void MainGameController::ShowExchangePet(Enums::TypeExChange) { ShowNotAvailable(); }
void MainGameController::HideExchangePet() {}
void MainGameController::ShowBoostPet(int) { ShowNotAvailable(); }
void MainGameController::ShowTooltipSkill(int, const std::string&, bool, int, int, Action<int, bool>, Vec2) {
  ShowNotAvailable();
}
void MainGameController::ShowTooltipEquip(int, const Shared<UserPet>&, Action<int>, Action<int>, const std::string&) {
  ShowNotAvailable();
}
void Dev4Module::InitPetLoreLayout(const std::string&) { ShowNotAvailable(); }

}  // namespace vorn
