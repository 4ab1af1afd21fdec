#pragma once

#include <cstdint>
#include <string_view>

#include "core/json.h"
#include "core/number_map.h"

namespace vorn {

struct BossStats;

/// The stats of one computer-controlled pet in a battle. Its maps are shared with the record that it was made from.
struct DataGameAI {
  explicit DataGameAI(int petId) : BossId(petId) {}
  DataGameAI(int bossId, int mapId, int node, int iq) : Iq(iq), BossId(bossId), MapId(mapId), Node(node) {}
  /// Everything that the boss carries. MapId, Node and SkillGuardian are left to the caller.
  explicit DataGameAI(const BossStats& boss);

  /// Sets both Hp and MaxHp.
  void SetBaseData(int level, int64_t hp, int damage, float armor, float armorPenetration,
                   const ObscuredFloatMap& resistBranch);
  void SetPointArmorPenetration(float value) { PointArmorPenetration = value; }
  void SetMaxHp(int64_t value) { MaxHp = value; }
  float GetResist(std::string_view branch) const { return ResistBranch.Get(branch); }

  int Iq = 0;
  int BossId = 0;
  int MapId = 0;
  int Node = 0;
  float Armor = 0;
  /// Only a guardian boss starts the battle with these rather than with MaxHp.
  int64_t Hp = 0;
  int64_t MaxHp = 0;
  int Damage = 0;
  int Level = 0;
  int Star = 0;
  float Critical = 0;
  ObscuredFloatMap ResistBranch;
  ObscuredIntMap LevelBranchSoul;
  ObscuredIntMap Skill;
  float ArmorPenetration = 0;
  float PointArmorPenetration = 0;
  int ReduceDamage = 0;
  JsonMap SkillGuardian;
};

}  // namespace vorn
