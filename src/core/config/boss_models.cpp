/*
 * Builds the boss records of four game modes from JSON maps. Three of them let the BossStats
 * constructor read the shared fields and then add or correct their own, so anything set in a
 * constructor body wins over the base reading. ClubBossModel stands apart: it reads its fields
 * itself and holds its resistances and skills as unconverted maps.
 */
#include "core/config/boss_models.h"

#include "core/constants/properties_key.h"
#include "core/constants/server_key.h"

namespace vorn {

TowerModel::TowerModel(const JsonMap& data)
    : BossStats(data),
      Floor(data.GetInt(PropertiesKey::FLOOR)),
      PassPow(data.GetInt(PropertiesKey::PASS_POW)),
      Background(data.GetInt(PropertiesKey::BACKGROUND)),
      Gift(data.GetDictionary(PropertiesKey::GIFT)) {
  // The base constructor has read this key with GetInt; the 64-bit reading must replace both
  // fields together, or Hp and MaxHp would differ on a large floor.
  Hp = MaxHp = data.GetLong(PropertiesKey::HP).Value();
}

WorldBossModel::WorldBossModel(const JsonMap& data)
    : BossStats(data), Node(data.GetInt(PropertiesKey::NODE)), Gift(data.GetDictionary(PropertiesKey::GIFT)) {
  // Only the maximum is replaced: with hp 300 and max_hp 1000 the record holds a boss at 300 of
  // 1000.
  MaxHp = data.GetInt("max_hp").Value();
  // Both fields are cleared after the base reading, so values the record carries for them have no
  // effect.
  ReduceDamage = 0;
  LevelBranchSoul = {};
}

AcientTreasureBossModel::AcientTreasureBossModel(const JsonMap& data)
    : BossStats(data),
      Branch(data.GetString(PropertiesKey::BRANCH)),
      Node(data.GetInt(PropertiesKey::NODE)),
      PassPow(data.GetInt(PropertiesKey::PASS_POW)),
      Background(data.GetInt(PropertiesKey::BACKGROUND)),
      RequirePass(data.GetInt(PropertiesKey::REQUIRE_PASS)),
      IsBoss(data.GetInt(PropertiesKey::IS_BOSS) == 1),
      Gift(data.GetDictionary(PropertiesKey::GIFT)) {}

ClubBossModel::ClubBossModel(const JsonMap& data)
    : Diff(data.GetInt(ServerKey::DIFF)),
      Node(data.GetInt(PropertiesKey::NODE)),
      BossId(data.GetInt(PropertiesKey::BOSS_ID)),
      Level(data.GetInt(PropertiesKey::LEVEL)),
      Star(data.GetInt(PropertiesKey::STAR)),
      Hp(data.GetInt(PropertiesKey::HP)),
      Damage(data.GetInt(PropertiesKey::DAMAGE)),
      Critical(data.GetFloat(PropertiesKey::CRITICAL)),
      Armor(data.GetFloat(PropertiesKey::ARMOR)),
      ArmorPenetration(data.GetFloat(PropertiesKey::ARMOR_PENETRATION)),
      ReduceDamage(data.GetInt(PropertiesKey::REDUCE_DAMAGE)),
      Iq(data.GetInt(PropertiesKey::IQ)),
      LimitTurn(data.GetInt(PropertiesKey::LIMIT_TURN)),
      ResistBranch(data.GetDictionary(PropertiesKey::RESIST_BRANCH)),
      Skill(data.GetDictionary(PropertiesKey::SKILL)),
      Support(data.GetDictionary(PropertiesKey::SUPPORT)),
      Guardian(data.GetDictionary(PropertiesKey::GUARDIAN)),
      Gift(data.GetDictionary(PropertiesKey::GIFT)) {}

}  // namespace vorn
