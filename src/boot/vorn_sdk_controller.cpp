/*
 * Runs the start of the platform services as a chain of callbacks and keeps the login, store and
 * video calls behind one object. InitFirebase leads to the dependency check, then the remote
 * configuration, then consent, and the consent answer queues Facebook, ads and the region check. A
 * failed dependency check or fetch leaves itself in failedStep, from where ResumePlatformStart
 * runs it again. The login waits for both Facebook and CompleteConfig, whichever comes last.
 * Platform callbacks that go on with the start are wrapped in OnMainThread.
 */
#include "boot/vorn_sdk_controller.h"

#include "app/main_game_controller.h"
#include "boot/account_login.h"
#include "boot/ads_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/iap_controller.h"
#include "boot/load_error.h"
#include "boot/on_main_thread.h"
#include "boot/remote_settings.h"
#include "core/constants/prefs_constant.h"
#include "core/game_static.h"
#include "core/utilities/settings.h"
#include "engine/application.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "platform/analytics.h"
#include "platform/consent.h"
#include "platform/device.h"
#include "platform/notifications.h"
#include "platform/platform.h"
#include "platform/remote_config.h"
#include "platform/rewarded_video.h"
#include "platform/sign_in.h"
#include "ui/popup_controller.h"

namespace vorn {

REGISTER_COMPONENT(VornSDKController);

namespace {

void logDeepLink(const std::string& link) {
  if (!link.empty()) Log::Debug("deep link {}", link);
}

}  // namespace

void VornSDKController::OnCreate() {
  Singleton::OnCreate();
  DeviceService& device = Platform::Get().Device();
  // This handler gets links that arrive while the game runs. The link that launched it is read
  // separately on the next line, and is empty when there was none.
  device.onDeepLink = OnMainThread(logDeepLink);
  logDeepLink(device.GetLaunchLink());
  login = GetNode()->Add<AccountLogin>();
  // Must follow the creation of login, because bindHooks binds its methods.
  bindHooks();
  // The ads service expects a pause flag, so focus is inverted: losing focus (false) is passed on
  // as true.
  Application::OnFocus += Bind(this, [](bool focused) { Platform::Get().Ads().OnApplicationPause(!focused); });
}

void VornSDKController::OnFirstFrame() { watchNotifications(); }

void VornSDKController::InitFirebase() {
  Platform& platform = Platform::Get();
  platform.Analytics().SetUserId(platform.Device().GetInfo().uniqueId);
  platform.Notifications().onPushTokenChanged = [] { Log::Debug("push token received"); };
  platform.Notifications().onPushMessage = [](const std::string& sender) {
    Log::Debug("push message from {}", sender);
  };
  // Comes last, because it starts the chain. A retry after a failure goes back to
  // checkDependencies, so the user id and the handlers above are not set again.
  checkDependencies();
}

// With no failed step the answer depends on consent alone: true while it is still awaited, false
// once onConsentResult has run.
bool VornSDKController::ResumePlatformStart() {
  if (!failedStep) return !consentAnswered;
  // The step is taken out before it runs, so that a step failing once more can store itself again.
  failedStep.Take()();
  return true;
}

void VornSDKController::DistrustRemoteConfig() {
  // Stores a fetch as if it had failed, replacing any step already waiting, and leaves it to
  // ResumePlatformStart. It ends in the region check instead of requestPopup, so consent is not
  // asked for again.
  failedStep = [this] { FetchDataRemoteAsync([] { AssetBundleHelper::Instance().CheckRegion(); }); };
}

void VornSDKController::checkDependencies() {
  Platform::Get().Analytics().CheckDependencies(OnMainThread([this](bool available) {
    if (available) return FetchDataRemoteAsync(OnMainThread([this] { requestPopup(); }));
    failedStep = Bind(this, &VornSDKController::checkDependencies);
    handleGetDataError("platform dependencies are missing");
  }));
}

void VornSDKController::FetchDataRemoteAsync(Action<> onComplete) {
  // Kept in a member, not passed along, so that a retry through fetchRemoteConfig still finds it
  // after a failed fetch. A second call replaces the completion of the first.
  onRemoteConfigApplied = std::move(onComplete);
  fetchRemoteConfig();
}

void VornSDKController::fetchRemoteConfig() {
  const auto apply = OnMainThread([this] {
    fetchComplete(Platform::Get().RemoteConfig());
    onRemoteConfigApplied.Take()();
  });
  Platform::Get().RemoteConfig().Fetch(OnMainThread([this, apply](const std::string& error) {
    // Fetched values are activated first and applied afterwards; the stored completion runs last
    // and can rely on them.
    if (error.empty()) return Platform::Get().RemoteConfig().Activate(apply);
    failedStep = Bind(this, &VornSDKController::fetchRemoteConfig);
    PopupController::Instance().ShowPopUpAlertConnectionError("FetchDataRemoteAsync " + error, true);
  }));
}

void VornSDKController::requestPopup() {
  const auto formDismissed = OnMainThread([this](const std::string& error) { onConsentResult(error.empty()); });
  const auto updated = OnMainThread([this, formDismissed](const std::string& error) {
    // A failed update counts as a refusal, but the start goes on all the same.
    if (!error.empty()) return onConsentResult(false);
    ConsentService& consent = Platform::Get().Consent();
    // An earlier consent may already be enough, so the start does not wait for the form. If the
    // form is shown after all, its result comes as a second call to onConsentResult.
    if (consent.CanRequestAds()) onConsentResult(true);
    consent.ShowFormIfRequired(formDismissed);
  });
  Platform::Get().Consent().UpdateInformation(/*underAgeOfConsent=*/false, updated);
}

void VornSDKController::onConsentResult(bool allowed) {
  GameUtilities::SaveDataPref(PrefsConstant::ALLOW_GDPR, allowed ? 1 : 0, false);
  // The preference is saved on each call, but the services start on the first one. For example,
  // true from CanRequestAds starts them, and a later false from the form just changes the saved 1
  // to 0.
  if (std::exchange(consentAnswered, true)) return;
  MainThread::Post([this] { initFacebook(); });
  MainThread::Post([this] { adsController->initAds(); });
  MainThread::Post([] { AssetBundleHelper::Instance().CheckRegion(); });
}

void VornSDKController::initFacebook() {
  FacebookService& facebook = Platform::Get().Facebook();
  if (facebook.IsInitialized()) return facebook.ActivateApp();
  const auto initialized = OnMainThread([this] {
    isInitFBComplete = true;
    Platform::Get().Facebook().ActivateApp();
    // Set before CallCheckLogin is queued, so the login finds the current Facebook state.
    GameStatic::HaveFBLogin = Platform::Get().Facebook().IsLoggedIn();
    MainThread::Post([this] { CallCheckLogin(); });
  });
  facebook.Initialize(initialized, [](bool shown) { Log::Debug("game view shown: {}", shown); });
}

void VornSDKController::CallCheckData() { CallCheckLogin(); }

void VornSDKController::CallCheckLogin() {
  Log::Debug("isInitFBComplete {} CompleteConfig {} flagLogin {}", isInitFBComplete, CompleteConfig, flagLogin);
  // Called from several sides, and the last one to become ready gets through. If Facebook is ready
  // first, the call stops at CompleteConfig; the call after the configuration logs in and sets
  // flagLogin, which stops later ones.
  if (!isInitFBComplete || !CompleteConfig || flagLogin) return;
  flagLogin = true;
  login->checkPriorityLogin();
}

void VornSDKController::OnLoginFacebook(TextAction onComplete) {
  // All providers share this one handler, so it is set before the login starts, and a new login
  // replaces the completion of one still running.
  login->onHandlerLoginComplete = std::move(onComplete);
  onActionLoginFacebook();
}

void VornSDKController::OnLogoutFacebook() {
  GameStatic::HaveFBLogin = false;
  onActionLogoutFacebook();
}

void VornSDKController::OnLoginGoogle(TextAction onComplete) {
  login->onHandlerLoginComplete = std::move(onComplete);
  onActionLoginGoogle();
}

void VornSDKController::OnLoginGoogleSilent(TextAction onComplete) {
  login->onHandlerLoginComplete = std::move(onComplete);
  onActionLoginGoogleSilent();
}

void VornSDKController::OnLogoutGoogle() { onActionLogoutGoogle(); }

void VornSDKController::OnLoginApple(TextAction onComplete) {
  login->onHandlerLoginComplete = std::move(onComplete);
  onActionLoginApple();
}

void VornSDKController::SetCurrentData(const std::string& type, const std::string&) { login->currentType = type; }

void VornSDKController::ReLoginWithCurrentData() {
  // Set before the logout, so that the restarted game already finds it.
  GameStatic::PassLoginStartGame = true;
  MainGameController::Instance().LogOutGame();
}

void VornSDKController::ResetVariables() {
  // Opens the gate in CallCheckLogin again for the next start. isInitFBComplete and
  // consentAnswered stay as they are, so a reload waits for the configuration but does not start
  // Facebook and ads a second time.
  flagLogin = false;
  CompleteConfig = false;
  login->Abandon();
  IAPController::Instance().ResetForReload();
}

Shared<VornSDKController::ProductData> VornSDKController::GetProductDataByID(const std::string& id) const {
  // The list holds full ids, so the short one is converted first: "p8" is looked up as the
  // application id, a dot and "p8".
  const std::string productId = IAPController::ProductId(id);
  for (const Shared<ProductData>& product : ListProduct) {
    if (product->Id == productId) return product;
  }
  Log::Debug("product null {}", id);
  return nullptr;
}

void VornSDKController::BuyItem(const std::string& packageId, TextAction actionComplete, TextAction actionFail) {
  IAPController::Instance().BuyItem(packageId, std::move(actionComplete), std::move(actionFail));
}

void VornSDKController::SetActionIAPCallback(TextAction actionComplete, TextAction actionFail) {
  IAPController::Instance().SetActionCallback(std::move(actionComplete), std::move(actionFail));
}

bool VornSDKController::OnCheckVideoReward() const { return onActionCheckVideo(); }

void VornSDKController::CallShowVideos(const std::string& placement) { onActionShowVideo(placement); }

// Needs login and adsController to be set. Callers go through these actions, so a replacement
// service has to be bound after this has run.
void VornSDKController::bindHooks() {
  onActionLoginFacebook = Bind(login, &AccountLogin::LogInToFacebook);
  onActionLogoutFacebook = Bind(login, &AccountLogin::LogOutOfFacebook);
  onActionLoginGoogle = Bind(login, &AccountLogin::SignInToGoogle);
  onActionLoginGoogleSilent = Bind(login, &AccountLogin::SignInToGoogleSilently);
  onActionLogoutGoogle = Bind(login, &AccountLogin::SignOutOfGoogle);
  onActionShowVideo = Bind(adsController, &AdsController::ShowRewardedVideoButtonClicked);
  onActionCheckVideo = [ads = adsController] { return ads->IsRewardedVideoAvailable(); };
  onActionSetUserProperties = &VornSDKController::sendUserProperties;
  onActionLogEvent = &VornSDKController::sendEvent;
}

}  // namespace vorn
