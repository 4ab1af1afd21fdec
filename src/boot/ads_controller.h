#pragma once

#include <string>

#include "engine/scene/component.h"
#include "platform/rewarded_video.h"

namespace vorn {

/// Connects the screens to the ad-mediation service's rewarded videos.
class AdsController : public Component {
 public:
  void initAds();
  bool IsRewardedVideoAvailable() const;
  void ShowRewardedVideoButtonClicked(const std::string& placement);

 private:
  void onAvailabilityChanged(bool available);
  void onRewarded(const std::string& rewardName, int amount, const std::string& placement);
  void onClosed();
  void onShowFailed(int code, const std::string& description);
  Routine reportReady();
};

/// Reports what an impression earned.
struct AnalyticsRevenueAds {
  static void SendEvent(const RewardedVideoService::Impression& impression);
};

}  // namespace vorn
