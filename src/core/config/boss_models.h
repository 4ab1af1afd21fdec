#pragma once

#include <string>

#include "core/config/boss_stats.h"

namespace vorn {

/// One floor of the tower; the only stage whose hit points may exceed 32 bits.
struct TowerModel : BossStats {
  explicit TowerModel(const JsonMap& data);

  int Floor = 0;
  int PassPow = 0;
  int Background = 0;
  JsonMap Gift;
};

/// The world boss. It has no damage reduction and no branch souls.
struct WorldBossModel : BossStats {
  explicit WorldBossModel(const JsonMap& data);

  int Node = 0;
  JsonMap Gift;
};

/// One node of an element's ancient-treasure track.
struct AcientTreasureBossModel : BossStats {
  explicit AcientTreasureBossModel(const JsonMap& data);

  std::string Branch;
  int Node = 0;
  int PassPow = 0;
  int Background = 0;
  int RequirePass = 0;
  bool IsBoss = false;
  JsonMap Gift;
};

/// One guild boss. Its battle runs on the server, so the client only lists it and keeps its maps as they came.
struct ClubBossModel {
  explicit ClubBossModel(const JsonMap& data);

  int Diff = 0;
  int Node = 0;
  int BossId = 0;
  int Level = 0;
  int Star = 0;
  int Hp = 0;
  int Damage = 0;
  float Critical = 0;
  float Armor = 0;
  float ArmorPenetration = 0;
  int ReduceDamage = 0;
  int Iq = 0;
  int LimitTurn = 0;
  JsonMap ResistBranch;
  JsonMap Skill;
  JsonMap Support;
  JsonMap Guardian;
  JsonMap Gift;
};

}  // namespace vorn
