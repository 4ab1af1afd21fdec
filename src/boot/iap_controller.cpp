/*
 * Starts the store, lists its products, and has the game server check each purchase before it is
 * confirmed to the store. Both outcomes of the store's start call InitGame, so the start-up hears
 * of a failure too. A purchase runs from BuyItem through the store's listener to confirm, which
 * sends the receipt, and ends in onTopUpAnswer. The callbacks, the overlay and the product being
 * bought are single slots for the player's current purchase, while currentProduct marks the one
 * receipt that is being checked.
 */
#include "boot/iap_controller.h"

#include "app/main_game_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "engine/base/log.h"
#include "net/http/service_helper.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace vorn {

REGISTER_COMPONENT(IAPController);

namespace {

using ProductData = VornSDKController::ProductData;

constexpr int kPlaceholderProducts = 100;
constexpr float kPollSeconds = 1;
constexpr const char* kPurchaseEvent = "in_app_purchase";

// Number 3 gives the application id followed by ".p3".
std::string numberedProductId(int number) { return IAPController::ProductId(fmt::format("p{}", number)); }

void addProduct(ProductData product) {
  VornSDKController::Instance().ListProduct.push_back(MakeShared<ProductData>(std::move(product)));
}

}  // namespace

std::string IAPController::ProductId(const std::string& shortId) {
  return Platform::Get().Device().GetInfo().applicationId + "." + shortId;
}

void IAPController::OnFirstFrame() { start(); }

// Clearing currentProduct also lets a confirm that waits for its turn go on. The store is started
// again only if it has answered before and left no products.
void IAPController::ResetForReload() {
  currentProduct.reset();
  purchaseWait.Release();
  if (HasAnswered() && VornSDKController::Instance().ListProduct.empty()) start();
}

void IAPController::start() {
  // Set before the call, so that an answer that comes at once is not overwritten.
  state = State::Starting;
  const char* environment = GameUtilities::IsServerProduct() ? "production" : "development";
  Platform::Get().Store().StartCore(environment, [this] { initializePurchasing(); });
}

void IAPController::initializePurchasing() {
  std::vector<std::string> productIds;
  for (int number = 1; number <= MAX_PACKAGE; ++number) productIds.push_back(numberedProductId(number));
  // The callbacks hold this object, so it has to live for as long as the store may call them.
  StoreService::Listener listener;
  listener.initialized = std::bind_front(&IAPController::OnInitialized, this);
  listener.initializeFailed = std::bind_front(&IAPController::OnInitializeFailed, this);
  listener.purchaseFailed = std::bind_front(&IAPController::OnPurchaseFailed, this);
  listener.purchased = [this](const StoreService::Purchase& purchase) {
    // The exchange empties the slot, so only the first delivery after BuyItem can match; a
    // purchase that the store brings by itself is one that no player waits for.
    StartRoutine(confirm(purchase, std::exchange(productBeingBought, "") == purchase.productId));
  };
  Platform::Get().Store().Initialize(productIds, std::move(listener));
}

void IAPController::OnInitialized(const std::vector<StoreService::Product>& products) {
  state = State::Initialized;
  for (const StoreService::Product& product : products) {
    addProduct({product.available, product.priceText, product.title, product.description, product.currency,
                product.price, product.id});
  }
  AssetBundleHelper::Instance().InitGame("OnInitialized");
}

void IAPController::OnInitializeFailed(const std::string& reason) {
  Log::Warning("The store did not start: {}", reason);
  state = State::Failed;
  // The placeholders, p0 to p99, fill the list but cannot be bought, as BuyItem refuses in any
  // state but Initialized.
  if (!GameUtilities::IsServerProduct()) {
    for (int number = 0; number < kPlaceholderProducts; ++number) {
      addProduct({true, "9.99$", "9.99$", "9.99$", "USD", 9.99, numberedProductId(number)});
    }
  }
  AssetBundleHelper::Instance().InitGame("OnInitializeFailed");
}

// The flag routes purchases that the player did not start here to these actions as well.
void IAPController::SetActionCallback(TextAction success, TextAction failure) {
  purchaseSuccess = std::move(success);
  purchaseFail = std::move(failure);
  isTakenOver = true;
}

void IAPController::BuyItem(const std::string& shortId, TextAction success, TextAction failure) {
  // Comes before the checks, which already answer through the failure action.
  SetActionCallback(std::move(success), std::move(failure));
  // Has to follow SetActionCallback, which sets it to true.
  isTakenOver = false;
  if (state != State::Initialized) return purchaseFail("BuyProductID FAIL. Not initialized.");
  const Shared<ProductData> product = VornSDKController::Instance().GetProductDataByID(shortId);
  if (!product || !product->AvailableToPurchase) {
    return purchaseFail(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
  }
  // The overlay and the id are in place before the store is called, because its listener takes
  // both when it answers.
  purchaseWait = WaitHold::Show();
  productBeingBought = product->Id;
  Platform::Get().Store().StartPurchase(product->Id);
}

void IAPController::OnPurchaseFailed(const std::string& productId, const std::string& reason) {
  Log::Debug("purchase of {} failed: {}", productId, reason);
  productBeingBought.clear();
  // The overlay stays up until the failure action has returned, while the slot is already empty
  // should that action start another purchase.
  const WaitHold ended = std::exchange(purchaseWait, {});
  purchaseFail(reason);
}

Routine IAPController::confirm(StoreService::Purchase purchase, bool playerWaits) {
  // The player's purchase is waited for until its receipt's answer, and no longer should this end first.
  WaitHold waits = playerWaits ? std::exchange(purchaseWait, {}) : WaitHold();
  while (!GameStatic::GAME_READY) co_await Seconds(kPollSeconds);
  // With a tutorial step set, the receipt is not sent and the purchase stays unconfirmed.
  if (TutorialState::STEP_TUTORIAL >= 0) co_return;
  while (currentProduct) co_await Seconds(kPollSeconds);
  // Nothing is awaited between the loop's last look and this line, which keeps two waiting
  // routines from both taking the slot.
  currentProduct = purchase.productId;
  ServiceHelper& service = ServiceHelper::Instance();
  (waits ? service.Waited() : service)
      .ValidIAPAppStore(Bind(this, &IAPController::onTopUpAnswer, purchase, playerWaits), purchase.receipt);
}

void IAPController::onTopUpAnswer(const StoreService::Purchase& purchase, bool playerWaits, const std::string& answer) {
  // Freed whatever the answer is, or the next purchase would wait for its turn without end.
  currentProduct.reset();
  const JsonMap envelope = GameUtilities::ParseStringToDictionary(answer);
  const bool credited = envelope.GetInt("code") == 1;
  // An order that the server has already is confirmed, so that the store can close it, but goes on
  // as a failure below. After any other refusal the purchase stays pending.
  if (credited || envelope.GetString("msg") == "OrderId Exists")
    Platform::Get().Store().ConfirmPendingPurchase(purchase);
  // A purchase left from an earlier run, or after a refused top-up, has no screen behind it: the slot holds the
  // actions of whichever screen bought last, which would credit it as their own.
  const bool isAwaited = playerWaits || isTakenOver;
  if (!credited) {
    if (isAwaited) purchaseFail(answer);
    return;
  }

  const JsonMap data = envelope.GetDictionary("data");
  if (isAwaited) {
    const JsonValue package = data.Get("package_id");
    // The success action gets a small envelope with the package id under both keys, while the
    // failure action gets the server's answer as it came.
    purchaseSuccess(JsonMap{{"e", 0}, {"r", JsonMap{{"Package", package}, {"PackageID", package}}}}.ToJson());
  } else {
    MainGameController::Instance().TakePaymentMadeElsewhere(data);
  }
  // Only credited purchases come this far, so refused ones are not reported either.
  if (!GameUtilities::IsServerProduct()) return;
  VornSDKController::Instance().LogEvent(kPurchaseEvent, {{"level", UserInfo::Level}, {"package", purchase.productId}});
  Platform::Get().Attribution().SendEvent(kPurchaseEvent);
}

}  // namespace vorn
