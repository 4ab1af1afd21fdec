#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/base/action.h"
#include "net/wait_hold.h"
#include "platform/store.h"

namespace vorn {

/// Sells the store's products. A purchase is finished with the store only once the game server has credited its
/// receipt; until then the store keeps it pending, so that nothing paid for is lost.
class IAPController : public Singleton<IAPController> {
 public:
  using TextAction = Action<const std::string&>;
  static constexpr int MAX_PACKAGE = 90;

  /// The store's id for a short one such as "p8".
  static std::string ProductId(const std::string& shortId);

  /// The player waits behind the overlay from here until the purchase has ended, however it ends: refused by the store,
  /// given up by the player, or credited or refused by the game server.
  void BuyItem(const std::string& shortId, TextAction success, TextAction failure);
  /// For a screen that takes the result of a purchase that it did not start.
  void SetActionCallback(TextAction success, TextAction failure);

  /// False while the store is still starting.
  bool HasAnswered() const { return state != State::Starting; }
  /// Frees the slot of a receipt whose answer the reload drops, and starts a store again that gave no products.
  void ResetForReload();

 protected:
  void OnFirstFrame() override;

 private:
  enum class State { Starting, Initialized, Failed };

  void start();
  void initializePurchasing();
  void OnInitialized(const std::vector<StoreService::Product>& products);
  void OnInitializeFailed(const std::string& reason);
  void OnPurchaseFailed(const std::string& productId, const std::string& reason);
  Routine confirm(StoreService::Purchase purchase, bool playerWaits);
  void onTopUpAnswer(const StoreService::Purchase& purchase, bool playerWaits, const std::string& answer);

  State state = State::Starting;
  TextAction purchaseSuccess, purchaseFail;
  /// The actions were handed over by a screen that waits for a purchase that it did not start.
  bool isTakenOver = false;
  /// The product behind the waiting overlay.
  std::string productBeingBought;
  /// The overlay over that purchase, until its receipt goes to the server, which holds it from then.
  WaitHold purchaseWait;
  /// The product whose receipt is with the server.
  std::optional<std::string> currentProduct;
};

}  // namespace vorn
