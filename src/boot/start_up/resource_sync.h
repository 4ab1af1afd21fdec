#pragma once

#include "boot/start_up/start_up_step.h"

namespace vorn {

/// The last stage: downloads outdated bundles, loads what the home screen needs and opens the home scene.
class ResourceSync : public StartUpStep {
 public:
  void Start();

 private:
  void syncResource();
  void syncResourceComplete();

  int countSyncResource = 0;
};

}  // namespace vorn
