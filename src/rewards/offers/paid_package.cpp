/*
 * Puts a package's product key, report type and name behind one purchase call, leaving the store
 * work to StorePurchase.
 */
#include "rewards/offers/paid_package.h"

#include "boot/localised.h"
#include "shop/store_purchase.h"

namespace vorn {

bool PaidPackage::IsSold() const { return static_cast<bool>(StorePurchase::Available(key)); }

std::string PaidPackage::PriceText() const { return StorePurchase::PriceText(key); }

void PaidPackage::Buy(int vipPoints, Action<> onBought, Action<const std::string&> onFail) const {
  // The callback keeps its own copy, as the answer can come after this object has changed or gone.
  const PaidPackage package = *this;
  StorePurchase::Buy(
      key,
      [package, vipPoints, onBought, onFail](const std::string& result) {
        // A finished purchase counts only if it credited this very key.
        if (StorePurchase::CreditedKey(result) != package.key) return onFail(result);
        StorePurchase::RefreshAfterPayment();
        StorePurchase::ReportBought({.type = package.type, .key = package.key, .name = Localised(package.nameKey)});
        onBought();
        StorePurchase::AddVipPoints(vipPoints);
      },
      onFail);
}

}  // namespace vorn
