/*
 * Lists gem packs for real money and follows a purchase from the tap to the reward popup. Init
 * keeps the record list and fills the rows; a tapped row passes its product through
 * HandleClickItem to the tab, which starts the purchase. The answer ends in OnPaymentComplete,
 * which needs both the kept list, for the gem amounts, and the rows, for the name and price it
 * reports.
 */
#include "shop/cash/cash_shop_gem_gold.h"

#include "app/main_game_controller.h"
#include "boot/native_helper.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "shop/cash/gem_packs.h"
#include "shop/store_purchase.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(CashShopGemGoldItem)
REGISTER_COMPONENT(ExchangeGoldItem)
REGISTER_COMPONENT(CashShopGemGold)

void CashShopGemGoldItem::OnCreate() { btnItem->OnClick += Bind(this, &CashShopGemGoldItem::OnClickItem); }

void CashShopGemGoldItem::Init(const JsonMap& dataItem) {
  idPackage = dataItem.GetString("package_id");
  quantity = dataItem.GetInt("gem");
  namePackage = dataItem.GetString("package_name");
  isPayment = dataItem.GetInt("first_package") == 1;
  // The row is hidden before it is handed to ShowGemPackPrice together with its cost and currency;
  // GetCost and GetCurrency later supply these to the purchase report.
  SetActive(false);
  transFirstPayment->SetActive(!isPayment);
  ShowGemPackPrice(*this, idPackage, cost, currency, txtCost);
  txtQuantity->SetText(std::to_string(quantity.Value()));
}

void CashShopGemGoldItem::UpdateAfterPayment() {
  isPayment = true;
  transFirstPayment->SetActive(false);
}

void CashShopGemGoldItem::OnClickItem() { TapGemPack(idPackage, namePackage, HandleClickItem); }

void CashShopGemGold::OnCreate() {
  for (const Ref<CashShopGemGoldItem>& row : ListItemShop) {
    row->HandleClickItem += Bind(this, &CashShopGemGold::onClickBuyItem);
  }
}

void CashShopGemGold::Init(const JsonList& DataInit) {
  for (const Ref<CashShopGemGoldItem>& row : ListItemShop) row->SetActive(false);
  exchangeGoldItem->SetActive(false);
  ListData = DataInit;
  FillGemPacks(ListItemShop, ListData);
}

void CashShopGemGold::OnShowShop() {
  VornSDKController::Instance().LogEventWithLevel("payment_gems_view");
  SetActive(true);
}

void CashShopGemGold::onClickBuyItem(const std::string& id) {
  BuyGemPack(id, Bind(this, &CashShopGemGold::onVornIAPComplete), Bind(this, &CashShopGemGold::OnPaymentFail));
}

void CashShopGemGold::OnPaymentFail(const std::string& text) { Log::Info("OnPaymentFail {}", text); }

void CashShopGemGold::onVornIAPComplete(const std::string& text) { OnPaymentComplete(text); }

void CashShopGemGold::OnPaymentComplete(const std::string& text) {
  // An empty key ends the handling here, before a row is marked, a reward is shown or the purchase
  // is reported.
  const std::string key = StorePurchase::CreditedKey(text);
  if (key.empty()) return;
  NativeHelper::Instance().LogEvent("package", key);
  MainGameController::Instance().GetInfoFirstPayment();
  const Ref<CashShopGemGoldItem> row = GetItemShopByIDPackage(key);
  if (row) row->UpdateAfterPayment();
  if (const JsonMap record = GetDataItemByID(key)) {
    ClampedInt bonus{};
    // With gem 100 and gem_first 50, a record whose first_package is 0 shows 150 gems, and one
    // whose flag is already 1 shows 100. The sum is made in ClampedLong, the wider type.
    if (record.GetInt("first_package") == 0) {
      record.Set("first_package", 1);
      bonus = record.GetInt("gem_first");
    }
    GiftManager::Instance().ShowGiftReceive({{"gem", ClampedLong(bonus) + record.GetInt("gem")}}, "payment_gem", "",
                                            true);
  }
  MainGameController::Instance().ResetAllEventAfterPayment();
  // Name, price and currency are held by the row, not taken from the key, so a product without a
  // row is not reported.
  if (row) {
    ReportGemPackBought(key, row->PackageName(), row->GetCost(), row->GetCurrency());
  }
}

JsonMap CashShopGemGold::GetDataItemByID(const std::string& id) const { return GemPackRecord(ListData, id); }

Ref<CashShopGemGoldItem> CashShopGemGold::GetItemShopByIDPackage(const std::string& id) const {
  return GemPackRow(ListItemShop, id);
}

}  // namespace vorn
