#pragma once

#include <string>

#include "engine/base/action.h"

namespace vorn {

/// A store package that a rewards screen sells: its product and price, its purchase, and what every bought package
/// does after it (the first-payment and event refresh, "iap_bought", and its VIP points), in that order.
struct PaidPackage {
  /// The short product id, "p32".
  std::string key;
  /// "iap_bought"'s "type".
  std::string type;
  /// The text of the package's name, for "iap_bought".
  std::string nameKey;

  /// Whether the store can sell it now.
  bool IsSold() const;
  /// Its price as the store writes it; empty when it cannot be sold.
  std::string PriceText() const;
  /// Buys behind the overlay. On a purchase that the server credited, `onBought` runs (to claim or to fetch afresh)
  /// and then the `vipPoints` are added with their bubble. `onFail` gets the failure's text, or the result of a
  /// purchase that credited nothing.
  void Buy(int vipPoints, Action<> onBought, Action<const std::string&> onFail = {}) const;
};

}  // namespace vorn
