#pragma once

#include <functional>
#include <string>

namespace vorn {

/// Named texts that the operator can change without releasing a new build.
class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  /// Asks the service itself, never a cache. `error` is empty on success.
  virtual void Fetch(std::function<void(const std::string& error)> done) = 0;
  /// Makes the fetched values the ones that `GetValue` gives.
  virtual void Activate(std::function<void()> done) = 0;
  /// Empty for an unknown key.
  virtual std::string GetValue(const std::string& key) const = 0;
};

}  // namespace vorn
