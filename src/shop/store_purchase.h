#pragma once

// The one way in which a screen sells a store product. A screen keeps its own four handlers and leans on these:
//
//   void GrowthFund::onClickBuyItem(const std::string& key) {
//     StorePurchase::Buy(key, Bind(this, &GrowthFund::onVornIAPComplete), Bind(this, &GrowthFund::OnPaymentFail));
//   }
//   void GrowthFund::onVornIAPComplete(const std::string& result) {
//     const std::string key = StorePurchase::CreditedKey(result);   // the overlay is down already
//     if (key.empty()) return;
//     ...credit and show what the screen sells...
//     StorePurchase::AddVipPoints(vipPoint);
//     StorePurchase::RefreshAfterPayment();
//     StorePurchase::ReportBought({.type = "offer", .key = key, .name = name});
//   }
//
// The receipt reaches the server's "vorn/topup" before the success handler runs. A purchase that no screen waits for
// (one left pending by an earlier run, or by a refused top-up) is credited by the server at the next start and shown
// as a payment made outside the application.

#include <string>

#include "boot/vorn_sdk_controller.h"
#include "engine/base/action.h"
#include "engine/base/shared.h"

namespace vorn {

struct StorePurchase {
  using TextAction = Action<const std::string&>;
  using ProductData = VornSDKController::ProductData;

  /// What a purchase's analytics carry beside "user_level".
  struct Report {
    /// "iap_bought"'s "type": "gems", "card", "offer" and the like.
    std::string type;
    std::string key;
    std::string name;
    /// Sent before "iap_bought" when not empty ("payment_offer_bought").
    std::string boughtEvent = {};
    /// The price of the store's record of the key, unless given.
    std::optional<double> price = {};
    std::optional<std::string> currency = {};
    bool withCurrency = true;
  };

  /// The store's record of a product that it can sell now; none otherwise.
  static Shared<ProductData> Available(const std::string& key);
  /// Its price as the store writes it; empty when it cannot be sold now.
  static std::string PriceText(const std::string& key);

  /// Buys behind the waiting overlay. The overlay is down before either action runs. A failure is logged; `onFail`
  /// may be left empty.
  static void Buy(const std::string& key, TextAction onResult, TextAction onFail = {});
  /// Hands the result of the next purchase, whoever starts it, to these actions.
  static void TakeOver(TextAction onResult, TextAction onFail);
  /// The product that a success handler's result credits; empty when it credits nothing ("e" not 0, no "r").
  static std::string CreditedKey(const std::string& result);

  /// Adds the purchase's VIP points, with their bubble.
  static void AddVipPoints(int points);
  /// Asks again for what every payment changes: the first-payment offer and the recharge events.
  static void RefreshAfterPayment();
  /// The purchase's analytics, on production servers only.
  static void ReportBought(const Report& report);
};

}  // namespace vorn
