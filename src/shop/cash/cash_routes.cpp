// The router's operations for the cash shop.

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/screen_opener.h"
#include "app/shop_notices.h"
#include "boot/iap_controller.h"
#include "shop/cash/cash_shop_manager.h"

namespace vorn {
namespace {

/// The store products that the shop sells on a tab of its own, by their last part.
int tabOfPromotedProduct(const std::string& productId) {
  // Compares with the full product ids of p1 to p9. For example, p3 leads to the gem and gold tab,
  // p8 and p9 lead to the card tab, and an unknown id gives 0.
  for (int number = 1; number <= 9; ++number) {
    if (productId != IAPController::ProductId("p" + std::to_string(number))) continue;
    return number >= 8 ? CashShopManager::TAB_CARD_VIP : CashShopManager::TAB_GEM_GOLD;
  }
  return 0;
}

void forgetCashShopData() {
  // A reload can come when no shop exists, and then there is nothing to clear.
  if (MainGameController::Instance().CashShop) MainGameController::Instance().CashShop->ClearData();
}
ON_RELOAD(forgetCashShopData)

}  // namespace

void MainGameController::ShowCashShop(int indexTab, Action<> callBackClose, Action<> cbLoadComplete, bool isPromote) {
  // The callbacks are added to the static actions, not assigned, so those already waiting there
  // are kept. They go in before the screen opens.
  CashShopManager::OnClose += std::move(callBackClose);
  CashShopManager::CallBackLoadComplete += std::move(cbLoadComplete);
  CashShopManager::CallBackLoadComplete += Bind(this, &MainGameController::HideHandFocusHome);
  ScreenRegistry::Register(CashShop, {.close = RouterStep(&MainGameController::HideCashShop)});
  OpenScreen(CashShop, {{"cash_shop", "cash_shop_global"}, "CashShopLayout"},
             [indexTab, isPromote](CashShopManager& shop, bool) { shop.ShowCashShop(indexTab, isPromote); });
}

void MainGameController::HideCashShop() {
  if (CashShop) CashShop->CallCloseCashShop();
}

bool MainGameController::openModuleIAP(const std::string& packageId, Action<> openComplete) {
  const int tab = tabOfPromotedProduct(packageId);
  // False means that no tab sells the product: nothing is opened and `openComplete` is not run.
  if (tab == 0) return false;
  // Closing a shop that was opened this way leads to home.
  ShowCashShop(tab, Bind(this, &MainGameController::ShowHome), std::move(openComplete), true);
  return true;
}

void ShopNotices::UpdateDataAfterPaymentWeb() {
  if (MainGameController::Instance().CashShop) MainGameController::Instance().CashShop->UpdateDataAfterPaymentWeb();
}

SCREEN_ROUTE(CashShop, CashShopManager, [] {
  MainGameController::Instance().ShowCashShop(0, RouterStep(&MainGameController::ShowHome), {}, false);
})

}  // namespace vorn
