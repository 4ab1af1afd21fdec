#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "battle/rules/skills/skill_caster.h"

namespace vorn {

/// One activation of a usable skill. A skill is data: its configuration holds blocks, which run here in a fixed order.
/// The hit comes before the skill's effects, or with "attack_is_final" after them, so that they can raise it.
class SkillCast : SkillCaster {
 public:
  SkillCast(ServerGameLogicBasic& engine, int petId, const SkillModel& skill, int typeSkill);

  /// Pays for the skill, applies it and gives its "res_skill".
  RealtimeObject Run();

 private:
  bool isUltimate() const;
  void pay();
  void runSpecialSkills();
  RealtimeObject finish();
  RealtimeObject createResSkill() const;
  RealtimeObject specialResult(int effectId) const;
  /// Gives the attacker's gain.
  int64_t healAttacker(int64_t amount);
  void drainMana(int mana);
  void drainRage(int rage);

  // The hit.
  float rollArmorBonus() const;
  int baseHit(float armorPenetration);
  int raiseByCritical(int hit, float percent);
  int computeFirstHit(float armorBonus);
  int computeFinalHit(float armorBonus);
  int raiseBySpecialResults(int hit);
  float getValueBonusByBranchSoul() const;
  float skillBonus() const;
  float bonusFromSpecialResults(float bonus) const;
  int64_t completeHit(int hit, float bonus);
  void dealHit(int64_t total);
  void healAfterHit();
  void explode();
  bool hurtSelf(const RealtimeObject& resSkill);

  // The side blocks.
  void runHuyetQuy();
  void runPhaGiap();
  void runClean();
  void runAbsorbMana();
  void runOwnHeal();
  int runThanhKiem();
  void runKichNo();
  void detonate(ServerDataEffect& effect, const JsonMap& entry);
  int runNhatBongPhaThien(int hit);
  int shareOfDefenderMaxHp(const JsonMap& block) const;
  int shareOfOwnMaxHp(const JsonMap& entry) const;

  // The attached effects.
  void attachEffects();
  bool decideEntry(int id, const JsonMap& entry, const std::map<std::string, bool>& outcomes) const;
  void applyEntry(int id, const JsonMap& entry);
  void healIfAlive(int amount);
  void stackShield(const JsonMap& entry) const;
  void raiseWaterShield(const JsonMap& entry);
  void markOrTrigger(int id, const JsonMap& entry, bool renews) const;
  void burstBleeding(const JsonMap& entry);

  int64_t damage = 0;
  int64_t buff;
  bool isCrit = false;
  bool healed = false;
  // The hit points from which "buff" and "damage" are measured.
  int64_t healReference = 0;
  int64_t damageReference = 0;

  // Side damages. Each order deals only some of them: the first "huyet_quy", the final one the detonations.
  int damageHuyetQuy = 0;
  int damagePhaGiap = 0;
  int64_t damageDetonated = 0;
  bool swordStruck = false;

  RealtimeObject attRes = RealtimeObject::New();
  RealtimeObject buffRes = RealtimeObject::New();
  // Absent until something is written into them.
  RealtimeObject dataVisual;
  RealtimeObject dataSpecSkill;
};

}  // namespace vorn
