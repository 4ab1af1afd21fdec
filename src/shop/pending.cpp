// Calls into screens of this folder that are not written yet.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "shop/cash/cash_shop_manager.h"
#include "shop/comeback_offer_controller.h"
#include "shop/sequential_offer_controller.h"
#include "shop/shop_notices.h"
#include "shop/special_offer_controller.h"

namespace vorn {

void MainGameController::ShowSpecialOffer(bool isShow) {
  if (isShow) ShowNotAvailable();
}
void MainGameController::ShowSequentialOffer(bool isShow) {
  if (isShow) ShowNotAvailable();
}
void MainGameController::ShowComebackOffer(bool isShow) {
  if (isShow) ShowNotAvailable();
}
void MainGameController::OpenCustomizableBundle(const std::string&) { ShowNotAvailable(); }
void MainGameController::ShowSpecialOfferNewbie() { ShowNotAvailable(); }
void MainGameController::ShowCustomizableBundle() { ShowNotAvailable(); }
void MainGameController::ShowRechargeContinuously() { ShowNotAvailable(); }
void MainGameController::HideSpecialOffer() {}
void MainGameController::HideSpecialOfferNewbie() {}
void MainGameController::HideSequentialOffer() {}
void MainGameController::HideRechargeContinuously() {}
void Dev2Module::LoadAssetDataCustomizableBundle() {}
void Dev2Module::OpenCustomizableBundle() {}

void CashShopManager::showRechargePackage() {
  ShowNotAvailable();
  ShowTab(TAB_GEM_GOLD);
}
void ComebackOfferController::OnShow() {}
void SpecialOfferController::OnShow() {}
void SequentialOfferController::OnShow() {}

}  // namespace vorn
