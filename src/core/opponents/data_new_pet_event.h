#pragma once

#include "core/config/boss_stats.h"

namespace vorn {

/// The boss of one node of the new-pet event.
struct DataNewPetEvent : BossStats {
  explicit DataNewPetEvent(const JsonMap& data);

  int Node = 0;
  /// The star cap of both sides.
  int LimitStar = 0;
  /// The player's chosen team, slot name to id; set by the battle launcher.
  JsonMap DataTeamUser;
};

}  // namespace vorn
