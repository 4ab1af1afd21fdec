#pragma once

#include <string>

#include "core/singleton.h"
#include "engine/base/action.h"

namespace vorn {

/// The bridge to the application's own native code: the account SDK, its payments and the share sheet. It also hands
/// the native side's messages to the methods that they name, here and on the central controller.
class NativeHelper : public Singleton<NativeHelper> {
 public:
  /// The installed package's version code.
  static int GetVersionCode();
  /// 0 and -1 mean that the build's own version holds.
  int GetOverrideVersion() const;
  bool GetUseOBB() const;
  std::string GetOBBPath() const { return ""; }
  bool GetUseWPM() const { return false; }

  void InitBrevSDKAndShowLogin();
  void LogoutBrevSDK(bool userActive);
  /// The result is {"e": 0, "r": {...}} or {"e": -1}.
  void BuyItem(const std::string& packageId, const std::string& orderId, Action<const std::string&> onResult);
  void OnShare(const std::string& link);

  // These have no effect on Android.
  void LogEvent(const std::string& /*key*/, const std::string& /*value*/) {}
  void SetUserIdForCrashlytic(const std::string& /*userId*/) {}
  void OnRequestATT() {}
  int OnGetStatusATT() const { return -1; }
  void OnOpenAppSetting() {}

  // Messages from the native side.
  void BuyItemComplete(const std::string& result);
  void BuyItemIOSComplete(const std::string& result);
  void HandleShareCallback(const std::string& outcome);
  void HideLockAllowAds(const std::string& status);

 protected:
  void OnCreate() override;

 private:
  void onMessage(const std::string& method, const std::string& argument);

  Action<const std::string&> cbBuyItem;
};

/// The permission to read external storage, where the expansion file lies.
struct AndroidPermissionsManager {
  static void RequestReadStorage(Action<> granted, Action<> denied, Action<> deniedForGood);
  static bool CheckPermissions();
};

}  // namespace vorn
