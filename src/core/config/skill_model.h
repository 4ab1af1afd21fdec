#pragma once

#include <string>

#include "core/json.h"

namespace vorn {

/// The fixed definition of one pet skill. What it does is data in SkillConfig, which the battle rules interpret.
struct SkillModel {
  explicit SkillModel(const JsonMap& data);

  /// Fires by itself once the mana is there.
  bool IsAutoSkill() const { return ManaCost > 0; }
  /// Paid with rage; the only kind that a support pet brings into the battle.
  bool IsSupportSkill() const { return AngryCost > 0; }

  /// In per cent, unlike the fractions below.
  float Percent() const;
  float Factor() const;
  float IncreaseByLevel() const;
  float ArmorPenetration() const;
  float SkipArmor() const;
  float BuffOnMaxHp() const;
  float BuffOnMaxHpInByStar() const;
  float BuffFactor() const;
  float BuffIncreaseByLevel() const;
  bool TrueDamage() const;
  bool AttackIsFinal() const;

  // The blocks of SkillConfig; absent when the skill has no such block.
  JsonMap AttachEffect() const;
  JsonMap SpecialEffect() const;
  JsonMap Critical() const;
  JsonMap NhatBongPhaThien() const;
  JsonMap HuyetQuy() const;
  JsonMap TinhHoa() const;
  JsonMap ThanhKiem() const;
  JsonMap AbsorbMana() const;
  JsonMap Clean() const;
  JsonMap KichNo() const;
  JsonMap PhaGiap() const;

  /// The skill's entry in the battle log.
  RealtimeObject ToSFSObject() const;

  int Id = 0;
  std::string Name;
  int ManaCost = 0;
  int AngryCost = 0;
  std::string Detail;
  float WeightDefend = 0;
  float WeightAttack = 0;
  int Type = 0;
  int CoolDown = 0;
  std::string Anim;
  /// JSON text of a list of {"color", "tag_name"}.
  std::string Tag;
  JsonMap SkillConfig;
};

}  // namespace vorn
