// How the game reaches beyond itself: local notifications, the invite link and the review prompt.

#include "boot/asset_bundle_helper.h"
#include "boot/language_helper.h"
#include "boot/native_helper.h"
#include "boot/on_main_thread.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/local_notification_constant.h"
#include "core/constants/log_event_key.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "core/utilities/formatting.h"
#include "core/vorn_logger.h"
#include "engine/base/log.h"
#include "platform/notifications.h"
#include "platform/platform.h"
#include "platform/review.h"

namespace vorn {
namespace {

using Notification = NotificationService::Notification;

constexpr int kFirstApiLevelWithChannels = 27;
// PvP has an id of its own, so its notification can wait beside one from another channel.
constexpr int kPvpNotificationId = 1'000'000;
// Already percent-encoded, because VornGenerateLink puts it into the query unchanged: %3A stands
// for the colon and %2F for a slash.
constexpr const char* kEncodedDeepLink = "comtamselorbalix%3A%2F%2Fmainactivity";

// Steps above zero belong to a running tutorial; a finished one is stored as -1.
bool tutorialRuns() { return TutorialState::STEP_TUTORIAL > 0; }

int notificationId(const std::string& channel) {
  // Channels other than PvP share id 0 and so have one notification between them. Scheduling or
  // cancelling for one of them acts on whichever is pending.
  return channel == LocalNotificationConstant::CHANNEL_PVP ? kPvpNotificationId : 0;
}

/// A failing notification service must not disturb the game.
void withNotifications(const std::function<void(NotificationService&)>& use) {
  try {
    use(Platform::Get().Notifications());
  } catch (const std::exception& error) {
    // The exception ends here as a log line. Each use is wrapped on its own, so a failure in one
    // does not keep the next from running.
    VornLogger::LogError(fmt::format("notifications: {}", error.what()));
  }
}

void schedule(NotificationService& service, const std::string& channel, int seconds) {
  // The texts are looked up by channel name, so a new channel needs a title and a content entry
  // ending in its name. The fire time is absolute: 3600 seconds means one hour from now in Unix
  // time.
  const Notification notification{
      .id = notificationId(channel),
      .channel = channel,
      .title = LanguageHelper::GetTextLocalNotificationByKey("local_notification_title_" + channel),
      .text = LanguageHelper::GetTextLocalNotificationByKey("local_notification_content_" + channel),
      .largeIcon = "icon_1",
      .fireTime = GameUtilities::UnixTimeNow() + seconds};
  // What the service already knows about the id decides the step: an unknown one is cancelled and
  // sent afresh, while a pending one is updated in place, which keeps a single notification per
  // id.
  switch (service.GetStatus(notification.id)) {
    case NotificationService::Status::Unknown:
      service.CancelScheduled(notification.id);
      service.Send(notification);
      break;
    case NotificationService::Status::Scheduled:
      service.UpdateScheduled(notification);
      break;
    case NotificationService::Status::Delivered:
      service.CancelScheduled(notification.id);
      service.RemoveDisplayed(notification.id);
      break;
    case NotificationService::Status::Unavailable:
      break;
  }
}

}  // namespace

void VornSDKController::watchNotifications() {
  Platform::Get().Notifications().onReceived = OnMainThread([this](const Notification& received) {
    Log::Debug("notification {} {} {} {}", received.id, received.title, received.text, received.channel);
    LogEvent(LogEventKey::LOCAL_PUSH_NOTI, {{"channel", received.channel}});
  });
  // The notification that opened the game is read before the displayed ones are removed below. It
  // is empty when the game was started in another way.
  withNotifications([this](NotificationService& service) {
    const auto opening = service.GetOpeningNotification();
    if (opening) LogEvent(LogEventKey::OPEN_APP_FROM_LOCAL_NOTI, {{"channel", opening->channel}});
  });
  withNotifications(&NotificationService::RemoveAllDisplayed);
}

void VornSDKController::RegisterNotificationChannel(const std::string& channel) {
  // No channel is registered while the tutorial runs, just as FireLocalNotification schedules
  // nothing then.
  if (tutorialRuns() || AssetBundleHelper::Instance().GetAndroidVersion() < kFirstApiLevelWithChannels) return;
  withNotifications([&](NotificationService& service) {
    service.RegisterChannel({.id = channel,
                             .name = channel,
                             .description = "Generic notifications",
                             .importance = NotificationService::Channel::kImportanceHigh});
  });
}

void VornSDKController::FireLocalNotification(const std::string& channel, int seconds, bool clear) {
  const JsonMap gameData = GameConfig::GameData();
  // The list also holds back clearing. Without game data there is no list to go by, and every
  // channel passes.
  if (gameData && !gameData.GetList("allow_local_noti").Contains(channel)) return;
  // Clearing ignores the seconds and works during the tutorial too. Scheduling needs at least one
  // second, so 0 or a negative delay does nothing.
  if (clear) {
    withNotifications([&](NotificationService& service) { service.CancelScheduled(notificationId(channel)); });
  } else if (seconds >= 1 && !tutorialRuns()) {
    withNotifications([&](NotificationService& service) { schedule(service, channel, seconds); });
  }
}

void VornSDKController::VornGenerateLink() {
  std::string link =
      "https://" + GameStatic::BASE_LINK_TO_SHARE + "?pid=af_app_invite&c=invite_campaign&af_referrer_uid=";
  // Left out altogether when no image is set. The values are joined without encoding, so they must
  // already be fit for a query.
  if (!GameStatic::LINK_IMAGE_TO_SHARE.empty()) link += "&af_referrer_image_url=" + GameStatic::LINK_IMAGE_TO_SHARE;
  link += "&af_siteid=" + GameStatic::SITE_ID_TO_SHARE + "&af_dp=" + kEncodedDeepLink;
  NativeHelper::Instance().OnShare(link);
}

void VornSDKController::GetReviewModule() {
  if (!GameConfig::GameData().GetBool("allow_iar")) return;
  // 0 is success.
  const auto report = [](std::string_view step, int error) {
    const std::string line = fmt::format("review {}: {}", step, error);
    error == 0 ? VornLogger::Log(line) : VornLogger::LogError(line);
  };
  const auto launched = [report](int error) { report("launch", error); };
  // The launch has to wait for a successful request; any other code is logged and ends the flow.
  // The caller learns nothing of the outcome, which goes to the log alone.
  Platform::Get().Review().RequestFlow(OnMainThread([launched, report](int error) {
    report("request", error);
    if (error == 0) Platform::Get().Review().LaunchFlow(launched);
  }));
}

}  // namespace vorn
