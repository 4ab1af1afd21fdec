/*
 * Reads a guardian's growth lists and answers questions about its active skill, which is a list of
 * action chains. A query picks the chain by evolve and then the action by its index in that chain.
 */
#include "core/config/guardian_model.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "core/constants/properties_key.h"
#include "core/vorn_logger.h"

namespace vorn {
namespace {

using Key = PropertiesKey;

// Throws on an absent list, which also aborts the load of the whole guardian table.
std::vector<float> RequiredList(const JsonMap& data, std::string_view key) {
  const JsonList list = data.GetList(key);
  if (!list) throw std::invalid_argument(fmt::format("Guardian {} has no list \"{}\"", data.GetInt(Key::ID), key));
  return list.ToFloats();
}

// An evolve past the last chain uses the last one: with three chains, evolve 5 reads index 2.
JsonList ChainOf(const JsonList& chains, int evolve) { return chains[std::min(evolve, chains.Count() - 1)].AsList(); }

}  // namespace

// The growth lists are mandatory except ConfigReduceDamage, which is read without the check, as is
// ConfigActiveSkill.
GuardianModel::GuardianModel(const JsonMap& data)
    : Id(data.GetInt(Key::ID)),
      Cost(data.GetInt(Key::COST)),
      Name(data.GetString(Key::NAME)),
      Branch(data.GetString(Key::BRANCH)),
      ConfigHp(RequiredList(data, Key::CONFIG_HP)),
      ConfigHpEvolve(RequiredList(data, Key::CONFIG_HP_EVOLVE)),
      ConfigDamage(RequiredList(data, Key::CONFIG_DAMAGE)),
      ConfigDamageEvolve(RequiredList(data, Key::CONFIG_DAMAGE_EVOLVE)),
      ConfigCritical(RequiredList(data, Key::CONFIG_CRITICAL)),
      ConfigArmor(RequiredList(data, Key::CONFIG_ARMOR)),
      ConfigArmorPenetration(RequiredList(data, Key::CONFIG_ARMOR_PENETRATION)),
      ConfigResistBranch(RequiredList(data, Key::CONFIG_RESIST_BRANCH)),
      ConfigBonusSkill(RequiredList(data, Key::CONFIG_BONUS_SKILL)),
      ConfigReduceDamage(data.GetList(Key::CONFIG_REDUCE_DAMAGE).ToFloats()),
      ConfigActiveSkill(data.GetList(Key::CONFIG_ACTIVE_SKILL)) {}

// A missing action is logged and returned as an absent map, so callers must be ready for one.
JsonMap GuardianModel::GetAction(int evolve, int index) const {
  JsonMap action = ChainOf(ConfigActiveSkill, evolve)[index].AsMap();
  if (!action) VornLogger::LogWarning(fmt::format("Guardian {} has no action {} at evolve {}", Id, index, evolve));
  return action;
}

// Expects an index just advanced by one. In a chain of three, 2 stays 2 and 3 falls back to 2, so
// the last action repeats.
int GuardianModel::GetNextIndex(int evolve, int nextIndex) const {
  return nextIndex >= ChainOf(ConfigActiveSkill, evolve).Count() ? nextIndex - 1 : nextIndex;
}

// This is the cost of one action, separate from the guardian's own Cost. Like the two getters
// below, it looks the action up afresh, so each call on a missing action logs again.
int GuardianModel::GetCost(int evolve, int index) const { return GetAction(evolve, index).GetInt(Key::COST).Value(); }

std::string GuardianModel::GetSkillName(int evolve, int index) const {
  return GetAction(evolve, index).GetString(Key::NAME);
}

std::string GuardianModel::GetAnim(int evolve, int index) const {
  return GetAction(evolve, index).GetString(Key::ANIM);
}

}  // namespace vorn
