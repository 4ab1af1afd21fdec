#pragma once

#include <functional>
#include <string>

namespace vorn {

/// The application's own native code: the account SDK with its login screen and payments, and the share sheet.
/// It answers with messages, each the name of a method and one text.
class NativeHost {
 public:
  virtual ~NativeHost() = default;
  virtual int GetVersionCode() const = 0;
  /// A build version that replaces the client's own; 0 and -1 mean none.
  virtual int GetOverrideVersion() const = 0;
  virtual bool IsEmulator() const = 0;
  /// Starts the account SDK and shows its login screen. Answers "BrevLoginComplete".
  virtual void initSdk() = 0;
  /// Answers "BrevLogoutComplete".
  virtual void logoutSdk() = 0;
  /// Answers "BuyItemComplete".
  virtual void BuyItemSDK(const std::string& packageId, const std::string& orderId, const std::string& serverId) = 0;
  /// Answers "HandleShareCallback".
  virtual void OnNativeShare(const std::string& text, const std::string& link) = 0;

  /// Called on the main thread.
  std::function<void(const std::string& method, const std::string& argument)> onMessage;
};

}  // namespace vorn
