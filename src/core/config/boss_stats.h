#pragma once

#include <cstdint>

#include "core/json.h"
#include "core/number_map.h"

namespace vorn {

/// The computer-controlled boss of a stage or opponent record. What a kind of record does not carry stays 0 or absent.
struct BossStats {
  /// The pet type, or 1000000 plus the guardian type.
  int BossId = 0;
  int Level = 0;
  int Star = 0;
  int64_t Hp = 0;
  /// Equal to Hp, except for the bosses that keep their wounds between battles.
  int64_t MaxHp = 0;
  int Damage = 0;
  float Critical = 0;
  float Armor = 0;
  float ArmorPenetration = 0;
  float PointArmorPenetration = 0;
  int ReduceDamage = 0;
  /// Selects the move strategy, 1 to 6.
  int Iq = 0;
  int LimitTurn = 0;
  ObscuredFloatMap ResistBranch;
  ObscuredIntMap LevelBranchSoul;
  /// Skill slot to level.
  ObscuredIntMap Skill;
  /// The support pets, under "list_pet".
  JsonMap Support;
  /// An owned-guardian record; empty for none.
  JsonMap Guardian;

 protected:
  explicit BossStats(const JsonMap& data);

  /// Some records take these three as whole numbers, so that a fraction reads 0.
  void readArmorAsIntegers(const JsonMap& data);
};

}  // namespace vorn
