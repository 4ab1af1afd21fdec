/*
 * Works out a guardian's bonuses from its type record and its own levels. Each getter names one of
 * the record's lists, and passiveSum weighs the entries of that list by the four passive levels,
 * reading them through bonusAt. Damage and hp add one more entry, chosen by Evolve. The record is
 * looked up once, at construction, while the levels are read anew on each call.
 */
#include "core/player/user_guardian.h"

#include <fmt/core.h>

#include "core/constants/properties_key.h"
#include "core/realtime_object.h"
#include "core/utilities/records.h"
#include "core/vorn_logger.h"

namespace vorn {

// Members are initialised in the order of their declaration, so Id already holds 1 here. Declaring
// guardianModel above Id would make the lookup read an unset id.
UserGuardian::UserGuardian() : guardianModel(GameUtilities::GetGuardianModelById(Id)) {}

UserGuardian::UserGuardian(const JsonMap& dataPet)
    : Id(dataPet.GetInt(PropertiesKey::GUARDIAN_ID)),
      Level(dataPet.GetInt(PropertiesKey::LEVEL)),
      Evolve(dataPet.GetInt(PropertiesKey::EVOLVE)),
      Stat(dataPet.GetInt(PropertiesKey::STAT)),
      LevelPassive1(dataPet.GetInt(PropertiesKey::LEVEL_PASSIVE_1)),
      LevelPassive2(dataPet.GetInt(PropertiesKey::LEVEL_PASSIVE_2)),
      LevelPassive3(dataPet.GetInt(PropertiesKey::LEVEL_PASSIVE_3)),
      LevelPassive4(dataPet.GetInt(PropertiesKey::LEVEL_PASSIVE_4)),
      Piece(dataPet.GetInt(PropertiesKey::PIECE)),
      guardianModel(GameUtilities::GetGuardianModelById(Id)) {}

float UserGuardian::bonusAt(BonusList list, int index) const {
  if (!guardianModel) return 0;
  const std::vector<float>& bonuses = (*guardianModel).*list;
  // A list may be shorter than the passives or the evolve stage asks for, so an index outside it
  // counts 0. std::ssize is signed, which keeps the comparison with an int signed too.
  return index >= 0 && index < std::ssize(bonuses) ? bonuses[index] : 0;
}

float UserGuardian::passiveSum(BonusList list) const {
  float sum = 0;
  int passive = 0;
  // The order matters, as the first level goes with entry 0. A list of 1.5, 2, 0 and 0.5 with all
  // levels at 2 gives 3 + 4 + 0 + 1 = 8.
  for (const int level : {LevelPassive1, LevelPassive2, LevelPassive3, LevelPassive4}) {
    sum += bonusAt(list, passive++) * static_cast<float>(level);
  }
  return sum;
}

float UserGuardian::GetCritBonus() const { return passiveSum(&GuardianModel::ConfigCritical); }
float UserGuardian::GetArmorBonus() const { return passiveSum(&GuardianModel::ConfigArmor); }
float UserGuardian::GetArmorPenetrationBonus() const { return passiveSum(&GuardianModel::ConfigArmorPenetration); }
float UserGuardian::GetSkillBonus() const { return passiveSum(&GuardianModel::ConfigBonusSkill); }
float UserGuardian::GetResistBranchBonus() const { return passiveSum(&GuardianModel::ConfigResistBranch); }
float UserGuardian::GetReduceDamage() const { return passiveSum(&GuardianModel::ConfigReduceDamage); }

float UserGuardian::GetDamageBonus() const {
  // Evolve is used as a zero-based index, so stage 1 reads the second entry. It is added once and
  // not multiplied by a level.
  return passiveSum(&GuardianModel::ConfigDamage) + bonusAt(&GuardianModel::ConfigDamageEvolve, Evolve);
}

float UserGuardian::GetHpBonus() const {
  return passiveSum(&GuardianModel::ConfigHp) + bonusAt(&GuardianModel::ConfigHpEvolve, Evolve);
}

JsonMap UserGuardian::ToDictionary() const {
  return {{PropertiesKey::GUARDIAN_ID, Id},
          {PropertiesKey::LEVEL, Level},
          {PropertiesKey::EVOLVE, Evolve},
          {PropertiesKey::LEVEL_PASSIVE_1, LevelPassive1},
          {PropertiesKey::LEVEL_PASSIVE_2, LevelPassive2},
          {PropertiesKey::LEVEL_PASSIVE_3, LevelPassive3},
          {PropertiesKey::LEVEL_PASSIVE_4, LevelPassive4}};
}

// Built from the line-up entry, so a key added there reaches the log as well.
RealtimeObject UserGuardian::ToSFSObjectLog() const { return ToDictionary().ToSFSObject(); }

void UserGuardian::Test() const {
  VornLogger::Log(fmt::format("GetCritBonus {}", GetCritBonus()));
  VornLogger::Log(fmt::format("GetArmorBonus {}", GetArmorBonus()));
  VornLogger::Log(fmt::format("GetArmorPenetrationBonus {}", GetArmorPenetrationBonus()));
  VornLogger::Log(fmt::format("GetSkillBonus {}", GetSkillBonus()));
  VornLogger::Log(fmt::format("GetResistBranchBonus {}", GetResistBranchBonus()));
}

}  // namespace vorn
