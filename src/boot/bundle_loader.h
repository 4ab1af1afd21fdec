#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/enums.h"
#include "engine/base/action.h"
#include "engine/scene/routine.h"

namespace vorn {

class AssetBundleHelper;

/// One call of `AssetBundleHelper::LoadAssetBundle`. A shipped bundle comes from the application's own files. A hosted
/// one comes through the download cache, or else from a private copy on the device, which is downloaded if need be.
class BundleLoader {
 public:
  static Routine Run(std::vector<std::string> names, Enums::TypeLoading type, Action<> onComplete);

 private:
  struct Hosted;

  BundleLoader(size_t count, Enums::TypeLoading type);

  void openShipped(const std::string& name);
  Routine download(Hosted bundle);
  Routine downloadPrivateCopy(Hosted bundle);
  void showProgress(float ofCurrentBundle) const;
  void logSuccess(const char* label, const Hosted& bundle) const;
  void giveUp(bool switchToBackupHosts);

  AssetBundleHelper& registry;
  Enums::TypeLoading type;
  /// Each name's part of the progress bar, in per cent.
  float share;
  int finished = 0;
  bool failed = false;
};

}  // namespace vorn
