/*
 * Ties one pet's skill to the engine's current attacker and defender and supplies the rolls and
 * attachments that its effects are built from. Effects go to the defender through `origin`, which
 * carries the attacker, pet and skill behind them.
 */
#include "battle/rules/skills/skill_caster.h"

#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/server_game_logic_basic.h"
#include "core/config/skill_model.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"

namespace vorn {

// Members are set in the order of their declaration, so `star` and `skillLevel` can already use
// `attacker`.
SkillCaster::SkillCaster(ServerGameLogicBasic& engine, int petId, const SkillModel& skill, int typeSkill)
    : engine(engine),
      attacker(*engine.UserAttack),
      defender(*engine.UserDefend),
      skill(skill),
      petId(petId),
      typeSkill(typeSkill),
      star(attacker.GetUserPet(petId)->Star),
      skillLevel(GameUtilities::GetLevelSkillUserPet(attacker.GetUserPet(petId), typeSkill)),
      origin{&attacker, petId, skill.Id},
      valueUpgradePercent(attacker.GetChanceMultiplier()) {}

bool SkillCaster::rollScaled(float percent) const { return engine.trueRandom(valueUpgradePercent * percent); }

float SkillCaster::chanceOf(const JsonMap& block) const {
  return GrownPercent(block, Param::PERCENT, Param::PERCENT_IN_BY_STAR, star);
}

// Each entry gets a new roll at the sum so far: chances of 20 and 30 are tried at 20 and then at
// 50. The attacker's multiplier plays no part.
const JsonEntry* SkillCaster::pickByRunningSum(const JsonMap& entries) const {
  return PickByRunningSum(entries, [this](float sum) { return engine.trueRandom(sum); });
}

void SkillCaster::afflict(const JsonEntry& entry) const {
  if (const int id = EffectIdOf(entry.key); id >= 1) origin.Attach(defender, id, entry.value.AsMap());
}

void SkillCaster::afflictByChance(const JsonMap& block) const {
  for (const auto& [key, value] : block.GetDictionary(Param::ATTACH_EFFECT)) {
    const JsonMap entry = value.AsMap();
    if (rollScaled(entry.GetFloat(Param::PERCENT))) origin.Attach(defender, EffectIdOf(key), entry);
  }
}

}  // namespace vorn
