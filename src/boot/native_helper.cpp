/*
 * Carries calls between the game and the platform's native side. Native messages arrive in
 * onMessage as a method name and a string; login, logout and tab messages go on to the main
 * controller, and the others are handled here. A purchase spans both directions: BuyItem keeps its
 * callback until a completion message takes it. The request and check for the storage permission
 * are here too.
 */
#include "boot/native_helper.h"

#include "app/main_game_controller.h"
#include "app/video_ads_notices.h"
#include "boot/asset_bundle_helper.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/log_event_key.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/assets.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "engine/base/log.h"
#include "platform/native_host.h"
#include "platform/permissions.h"
#include "platform/platform.h"

namespace vorn {

REGISTER_COMPONENT(NativeHelper);

namespace {

constexpr int kTrackingAuthorised = 3;
constexpr const char* kReadStorage = "android.permission.READ_EXTERNAL_STORAGE";

NativeHost& host() { return Platform::Get().Native(); }

}  // namespace

void NativeHelper::OnCreate() {
  Singleton::OnCreate();
  // The hook holds a plain pointer to this object, so it may be used only while the object lives.
  host().onMessage = std::bind_front(&NativeHelper::onMessage, this);
}

void NativeHelper::onMessage(const std::string& method, const std::string& argument) {
  MainGameController& main = MainGameController::Instance();
  if (method == "BuyItemComplete") return BuyItemComplete(argument);
  if (method == "BuyItemIOSComplete") return BuyItemIOSComplete(argument);
  if (method == "HandleShareCallback") return HandleShareCallback(argument);
  if (method == "HideLockAllowAds") return HideLockAllowAds(argument);
  if (method == "Log") return Log::Debug("[native] {}", argument);
  if (method == "BrevLoginComplete") return main.BrevLoginComplete(argument);
  if (method == "BrevLoginIOSComplete") return main.BrevLoginIOSComplete(argument);
  if (method == "BrevLogoutComplete") return main.BrevLogoutComplete(argument);
  if (method == "BrevLogoutIOSComplete") return main.BrevLogoutIOSComplete(argument);
  if (method == "HandleActiveTab") return main.HandleActiveTab(argument);
  if (method == "RefreshTab") return main.RefreshTab();
  // An unknown name is logged and otherwise ignored.
  Log::Warning("Unknown native message {}", method);
}

int NativeHelper::GetVersionCode() { return host().GetVersionCode(); }

int NativeHelper::GetOverrideVersion() const { return host().GetOverrideVersion(); }

bool NativeHelper::GetUseOBB() const { return AssetBundleHelper::Instance().UseOBB; }

void NativeHelper::InitBrevSDKAndShowLogin() {
  LoadingController::Instance().HideLoadingWaitingSDK();
  host().initSdk();
}

// The argument is not used, so true and false do the same.
void NativeHelper::LogoutBrevSDK(bool) {
  GameStatic::SERVER_GAME = 0;
  // Worked out before LogOutGame, so that it reflects the state the player was logged in with.
  const bool involvesSdk = GameUtilities::IsServerProduct() || AssetBundleHelper::Instance().IsLoginSDK();
  MainGameController::Instance().LogOutGame();
  if (involvesSdk) host().logoutSdk();
}

void NativeHelper::BuyItem(const std::string& packageId, const std::string& orderId,
                           Action<const std::string&> onResult) {
  // Stored before the host is called, so that a quick answer finds it. There is one slot: a second
  // purchase replaces the callback of the first.
  cbBuyItem = std::move(onResult);
  host().BuyItemSDK(packageId, orderId, std::to_string(UserInfo::ServerId));
}

void NativeHelper::OnShare(const std::string& link) {
  VornSDKController::Instance().LogEvent(LogEventKey::USER_SHARE_REQUEST);
  host().OnNativeShare(Localised("default_message_invite_friend"), link);
}

// The callback is taken out of the field before it runs, so it can start another purchase and
// store a new one.
void NativeHelper::BuyItemComplete(const std::string& result) { cbBuyItem.Take()(result); }

void NativeHelper::BuyItemIOSComplete(const std::string& result) {
  const JsonMap sent = GameExtension::TryToDictionary(result);
  // Wraps the iOS result in an envelope before passing it to the common handler: {"id": 5} becomes
  // {"e": 0, "r": {"id": 5}}, and a result without entries becomes {"e": -1}.
  const JsonMap wrapped = sent.IsNullOrEmpty() ? JsonMap{{"e", -1}} : JsonMap{{"e", 0}, {"r", sent}};
  BuyItemComplete(wrapped.ToJson());
}

void NativeHelper::HandleShareCallback(const std::string& outcome) {
  VornSDKController::Instance().LogEvent(LogEventKey::USER_SHARE_ACTION, {{LogEventKey::TYPE, outcome}});
}

void NativeHelper::HideLockAllowAds(const std::string& status) {
  const int number = GameUtilities::ParseStringToInt(status).Value();
  // Set before the notice is hidden, so that whatever reacts to that reads the new value. A status
  // of "3" sets it to true, "2" to false.
  VideoAdsNotices::ALLOW_TRACKING = number == kTrackingAuthorised;
  VideoAdsNotices::HideLockAllowAds(number);
}

void AndroidPermissionsManager::RequestReadStorage(Action<> granted, Action<> denied, Action<> deniedForGood) {
  // The callbacks are copied into the lambda because the player may answer after this method has
  // returned.
  Platform::Get().Permissions().Request(kReadStorage, [=](PermissionService::Answer answer) {
    if (answer == PermissionService::Answer::Granted) return granted();
    if (answer == PermissionService::Answer::Denied) return denied();
    deniedForGood();
  });
}

bool AndroidPermissionsManager::CheckPermissions() {
  // On other platforms this is true without asking the permission service.
  return GameUtilities::GetPlatformAssetBundle() != "Android" || Platform::Get().Permissions().IsGranted(kReadStorage);
}

}  // namespace vorn
