#pragma once

namespace vorn {

class AnalyticsService;
class AttributionService;
class ConsentService;
class DeviceService;
class FacebookService;
class GoogleSignInService;
class NativeHost;
class NotificationService;
class PermissionService;
class RemoteConfigService;
class ReviewService;
class RewardedVideoService;
class StoreService;

/// The services of the system that the game runs on. Unless a service says otherwise, its callbacks may come on any
/// thread.
class Platform {
 public:
  /// The platform that is alive. Throws when there is none.
  static Platform& Get();

  Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  virtual ~Platform();

  virtual AnalyticsService& Analytics() = 0;
  virtual AttributionService& Attribution() = 0;
  virtual ConsentService& Consent() = 0;
  virtual DeviceService& Device() = 0;
  virtual FacebookService& Facebook() = 0;
  virtual GoogleSignInService& Google() = 0;
  virtual NativeHost& Native() = 0;
  virtual NotificationService& Notifications() = 0;
  virtual PermissionService& Permissions() = 0;
  virtual RemoteConfigService& RemoteConfig() = 0;
  virtual ReviewService& Review() = 0;
  virtual RewardedVideoService& Ads() = 0;
  virtual StoreService& Store() = 0;
};

}  // namespace vorn
