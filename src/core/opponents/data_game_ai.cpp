/*
 * Copies a boss record into a fighter's stats, with SetBaseData as the common step for the basic
 * ones.
 */
#include "core/opponents/data_game_ai.h"

#include "core/config/boss_stats.h"

namespace vorn {

DataGameAI::DataGameAI(const BossStats& boss) : Iq(boss.Iq), BossId(boss.BossId) {
  SetBaseData(boss.Level, boss.Hp, boss.Damage, boss.Armor, boss.ArmorPenetration, boss.ResistBranch);
  SetPointArmorPenetration(boss.PointArmorPenetration);
  // Must follow SetBaseData, which sets MaxHp to Hp: a boss with 300 of 500 hp would otherwise
  // have a maximum of 300.
  SetMaxHp(boss.MaxHp);
  Star = boss.Star;
  Critical = boss.Critical;
  ReduceDamage = boss.ReduceDamage;
  LevelBranchSoul = boss.LevelBranchSoul;
  Skill = boss.Skill;
}

void DataGameAI::SetBaseData(int level, int64_t hp, int damage, float armor, float armorPenetration,
                             const ObscuredFloatMap& resistBranch) {
  Level = level;
  Hp = MaxHp = hp;
  Damage = damage;
  Armor = armor;
  ArmorPenetration = armorPenetration;
  ResistBranch = resistBranch;
}

}  // namespace vorn
