/*
 * Simulates rewarded videos by calling the listener in the order of a real show. Initialize has to
 * come before Show, because play uses the stored listener.
 */
#include "platform/desktop/desktop_ads.h"

#include "engine/scene/main_thread.h"

namespace vorn {
namespace {

constexpr int kShowFailureCode = 509;
constexpr const char* kDefaultPlacement = "DefaultRewardedVideo";

}  // namespace

void DesktopAds::Initialize(const Options& options, Listener listener) {
  startedWith = options;
  listener_ = std::move(listener);
  started_ = true;
  // Comes after started_ is set, since SetAvailable reports nothing before that. An availability
  // chosen earlier is thus announced now.
  SetAvailable(available_);
}

void DesktopAds::StartAdQuality(const Options&, std::function<void(const std::string&)> done) {
  MainThread::Post([done] { done(""); });
}

void DesktopAds::Show(const std::string& placement) {
  placementsShown.push_back(placement);
  MainThread::Post([this, placement] { play(placement.empty() ? kDefaultPlacement : placement); });
}

void DesktopAds::SetAvailable(bool available) {
  available_ = available;
  if (started_) MainThread::Post([this, available] { listener_.availabilityChanged(available); });
}

void DesktopAds::play(const std::string& placement) {
  // A failed show ends here, with neither a reward nor a close.
  if (!showFailure.empty()) return listener_.showFailed(kShowFailureCode, showFailure);
  listener_.progressed("opened");
  listener_.impression({.adNetwork = adNetwork, .adUnit = "rewarded_video", .placement = placement});
  // Being posted, the close arrives after the reward below.
  MainThread::Post([this] { listener_.closed(); });
  listener_.rewarded("Virtual Item", 1, placement);
}

}  // namespace vorn
