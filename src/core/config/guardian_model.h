#pragma once

#include <string>
#include <vector>

#include "core/json.h"

namespace vorn {

/// The fixed definition of one guardian type: its passive bonuses and its chain of actions.
struct GuardianModel {
  /// Throws std::invalid_argument when a bonus list other than the damage reduction is missing.
  explicit GuardianModel(const JsonMap& data);

  // An evolve level beyond the last chain uses the last chain.
  /// The action at that place of the chain; absent, with a log line, when there is none.
  JsonMap GetAction(int evolve, int index) const;
  /// nextIndex, or one less past the chain's end: a guardian walks its chain and stays on the last action.
  int GetNextIndex(int evolve, int nextIndex) const;
  int GetCost(int evolve, int index) const;
  std::string GetSkillName(int evolve, int index) const;
  std::string GetAnim(int evolve, int index) const;

  int Id = 0;
  int Cost = 0;
  std::string Name;
  std::string Branch;
  // The two evolve lists hold one bonus per evolve level, the others the bonus per level of each of the four passives.
  std::vector<float> ConfigHp;
  std::vector<float> ConfigHpEvolve;
  std::vector<float> ConfigDamage;
  std::vector<float> ConfigDamageEvolve;
  std::vector<float> ConfigCritical;
  std::vector<float> ConfigArmor;
  std::vector<float> ConfigArmorPenetration;
  std::vector<float> ConfigResistBranch;
  std::vector<float> ConfigBonusSkill;
  std::vector<float> ConfigReduceDamage;
  /// One list of action maps per evolve level.
  JsonList ConfigActiveSkill;
};

}  // namespace vorn
