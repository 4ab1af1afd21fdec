#pragma once

#include <string>

#include "core/json.h"
#include "core/number_map.h"

namespace vorn {

/// The fixed definition of one piece of pet equipment.
struct EquipModel {
  explicit EquipModel(const JsonMap& data);

  int Id = 0;
  std::string Name;
  int SetId = 0;
  /// What forging this piece produces; 0 when it cannot be forged further.
  int NextId = 0;
  int Star = 0;
  /// The slot in which it is worn.
  int Type = 0;
  int Quality = 0;
  int Damage = 0;
  int PercentDamage = 0;
  int Hp = 0;
  int PercentHp = 0;
  float Armor = 0;
  float PercentArmor = 0;
  float ArmorPenetration = 0;
  float PointArmorPenetration = 0;
  float Critical = 0;
  int ReduceDamage = 0;
  int GoldUpgrade = 0;
  int Sell = 0;
  ObscuredFloatMap ResistBranch;
  int PercentResistBranch = 0;
};

}  // namespace vorn
