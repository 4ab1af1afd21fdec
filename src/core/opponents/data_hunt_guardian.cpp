/*
 * Reads a hunted guardian on top of the common boss record, which the base constructor fills first
 * from the same data.
 */
#include "core/opponents/data_hunt_guardian.h"

#include "core/constants/game_constants.h"
#include "core/constants/properties_key.h"

namespace vorn {

DataHuntGuardian::DataHuntGuardian(const JsonMap& data)
    : BossStats(data),
      GuardianId(data.GetInt(PropertiesKey::ID)),
      PassPow(data.GetInt(PropertiesKey::PASS_POW)),
      PassStar(data.GetInt(PropertiesKey::PASS_STAR)),
      PassCost(data.GetInt(PropertiesKey::PASS_COST)),
      TurnSkill(data.GetInt(PropertiesKey::TURN_SKILL)),
      SkillConfig(data.GetDictionary(PropertiesKey::SKILL_CONFIG)),
      SkillGuardian(data.GetDictionary("skill_guardian")) {
  readArmorAsIntegers(data);
  // The body runs after the base, so these assignments replace whatever it read into the same
  // fields.
  BossId = GameConstants::GuardianPetId(GuardianId);
  MaxHp = data.GetInt("max_hp").Value();
  Star = 0;
  Skill = {};
  Guardian = {};
}

}  // namespace vorn
