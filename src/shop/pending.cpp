// Calls into screens of this folder that are not written yet.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "shop/cash/cash_shop_manager.h"
#include "shop/shop_notices.h"

namespace vorn {

void CashShopManager::showGiftDiscount(int) {
  ShowNotAvailable();
  ShowTab(TAB_GEM_GOLD);
}
void CashShopManager::hideGiftDiscountPanels() {}
void CashShopManager::refillGiftDiscountPanels() {}

}  // namespace vorn
