#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/shared.h"

namespace vorn {

class Bundle;
class WebRequest;

/// Gets one version of a hosted bundle through the download cache in the data folder, which keeps one version of each.
class BundleDownload {
 public:
  /// Drops the bundle's other cached versions, and downloads this one unless it is cached.
  BundleDownload(std::string name, const std::string& url, uint32_t version, const std::string& hash);

  /// Empties the whole cache; false when there was nothing in it.
  static bool ClearCache();

  bool IsDone() const;
  /// From 0 to 1.
  float Progress() const;
  /// Once done: the bundle, which is cached from now on. Empty when the transfer failed or brought no bundle.
  Shared<Bundle> Take();

  /// The transfer's error text and HTTP status; empty and 0 when there was none.
  std::string Error() const;
  int Status() const;

 private:
  std::string name;
  std::string path;
  Shared<Bundle> cached;
  std::shared_ptr<WebRequest> request;
};

}  // namespace vorn
