#pragma once

#include <functional>
#include <map>
#include <string>

namespace vorn {

/// The ad-mediation service, of which the game uses rewarded videos only. All callbacks come on the main thread.
class RewardedVideoService {
 public:
  struct Options {
    std::string appKey;
    std::string userId;
    /// Switches on the adapters' debugging and the ad-quality module's test mode.
    bool testMode = false;
    bool consent = false;
    std::map<std::string, std::string> metadata;
  };

  struct Impression {
    std::string adNetwork;
    std::string adUnit;
    std::string instanceName;
    std::string placement;
    std::string country;
    std::string encryptedCpm;
    double revenue = 0;
  };

  struct Listener {
    std::function<void(bool available)> availabilityChanged;
    std::function<void(const std::string& rewardName, int amount, const std::string& placement)> rewarded;
    std::function<void()> closed;
    std::function<void(int code, const std::string& description)> showFailed;
    std::function<void(const Impression&)> impression;
    /// Everything else that happens to a video: opened, started, ended, clicked.
    std::function<void(const std::string& event)> progressed;
  };

  virtual ~RewardedVideoService() = default;
  virtual std::string Name() const = 0;
  virtual std::string ShortName() const = 0;
  /// Checks the integration and starts the service, with rewards reported to the client.
  virtual void Initialize(const Options& options, Listener listener) = 0;
  /// Starts the ad-quality module. `error` is empty on success.
  virtual void StartAdQuality(const Options& options, std::function<void(const std::string& error)> done) = 0;
  virtual bool IsVideoAvailable() const = 0;
  /// An empty placement is the service's default one.
  virtual void Show(const std::string& placement) = 0;
  virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace vorn
