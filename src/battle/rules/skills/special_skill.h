#pragma once

#include <cstdint>

#include "battle/rules/skills/skill_caster.h"

namespace vorn {

inline constexpr const char* kExplosionDamageKey = "dmg_bung_no";

/// One entry of a skill's "special_effect" block: a hand-made behaviour that its effect id selects. It reports to the
/// screen, and to the skill's final hit, through its result object.
class SpecialSkill : SkillCaster {
 public:
  SpecialSkill(ServerGameLogicBasic& engine, int petId, const SkillModel& skill, int typeSkill, JsonMap dataEffect,
               RealtimeObject resEffect);

  /// An id without a behaviour does nothing. `finalDamage` is what the skill has dealt so far.
  void actionSpecSkill(int effectId, int64_t finalDamage);

 private:
  /// The entry's chance, read as whole numbers.
  int standardChance() const;
  bool rollStandard() const { return rollScaled(standardChance()); }
  JsonMap config(const char* key) const { return dataEffect.GetDictionary(key); }
  JsonMap effectsOf(const char* configKey) const;
  /// Heals the attacker, reports "buff_res" and gives the gain.
  int64_t healAttacker(int amount) const;
  void reportCritical(const JsonMap& critical) const;
  void reportHitBonus() const;

  // Board pieces.
  void markPieces(int effectId) const;
  template <class Holder>
  Holder& holder(int effectId) const;

  // Counters and marks.
  void chargeThorMark() const;
  void summonClone() const;
  void plantSeed() const;
  void entangle() const;
  void buildCritical() const;
  void restartStack(int effectId) const;
  bool triggerMark(int effectId, const JsonMap& block) const;
  void logicSkillHoaAn3056() const;
  void harden() const;
  void chargeExplosion(int64_t finalDamage) const;

  // Random picks.
  void pickWukongStrike() const;
  void logicSkillRandom3056() const;
  void strikeWith(const JsonEntry& pick) const;
  void afflictByRange(const char* configKey) const;
  void chainLightning() const;
  void pickLorraineVine() const;

  // Hit-point conditions and steals.
  void duel() const;
  void strikeHealthy() const;
  void blessOrBurn() const;
  void stealPower() const;
  void stripBuffs() const;

  const JsonMap dataEffect;
  const RealtimeObject resEffect;
};

}  // namespace vorn
