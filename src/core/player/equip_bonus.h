#pragma once

#include <string_view>

#include "core/json.h"
#include "core/number_map.h"

namespace vorn {

struct EquipModel;

/// The summed effect of the equipment that one pet wears, set bonuses included.
class EquipBonus {
 public:
  /// Back to no bonus. DataBonusSet stays until the next parse.
  void ResetData();
  /// Adds what is worn (slot to equipment id). An unknown id is reported and ends the parse with what was summed so
  /// far.
  void ParseData(const JsonMap& bonusEquip);
  /// Adds one set bonus: the first stat that the entry holds, and only that one.
  void AddValueBonus(const JsonMap& dataBonus);
  void MergeResistBranch(const ObscuredFloatMap& resist);
  float GetResistByBranch(std::string_view branch) const { return ResistBranch.Get(branch); }
  JsonMap ToDictionary() const;

  float Armor = 0;
  float ArmorPenetration = 0;
  float PointArmorPenetration = 0;
  float Critical = 0;
  ClampedInt Damage;
  ClampedInt Hp;
  float PercentHp = 0;
  float PercentDamage = 0;
  float PercentArmor = 0;
  /// The factor on damage taken: 1 is no reduction.
  float ReduceDamage = 1;
  ClampedInt PercentResistBranch;
  ObscuredFloatMap ResistBranch;
  /// Set key (quality x 100 + star) to the pieces that count toward it.
  ObscuredIntMap SetEquip;
  /// The active set bonuses, under "bonus1", "bonus2" and so on.
  JsonMap DataBonusSet;

 private:
  static ClampedInt getValueBonus(const JsonMap& dataBonus, std::string_view key) { return dataBonus.GetInt(key); }
  void addPiece(const EquipModel& model);
  void addSetBonuses(int setKey, int pairs);
};

}  // namespace vorn
