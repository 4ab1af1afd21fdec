/*
 * Reads the combat values that the boss records of several modes share, straight from one JSON
 * map. Derived records run this constructor first and may then overwrite what their mode treats
 * differently.
 */
#include "core/config/boss_stats.h"

#include "core/constants/properties_key.h"

namespace vorn {

// MaxHp copies Hp, which works because Hp is declared before it and members are initialised in
// declaration order. Support and Guardian stay raw maps, while the resistances, soul levels and
// skills are converted to number maps here.
BossStats::BossStats(const JsonMap& data)
    : BossId(data.GetInt(PropertiesKey::BOSS_ID)),
      Level(data.GetInt(PropertiesKey::LEVEL)),
      Star(data.GetInt(PropertiesKey::STAR)),
      Hp(data.GetInt(PropertiesKey::HP)),
      MaxHp(Hp),
      Damage(data.GetInt(PropertiesKey::DAMAGE)),
      Critical(data.GetFloat(PropertiesKey::CRITICAL)),
      Armor(data.GetFloat(PropertiesKey::ARMOR)),
      ArmorPenetration(data.GetFloat(PropertiesKey::ARMOR_PENETRATION)),
      PointArmorPenetration(data.GetFloat(PropertiesKey::POINT_ARMOR_PENETRATION)),
      ReduceDamage(data.GetInt(PropertiesKey::REDUCE_DAMAGE)),
      Iq(data.GetInt(PropertiesKey::IQ)),
      LimitTurn(data.GetInt(PropertiesKey::LIMIT_TURN)),
      ResistBranch(data.GetDictionary(PropertiesKey::RESIST_BRANCH).ToDictionaryObscuredFloat()),
      LevelBranchSoul(data.GetDictionary(PropertiesKey::LEVEL_BRANCH_SOUL).ToDictionaryObscuredInt()),
      Skill(data.GetDictionary(PropertiesKey::SKILL).ToDictionaryObscuredInt()),
      Support(data.GetDictionary(PropertiesKey::SUPPORT)),
      Guardian(data.GetDictionary(PropertiesKey::GUARDIAN)) {}

// Must run after the constructor, since it overwrites the three values read there with GetFloat.
void BossStats::readArmorAsIntegers(const JsonMap& data) {
  Armor = static_cast<float>(data.GetInt(PropertiesKey::ARMOR));
  ArmorPenetration = static_cast<float>(data.GetInt(PropertiesKey::ARMOR_PENETRATION));
  PointArmorPenetration = static_cast<float>(data.GetInt(PropertiesKey::POINT_ARMOR_PENETRATION));
}

}  // namespace vorn
