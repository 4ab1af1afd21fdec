/*
 * Prepares the rewarded-video service, shows videos on request and passes their outcome to the
 * screens. initAds registers the listener through which the service reports back, so it has to run
 * before a video is shown. Rewards and closings are handed to the functions in VideoHooks,
 * failures go to the server's error log, and what an impression earned goes to analytics and
 * attribution. When videos become available, a routine waits for a player and then tells the game
 * server.
 */
#include "boot/ads_controller.h"

#include "app/sound_controller.h"
#include "boot/video_hooks.h"
#include "boot/vorn_sdk_controller.h"
#include "core/app_settings.h"
#include "core/constants/log_event_key.h"
#include "core/constants/prefs_constant.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "core/utilities/settings.h"
#include "engine/base/log.h"
#include "net/http/service_helper.h"
#include "platform/analytics.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace vorn {

REGISTER_COMPONENT(AdsController);

namespace {

constexpr float kPlayerPollSeconds = 5;
constexpr const char* kShowEvent = "rewarded_video_show";
constexpr const char* kCurrency = "USD";

// Sends the count from the server's reply on as an analytics event. A reply whose code is not 1
// sends nothing.
void onCallAdsCounted(const std::string& answer) {
  const JsonMap envelope = GameUtilities::ParseStringToDictionary(answer);
  if (envelope.GetInt("code") != 1) return;
  const auto count = envelope.GetDictionary("data").GetInt("call_ads");
  VornSDKController::Instance().LogEvent(LogEventKey::RV_READY, {{LogEventKey::COUNT, count.Value()}});
}

}  // namespace

void AdsController::initAds() {
  // Test mode is on for every server that is not a product one. Consent is passed as given only
  // when the stored setting equals 1; any other value counts as not given.
  const RewardedVideoService::Options options{
      .appKey = AppSettings::Values.GetDictionary("services").GetString("ads_app_key"),
      .userId = Platform::Get().Device().GetInfo().uniqueId,
      .testMode = !GameUtilities::IsServerProduct(),
      .consent = GameUtilities::GetIntPref(PrefsConstant::ALLOW_GDPR, false) == 1,
      .metadata = {{"do_not_sell", "false"}, {"is_child_directed", "false"}}};
  // The bound members hold a plain pointer to this controller, so it must stay alive for as long
  // as the service can call back.
  const RewardedVideoService::Listener listener{
      .availabilityChanged = std::bind_front(&AdsController::onAvailabilityChanged, this),
      .rewarded = std::bind_front(&AdsController::onRewarded, this),
      .closed = std::bind_front(&AdsController::onClosed, this),
      .showFailed = std::bind_front(&AdsController::onShowFailed, this),
      .impression = &AnalyticsRevenueAds::SendEvent,
      .progressed = [](const std::string& event) { Log::Debug("rewarded video {}", event); }};
  RewardedVideoService& ads = Platform::Get().Ads();
  ads.Initialize(options, listener);
  // Started with the same options as the service. Its callback reports success as an empty error
  // text.
  ads.StartAdQuality(options,
                     [](const std::string& error) { Log::Debug("ad quality: {}", error.empty() ? "ok" : error); });
}

bool AdsController::IsRewardedVideoAvailable() const { return Platform::Get().Ads().IsVideoAvailable(); }

void AdsController::ShowRewardedVideoButtonClicked(const std::string& placement) {
  // Leaves before the mute and the events, so a request without a ready video neither silences the
  // game nor counts as shown.
  if (!IsRewardedVideoAvailable()) return Log::Debug("no rewarded video is ready");
  // The sound goes off before the video starts; onShowFailed turns it back on if the video cannot
  // be shown.
  if (GameStatic::MUTE_SOUND_IN_ADS) SoundController::Instance().ForceMuteForRV(true);
  VornSDKController::Instance().LogEvent(kShowEvent, {{"level", UserInfo::Level}, {"placement", placement}});
  Platform::Get().Attribution().SendEvent(kShowEvent);
  Platform::Get().Ads().Show(placement);
}

void AdsController::onAvailabilityChanged(bool available) {
  Log::Debug("rewarded video available: {}", available);
  // Each report of availability starts its own routine, since the player may not be known yet and
  // this callback cannot wait.
  if (available) StartRoutine(reportReady());
}

// The amount is left unnamed because it is not used: the hooks get the reward's name and the
// placement and decide what to give.
void AdsController::onRewarded(const std::string& rewardName, int, const std::string& placement) {
  for (const VideoHooks::Reward& reward : VideoHooks::rewarded) reward(rewardName, placement);
  // The counter is part of the event's name and goes up with each reward, so a count of 3 is
  // logged as rv_reach_3_show.
  VornSDKController::Instance().LogEvent(
      fmt::format("rv_reach_{}_show", GameUtilities::GetAndIncreaseCountRewardAds()));
}

void AdsController::onClosed() {
  for (const Action<>& close : VideoHooks::closed) close();
}

void AdsController::onShowFailed(int code, const std::string& description) {
  // Logged with the provider's code and description, whether or not the sound had been muted.
  ServiceHelper::Instance().InsertLogError(nullptr, fmt::format("LoadAdsFail: Code: {} Desc: {}", code, description));
  if (GameStatic::MUTE_SOUND_IN_ADS) SoundController::Instance().ForceMuteForRV(false);
}

// Checks every 5 seconds and waits only while there is neither a user id nor a reward hook for the
// VideoAds screen; either one ends the wait. If one is present at the start, the server is told at
// once.
Routine AdsController::reportReady() {
  while (UserInfo::UserId.empty() && !VideoHooks::Rewarded(VideoScreen::VideoAds)) co_await Seconds(kPlayerPollSeconds);
  ServiceHelper::Instance().UpdateCallAds(&onCallAdsCounted);
}

void AnalyticsRevenueAds::SendEvent(const RewardedVideoService::Impression& impression) {
  // An impression without a network cannot be attributed to a source, so it is reported to neither
  // service.
  if (impression.adNetwork.empty()) return;
  const RewardedVideoService& ads = Platform::Get().Ads();
  // The revenue and its currency go together, as the value means nothing without it. The instance
  // name serves as the ad format here and as the ad type in the attribution report.
  const std::vector<AnalyticsService::Parameter> parameters = {
      {"ad_platform", ads.Name()},          {"ad_source", impression.adNetwork},
      {"ad_unit_name", impression.adUnit},  {"currency", kCurrency},
      {"value", impression.revenue},        {"placement", impression.placement},
      {"country_code", impression.country}, {"ad_format", impression.instanceName}};
  // The short name makes the event's name differ by mediation service, while the full one is sent
  // as a parameter.
  Platform::Get().Analytics().LogEvent("ad_Impression_" + ads.ShortName(), parameters);
  // The same revenue goes to attribution as well. The encrypted price is passed on just here,
  // unread.
  Platform::Get().Attribution().ReportAdRevenue({.adNetwork = impression.adNetwork,
                                                 .mediationNetwork = ads.Name(),
                                                 .revenue = impression.revenue,
                                                 .currency = kCurrency,
                                                 .extras = {{"country", impression.country},
                                                            {"ad_unit", impression.adUnit},
                                                            {"ad_type", impression.instanceName},
                                                            {"placement", impression.placement},
                                                            {"ecpm_payload", impression.encryptedCpm}}});
}

}  // namespace vorn
