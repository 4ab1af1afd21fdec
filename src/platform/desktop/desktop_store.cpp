/*
 * Plays a shop without money: it describes products, keeps pending purchases as text in one
 * setting and reports through the listener. Initialize must come before StartPurchase, because it
 * supplies the listener that purchases are reported to. A purchase is saved before the listener
 * hears of it, stays in the setting until ConfirmPendingPurchase removes it, and is delivered
 * again by the next Initialize that succeeds.
 */
#include "platform/desktop/desktop_store.h"

#include <fmt/format.h>

#include <random>
#include <sstream>

#include "engine/scene/main_thread.h"
#include "engine/storage/settings_store.h"

namespace vorn {
namespace {

/// One line per purchase: the transaction id, a space and the product id.
constexpr const char* kPendingSetting = "desktop_store_pending";

// The receipt follows from the two ids alone, so it is rebuilt and never saved. The doubled braces
// print as single ones and {:?} adds the quotes: ids t1 and p8 give
// {"Store":"test","TransactionID":"t1","ProductID":"p8"}.
StoreService::Purchase makePurchase(const std::string& transactionId, const std::string& productId) {
  return {productId, transactionId,
          fmt::format(R"({{"Store":"test","TransactionID":{:?},"ProductID":{:?}}})", transactionId, productId)};
}

// Replaces the whole setting, so the list must hold every purchase that is to stay pending.
// Neither id may contain whitespace, because Pending splits the text on it.
void savePending(const std::vector<StoreService::Purchase>& purchases) {
  std::string lines;
  for (const auto& purchase : purchases) lines += purchase.transactionId + " " + purchase.productId + "\n";
  SettingsStore::SetString(kPendingSetting, lines);
}

}  // namespace

// There is no core to start, so the environment is ignored and completion is simply posted.
void DesktopStore::StartCore(const std::string&, std::function<void()> done) { MainThread::Post(std::move(done)); }

void DesktopStore::Initialize(const std::vector<std::string>& productIds, Listener listener) {
  listener_ = std::move(listener);
  // The ids are copied because the caller's list may be gone when the task runs. The store itself
  // is captured by pointer and must outlive the task.
  MainThread::Post([this, productIds] {
    if (!initializeFailure.empty()) return listener_.initializeFailed(initializeFailure);
    std::vector<Product> products;
    for (const std::string& id : productIds) products.push_back(describe(id));
    listener_.initialized(products);
    // Comes after the products have been announced. The loop runs over a copy, so the listener may
    // confirm a purchase from inside its callback.
    for (const Purchase& purchase : Pending()) listener_.purchased(purchase);
  });
}

void DesktopStore::StartPurchase(const std::string& productId) {
  MainThread::Post([this, productId] {
    // Read when the task runs, not when the purchase was asked for. A failure leaves the pending
    // list untouched.
    if (!purchaseFailure.empty()) return listener_.purchaseFailed(productId, purchaseFailure);
    std::random_device random;
    std::vector<Purchase> pending = Pending();
    // Each draw fills eight hexadecimal digits, zeros included: 42 and 255 would give
    // test-0000002a000000ff.
    pending.push_back(makePurchase(fmt::format("test-{:08x}{:08x}", random(), random()), productId));
    savePending(pending);
    if (onTestPurchase) onTestPurchase();
    listener_.purchased(pending.back());
  });
}

void DesktopStore::ConfirmPendingPurchase(const Purchase& purchase) {
  std::vector<Purchase> pending = Pending();
  // Only the transaction id is compared, so two purchases of one product are confirmed separately.
  // An unknown id removes nothing.
  std::erase_if(pending, [&](const Purchase& other) { return other.transactionId == purchase.transactionId; });
  savePending(pending);
}

std::vector<StoreService::Purchase> DesktopStore::Pending() const {
  std::vector<Purchase> pending;
  std::istringstream lines(SettingsStore::GetString(kPendingSetting));
  // Reads the ids in pairs and stops at the first incomplete one, so an empty text gives an empty
  // list.
  for (std::string transactionId, productId; lines >> transactionId >> productId;) {
    pending.push_back(makePurchase(transactionId, productId));
  }
  return pending;
}

StoreService::Product DesktopStore::describe(const std::string& productId) const {
  // The price key is what follows the last dot: "shop.p8" gives "p8". Without a dot rfind returns
  // npos, which wraps to 0 when 1 is added, so the whole id is the key.
  const auto listed = prices.find(productId.substr(productId.rfind('.') + 1));
  const double price = listed == prices.end() ? defaultPrice : listed->second;
  return {.id = productId,
          .available = true,
          .priceText = fmt::format("${:.2f}", price),
          .title = "Test purchase",
          .description = "This test store takes no money.",
          .currency = "USD",
          .price = price};
}

}  // namespace vorn
