#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/hooks.h"
#include "core/json.h"
#include "core/singleton.h"
#include "engine/base/action.h"
#include "engine/base/shared.h"

namespace vorn {

class AccountLogin;
class AdsController;

/// The client's one door to the platform's services: analytics, remote configuration, consent, account logins, the
/// store, rewarded video, notifications, sharing and the review prompt.
class VornSDKController : public Singleton<VornSDKController> {
 public:
  using ParamEvent = vorn::ParamEvent;
  using TextAction = Action<const std::string&>;
  using AttributionValues = std::map<std::string, std::string>;

  /// One store product as the shops see it.
  struct ProductData {
    bool AvailableToPurchase = false;
    std::string LocalizedPriceString;
    std::string LocalizedTitle;
    std::string LocalizedDescription;
    std::string IsoCurrencyCode;
    double LocalizedPrice = 0;
    /// The application id, a dot and the short id.
    std::string Id;
  };

  // Start-up.
  /// Starts analytics, remote configuration, consent and ads, and then hands over to the region choice.
  void InitFirebase();
  /// Runs the step that failed last again. True when the platform is not ready, and will go on by itself once it is.
  bool ResumePlatformStart();
  /// Makes the next reload fetch the remote configuration again.
  void DistrustRemoteConfig();
  void FetchDataRemoteAsync(Action<> onComplete);

  // Analytics: `LogEvent("gold_earn", {{"value", 5}, {"position", "shop"}})`.
  /// Adds "user_id".
  void LogEvent(const std::string& name, std::vector<ParamEvent> parameters = {});
  /// Adds "user_level" and "user_id".
  void LogEventWithLevel(const std::string& name, std::vector<ParamEvent> parameters = {});
  void SetUserProperties(const std::string& userId, const std::string& level);
  std::string GetAppsflyerId() const { return ""; }

  // Account logins. A provider's completion gets its token, "error" or "cancel".
  void CallCheckData();
  /// Logs in once per start-up, as soon as both Facebook and the configuration are ready.
  void CallCheckLogin();
  void OnLoginFacebook(TextAction onComplete);
  void OnLogoutFacebook();
  void OnLoginGoogle(TextAction onComplete);
  void OnLoginGoogleSilent(TextAction onComplete);
  void OnLogoutGoogle();
  /// Never completes on this platform.
  void OnLoginApple(TextAction onComplete);
  void SetCurrentData(const std::string& type, const std::string& token);
  /// Starts over without logging in again: the login made for a server switch is still valid.
  void ReLoginWithCurrentData();
  void ResetVariables();

  // Store. Products go by their short ids ("p8").
  /// Empty when the store does not know it.
  Shared<ProductData> GetProductDataByID(const std::string& id) const;
  /// Shows the waiting overlay, which the caller's actions hide. Success is {"e": 0, "r": {"Package", "PackageID"}}.
  void BuyItem(const std::string& packageId, TextAction actionComplete, TextAction actionFail);
  /// Names who is told of a purchase that was left pending earlier.
  void SetActionIAPCallback(TextAction actionComplete, TextAction actionFail);

  // Rewarded video. Its outcome reaches the screens through `boot/video_hooks.h`.
  bool OnCheckVideoReward() const;
  void CallShowVideos(const std::string& placement);

  void RegisterNotificationChannel(const std::string& channel);
  void FireLocalNotification(const std::string& channel, int seconds, bool clear);
  void VornGenerateLink();
  void GetReviewModule();

  /// Empty until the store has answered.
  std::vector<Shared<ProductData>> ListProduct;
  /// The rules by which events are forwarded to the attribution hook.
  JsonList configAFEvent;
  bool isInitFBComplete = false;
  bool CompleteConfig = false;

  // A platform service is swapped by rebinding its actions.
  Action<> onActionLoginFacebook, onActionLogoutFacebook;
  Action<> onActionLoginGoogle, onActionLoginGoogleSilent, onActionLogoutGoogle;
  Action<> onActionLoginApple, onActionLogoutApple;
  TextAction onActionShowVideo;
  Hook<bool()> onActionCheckVideo;
  Action<const std::string&, const std::string&> onActionSetUserProperties;
  Action<const std::string&, const std::vector<ParamEvent>&> onActionLogEvent;
  /// By event name and by event token. Nothing is bound to these two.
  Action<const std::string&, const AttributionValues&> onActionAttributionEvent, onActionAttributionToken;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  void bindHooks();
  void checkDependencies();
  void fetchRemoteConfig();
  void requestPopup();
  void onConsentResult(bool allowed);
  void initFacebook();
  void forwardEvent(const std::string& name, const std::vector<ParamEvent>& parameters);
  static void sendEvent(const std::string& name, const std::vector<ParamEvent>& parameters);
  static void sendUserProperties(const std::string& userId, const std::string& level);
  void watchNotifications();

  Ref<AdsController> adsController;
  Ref<AccountLogin> login;
  Action<> onRemoteConfigApplied;
  Action<> failedStep;
  bool consentAnswered = false;
  bool flagLogin = false;
  FIELDS(adsController)
};

}  // namespace vorn
