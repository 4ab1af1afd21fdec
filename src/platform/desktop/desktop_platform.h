#pragma once

#include "platform/desktop/desktop_accounts.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/desktop/desktop_reporting.h"
#include "platform/desktop/desktop_store.h"
#include "platform/desktop/desktop_system.h"
#include "platform/platform.h"

namespace vorn {

/// Stand-ins for a phone's services. Each one always answers, on a later frame, and has public fields through which
/// it can be set up, watched or made to fail. The settings store must be open first.
class DesktopPlatform final : public Platform {
 public:
  DesktopAnalytics& Analytics() override { return analytics_; }
  DesktopAttribution& Attribution() override { return attribution_; }
  DesktopConsent& Consent() override { return consent_; }
  DesktopDevice& Device() override { return device_; }
  DesktopFacebook& Facebook() override { return facebook_; }
  DesktopGoogleSignIn& Google() override { return google_; }
  DesktopNativeHost& Native() override { return native_; }
  DesktopNotifications& Notifications() override { return notifications_; }
  DesktopPermissions& Permissions() override { return permissions_; }
  DesktopRemoteConfig& RemoteConfig() override { return remoteConfig_; }
  DesktopReview& Review() override { return review_; }
  DesktopAds& Ads() override { return ads_; }
  DesktopStore& Store() override { return store_; }

 private:
  DesktopDevice device_;
  DesktopAnalytics analytics_;
  DesktopAttribution attribution_;
  DesktopConsent consent_;
  DesktopFacebook facebook_{device_.info.uniqueId};
  DesktopGoogleSignIn google_{device_.info.uniqueId};
  DesktopNativeHost native_{device_.info.uniqueId};
  DesktopNotifications notifications_;
  DesktopPermissions permissions_;
  DesktopRemoteConfig remoteConfig_;
  DesktopReview review_;
  DesktopAds ads_;
  DesktopStore store_;
};

}  // namespace vorn
