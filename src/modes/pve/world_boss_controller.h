#pragma once

#include "app/basic_module.h"
#include "core/json.h"
#include "modes/pve/world_boss_state.h"
#include "net/realtime/mode_connections.h"

namespace vorn {

/// The lobby of the world boss.
class WorldBossController : public BasicModule, public WorldBossState {
 public:
  /// Runs once, when the screen has opened.
  static inline Action<> OnComplete;
  /// One of the two runs, once, when `MainGameController::GetInfoWorldBoss` has its answer.
  static inline Action<> OnGetDataComplete, OnGetDataRefused;
  /// The latest information, and the copy from which the home screen reads the boss's weeks.
  static inline JsonMap DataInit, DataInitToNotify;
  /// The battle's map: "world_boss_" and the current boss's element.
  static inline std::string CURRENT_BG;
  /// How the next fight is paid: "battle_ticktet" or "free"; and its tickets.
  static inline std::string TYPE_COST;
  static inline int COST_GEM = 0;

  /// The lobby's realtime connection, which the battle borrows.
  Ref<SmartFoxBasic> GetSmartFoxBasic() const { return _SFSWorldBoss; }

 protected:
  Ref<SFSWorldBoss> _SFSWorldBoss;
};

}  // namespace vorn
