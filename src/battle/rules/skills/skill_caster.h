#pragma once

#include "battle/rules/effects/server_data_effect.h"

namespace vorn {

class ServerGameLogicBasic;
struct SkillModel;

/// One pet of the attacker using one skill, and what all parts of a skill do with that: roll, pick and attach.
class SkillCaster {
 protected:
  SkillCaster(ServerGameLogicBasic& engine, int petId, const SkillModel& skill, int typeSkill);

  /// Rolls a chance that the attacker's effects scale.
  bool rollScaled(float percent) const;
  /// The "percent" of a block, grown by the pet's stars.
  float chanceOf(const JsonMap& block) const;
  /// Rolls the running sum of the entries' chances until one passes; null when none does.
  const JsonEntry* pickByRunningSum(const JsonMap& entries) const;
  /// Attaches an entry of an "attach_effect" map to the defender, if its key is an effect id.
  void afflict(const JsonEntry& entry) const;
  /// Attaches to the defender each entry of the block's "attach_effect" that passes its own chance.
  void afflictByChance(const JsonMap& block) const;

  ServerGameLogicBasic& engine;
  ServerUserData& attacker;
  ServerUserData& defender;
  const SkillModel& skill;
  const int petId;
  const int typeSkill;
  const int star;
  const int skillLevel;
  const EffectOrigin origin;
  /// The attacker's chance multiplier when this part of the skill began.
  const float valueUpgradePercent;
};

}  // namespace vorn
