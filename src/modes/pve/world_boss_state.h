#pragma once

namespace vorn {

/// What the battle screen must know of the world boss. `WorldBossController` derives from it.
struct WorldBossState {
  /// The boss's hit points over all players' battles, in per cent; -1 outside its battle.
  static inline float CURRENT_PERCENT_HP = -1;
};

}  // namespace vorn
