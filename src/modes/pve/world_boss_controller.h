#pragma once

#include "app/basic_module.h"
#include "core/json.h"

namespace vorn {

/// The lobby of the world boss.
class WorldBossController : public BasicModule {
 public:
  /// Runs once, when the screen has opened.
  static inline Action<> OnComplete;
  /// One of the two runs, once, when `MainGameController::GetInfoWorldBoss` has its answer.
  static inline Action<> OnGetDataComplete, OnGetDataRefused;
  /// The latest information, and the copy from which the home screen reads the boss's weeks.
  static inline JsonMap DataInit, DataInitToNotify;
};

}  // namespace vorn
