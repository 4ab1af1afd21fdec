/*
 * Finds, prices, sells and reports gem packs for rows that keep their own state. A row is matched
 * to a server record and then to a store product by the same id, and a tap only raises that id to
 * whoever handles the purchase.
 */
#include "shop/cash/gem_packs.h"

#include "app/sound_controller.h"
#include "boot/vorn_sdk_controller.h"
#include "core/player/tutorial_state.h"
#include "engine/base/log.h"
#include "engine/ui/text.h"
#include "shop/store_purchase.h"

namespace vorn {
namespace {

constexpr int kGuidedToGold = 5501;

}  // namespace

JsonMap GemPackRecord(const JsonList& list, const std::string& id) {
  // A linear search that stops at the first match; FillGemPacks relies on the empty result to skip
  // a row.
  for (const JsonMap& record : list.Maps()) {
    if (record.GetString("package_id") == id) return record;
  }
  return {};
}

void ShowGemPackPrice(Component& row, const std::string& idPackage, double& cost, std::string& currency,
                      const Ref<Text>& txtCost) {
  const auto product = StorePurchase::Available(idPackage);
  // Without a product the cost and currency are left untouched too, not set to zero.
  if (!product) return;
  row.SetActive(true);
  cost = product->LocalizedPrice;
  currency = product->IsoCurrencyCode;
  txtCost->SetText(product->LocalizedPriceString);
}

void TapGemPack(const std::string& idPackage, const std::string& namePackage,
                Action<const std::string&>& handleClickItem) {
  // Tested first, so a blocked tap is neither logged nor raised.
  if (TutorialState::CheckBlockByTutorial(kGuidedToGold)) return;
  VornSDKController::Instance().LogEventWithLevel("payment_gems_click",
                                                  {{"package_id", idPackage}, {"package_name", namePackage}});
  handleClickItem(idPackage);
  SoundController::Instance().PlaySoundEffect("Button_Common");
}

void BuyGemPack(const std::string& id, Action<const std::string&> onComplete, Action<const std::string&> onFail) {
  Log::Info("OnClickBuyItem ==> call sdk {}", id);
  // The callbacks are moved on, so the store call holds them from here.
  StorePurchase::Buy(id, std::move(onComplete), std::move(onFail));
}

void ReportGemPackBought(const std::string& key, const std::string& name, double price, const std::string& currency) {
  StorePurchase::ReportBought({.type = "gems",
                               .key = key,
                               .name = name,
                               .boughtEvent = "payment_offer_bought",
                               .price = price,
                               .currency = currency});
}

}  // namespace vorn
