#pragma once

namespace vorn {

/// What the native side tells the video gifts screen, whether or not it exists yet. Defined in rewards/offers/.
struct VideoAdsNotices {
  static inline bool ALLOW_TRACKING = false;

  /// Passes the tracking-consent status on to the screen, if there is one.
  static void HideLockAllowAds(int status);
};

}  // namespace vorn
