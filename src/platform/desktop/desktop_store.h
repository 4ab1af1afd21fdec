#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/store.h"

namespace vorn {

/// A test store: every purchase succeeds and no money is taken. Pending purchases outlive the application.
class DesktopStore final : public StoreService {
 public:
  void StartCore(const std::string& environment, std::function<void()> done) override;
  void Initialize(const std::vector<std::string>& productIds, Listener listener) override;
  void StartPurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const Purchase& purchase) override;

  std::vector<Purchase> Pending() const;

  /// US dollars by the last part of the product id ("p8").
  std::map<std::string, double> prices;
  double defaultPrice = 4.99;
  /// The reason with which the store does not start; empty when it works.
  std::string initializeFailure;
  /// The reason with which purchases fail ("UserCancelled"); empty when they succeed.
  std::string purchaseFailure;
  /// Tells the player that the purchase was a pretence.
  std::function<void()> onTestPurchase;

 private:
  Product describe(const std::string& productId) const;

  Listener listener_;
};

}  // namespace vorn
