#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vorn {

/// Sells consumable products. A purchase stays pending until it is confirmed, and every pending purchase is
/// delivered again after the next initialisation. All callbacks come on the main thread.
class StoreService {
 public:
  struct Product {
    std::string id;
    bool available = false;
    std::string priceText;
    std::string title;
    std::string description;
    std::string currency;
    double price = 0;
  };

  struct Purchase {
    std::string productId;
    std::string transactionId;
    std::string receipt;
  };

  struct Listener {
    std::function<void(const std::vector<Product>&)> initialized;
    std::function<void(const std::string& reason)> initializeFailed;
    std::function<void(const Purchase&)> purchased;
    std::function<void(const std::string& productId, const std::string& reason)> purchaseFailed;
  };

  virtual ~StoreService() = default;
  /// Starts the game-services core that the store stands on. Completes whether or not that worked.
  virtual void StartCore(const std::string& environment, std::function<void()> done) = 0;
  virtual void Initialize(const std::vector<std::string>& productIds, Listener listener) = 0;
  virtual void StartPurchase(const std::string& productId) = 0;
  virtual void ConfirmPendingPurchase(const Purchase& purchase) = 0;
};

}  // namespace vorn
