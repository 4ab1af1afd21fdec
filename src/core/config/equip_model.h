#pragma once

#include <string>

#include "core/json.h"
#include "core/number_map.h"

namespace vorn {

/// The fixed definition of one piece of pet equipment. Its grades and amounts stay clamped as read, so that what is
/// worked out of them saturates; its ids and its slot only name records.
struct EquipModel {
  explicit EquipModel(const JsonMap& data);

  int Id = 0;
  std::string Name;
  int SetId = 0;
  /// What forging this piece produces; 0 when it cannot be forged further.
  int NextId = 0;
  ClampedInt Star;
  /// The slot in which it is worn.
  int Type = 0;
  ClampedInt Quality;
  ClampedInt Damage;
  ClampedInt PercentDamage;
  ClampedInt Hp;
  ClampedInt PercentHp;
  float Armor = 0;
  float PercentArmor = 0;
  float ArmorPenetration = 0;
  float PointArmorPenetration = 0;
  float Critical = 0;
  ClampedInt ReduceDamage;
  ClampedInt GoldUpgrade;
  ClampedInt Sell;
  ObscuredFloatMap ResistBranch;
  ClampedInt PercentResistBranch;
};

}  // namespace vorn
