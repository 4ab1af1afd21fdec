/*
 * Wraps the store SDK for screens that sell products: it starts a purchase behind a waiting
 * overlay, reads the product key out of the result, and does the follow-up work of VIP points,
 * event refresh and analytics. It keeps no state of its own; product records are looked up by key
 * whenever they are needed. A screen passes its handlers to Buy and calls the follow-up steps
 * itself once CreditedKey returns a key.
 */
#include "shop/store_purchase.h"

#include <memory>

#include "app/main_game_controller.h"
#include "core/player/user_info.h"
#include "core/player/vip_helper.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "engine/base/log.h"
#include "net/wait_hold.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

/// The player waits from the purchase's start until the store or the server has answered it, either way.
StorePurchase::TextAction endingTheWait(StorePurchase::TextAction next, std::shared_ptr<WaitHold> wait,
                                        bool isFailure) {
  // Both of a purchase's actions share one hold, so whichever is called ends the wait.
  return [next = std::move(next), wait = std::move(wait), isFailure](const std::string& text) {
    // Released explicitly because the other action may still own the hold; dropping this reference
    // alone would not end the wait.
    wait->Release();
    if (isFailure) Log::Info("store purchase failed: {}", text);
    // Also reached with the default, empty onFail, so Action has to accept a call when nothing is
    // bound.
    next(text);
  };
}

}  // namespace

// An unknown key and a product that cannot be bought now both give null, so callers need a single
// test.
Shared<StorePurchase::ProductData> StorePurchase::Available(const std::string& key) {
  Shared<ProductData> product = VornSDKController::Instance().GetProductDataByID(key);
  return product && product->AvailableToPurchase ? product : nullptr;
}

std::string StorePurchase::PriceText(const std::string& key) {
  const Shared<ProductData> product = Available(key);
  return product ? product->LocalizedPriceString : "";
}

void StorePurchase::Buy(const std::string& key, TextAction onResult, TextAction onFail) {
  // Shared rather than moved, since the success and the failure action each need it.
  const auto wait = std::make_shared<WaitHold>(WaitHold::Show());
  VornSDKController::Instance().BuyItem(key, endingTheWait(std::move(onResult), wait, false),
                                        endingTheWait(std::move(onFail), wait, true));
}

void StorePurchase::TakeOver(TextAction onResult, TextAction onFail) {
  VornSDKController::Instance().SetActionIAPCallback(std::move(onResult), std::move(onFail));
}

std::string StorePurchase::CreditedKey(const std::string& result) {
  const JsonMap answer = GameExtension::TryToDictionary(result);
  // Text that does not parse is treated like a refused purchase: no key, so the caller credits
  // nothing.
  if (!answer || answer.GetInt("e") != 0) return "";
  const JsonMap record = answer.GetDictionary("r");
  if (record.IsNullOrEmpty()) return "";
  // The field that holds the product key is named differently on iOS.
  return record.GetString(MainGameController::IS_IOS ? "PackageID" : "Package");
}

void StorePurchase::AddVipPoints(int points) {
  VipHelper::AddVipPoint(points);
  // Zero points still reach VipHelper but show no bubble.
  if (points > 0) PopupController::Instance().ShowVipPoint(points);
}

void StorePurchase::RefreshAfterPayment() {
  MainGameController& router = MainGameController::Instance();
  router.GetInfoFirstPayment();
  router.ResetAllEventAfterPayment();
}

void StorePurchase::ReportBought(const Report& report) {
  if (!GameUtilities::IsServerProduct()) return;
  const Shared<ProductData> product = Available(report.key);
  // A price given in the report wins, then the store's record, then 0. With none given and a
  // record of 4.99, 4.99 is sent.
  const double price = report.price.value_or(product ? product->LocalizedPrice : 0);
  const std::string currency = report.currency.value_or(product ? product->IsoCurrencyCode : "");
  std::vector<ParamEvent> parameters{{"package_id", report.key},
                                     {"package_name", report.name},
                                     {"user_level", int64_t{UserInfo::Level}},
                                     {"price", price},
                                     {"value", price}};
  if (report.withCurrency) parameters.push_back({"currency", currency});
  VornSDKController& sdk = VornSDKController::Instance();
  // Sent before "type" is inserted below, so this event goes out without it while "iap_bought"
  // carries it first.
  if (!report.boughtEvent.empty()) sdk.LogEvent(report.boughtEvent, parameters);
  parameters.insert(parameters.begin(), {"type", report.type});
  sdk.LogEvent("iap_bought", parameters);
}

}  // namespace vorn
