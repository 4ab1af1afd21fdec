#pragma once

#include "core/config/boss_stats.h"

namespace vorn {

/// A hunted guardian, which keeps its wounds between battles. It has no star, skill levels or guardian of its own.
struct DataHuntGuardian : BossStats {
  explicit DataHuntGuardian(const JsonMap& data);

  int GuardianId = 0;
  // What passing the boss without a fight takes.
  int PassPow = 0;
  int PassStar = 0;
  int PassCost = 0;
  /// Turns between two uses of its skill.
  int TurnSkill = 0;
  JsonMap SkillConfig;
  /// Its skill ids, under "1".
  JsonMap SkillGuardian;
};

}  // namespace vorn
