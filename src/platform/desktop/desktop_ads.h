#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/rewarded_video.h"

namespace vorn {

/// Plays no video: a show rewards the player on the next frame and closes on the one after.
class DesktopAds final : public RewardedVideoService {
 public:
  std::string Name() const override { return "desktop_mediation"; }
  std::string ShortName() const override { return "desktop"; }
  void Initialize(const Options& options, Listener listener) override;
  void StartAdQuality(const Options& options, std::function<void(const std::string& error)> done) override;
  bool IsVideoAvailable() const override { return started_ && available_; }
  void Show(const std::string& placement) override;
  void OnApplicationPause(bool) override {}

  void SetAvailable(bool available);

  Options startedWith;
  /// The description with which shows fail; empty when they succeed.
  std::string showFailure;
  std::string adNetwork = "desktop";
  std::vector<std::string> placementsShown;

 private:
  void play(const std::string& placement);

  Listener listener_;
  bool started_ = false;
  bool available_ = true;
};

}  // namespace vorn
