// Calls into screens of this folder that are not written yet.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "rewards/first_payment_manager.h"

namespace vorn {

void MainGameController::ShowFirstPayment(const JsonMap&) { ShowNotAvailable(); }
void MainGameController::ShowFirstPaymentGlobal(const std::string&) { ShowNotAvailable(); }
void MainGameController::GetInfoEventSuperHeroes(Action<const std::string&>) {}
bool MainGameController::checkPopupSuperHeroes() { return false; }
void MainGameController::ShowNewbieSuperWheel() { ShowNotAvailable(); }
void MainGameController::ShowSuperHeroes() { ShowNotAvailable(); }
void MainGameController::ShowSecretShopping() { ShowNotAvailable(); }
void MainGameController::ShowPromotionNewServer() { ShowNotAvailable(); }
void MainGameController::HideFirstPayment() {}
void MainGameController::HideFirstPaymentGlobal() {}
void Dev2Module::ShowEventTournament() { ShowNotAvailable(); }
void Dev2Module::HideEventTournament() {}
void Dev2Module::ShowLethalHeroes(bool isShow) {
  if (isShow) ShowNotAvailable();
}
Routine Dev2Module::corotineLethalHeroes() { co_return; }
void Dev2Module::GetInfoEventLethalHeroes(Action<const std::string&>) {}
void Dev4Module::InitMysteryLand(const std::vector<DataGate>&) { ShowNotAvailable(); }

void FirstPaymentManager::UpdateDataInit(const JsonMap&) {}
void FirstPaymentManager::CallCloseFirstPayment() {}

}  // namespace vorn
