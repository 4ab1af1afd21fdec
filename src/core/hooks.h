#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vorn {

class Bundle;
class Node;
template <class T>
class Ref;
template <class T>
class Shared;

/// A call from a lower layer into a higher one. It does nothing, and gives the result's default, until it is wired.
template <typename Signature>
class Hook;

template <typename Result, typename... Args>
class Hook<Result(Args...)> {
 public:
  Hook& operator=(std::function<Result(Args...)> target) {
    target_ = std::move(target);
    return *this;
  }
  explicit operator bool() const { return static_cast<bool>(target_); }
  Result operator()(Args... args) const { return target_ ? target_(std::forward<Args>(args)...) : Result(); }

 private:
  std::function<Result(Args...)> target_;
};

/// One parameter of an analytics event: `ParamEvent{"gold", 5}` or `ParamEvent{"source", "shop"}`.
struct ParamEvent {
  std::string Name;
  std::variant<int64_t, std::string, double> Value;

  bool operator==(const ParamEvent&) const = default;
};

/// What the shared records and helpers ask of the layers above them. `src/main/` wires these; tests wire their own.
struct Hooks {
  /// The alert whose OK reloads the game.
  static Hook<void(const std::string& reason, bool log)> ShowPopUpAlertConnectionError;
  /// Posts a line to the server's error log.
  static Hook<void(const std::string& text)> InsertLogError;
  /// Uploads the per-user settings.
  static Hook<void(const std::string& json)> SaveDataSetting;
  /// Tells the chat server the player's new guild.
  static Hook<void(const std::string& clubId)> UpdateClubId;
  static Hook<void(const std::string& name, const std::vector<ParamEvent>& parameters)> LogEvent;
  /// Read it through Localised, which falls back to the key.
  static Hook<std::string(const std::string& key)> GetTextByKey;
  static Hook<void(int previousLevel, int level)> HandleLevelUp;
  /// Refreshes the level on the home screen, if there is one.
  static Hook<void()> ShowLevelInHome;
  static Hook<void(const std::string& pointType, int value, int materialId)> AddPrizeRushPoint;
  /// Empty unless the bundle is loaded.
  static Hook<Shared<Bundle>(const std::string& name)> GetAssetBundleByName;
  /// Takes a reward item back into its pool.
  static Hook<void(const Ref<Node>& item)> AddPool;
  /// In megabytes.
  static Hook<int()> SystemMemorySize;

  static std::string Localised(const std::string& key);
  /// Unwires every hook above.
  static void Reset();
};

}  // namespace vorn
