// The side blocks of a skill, which add damage, drain, cleanse, heal and detonate.

#include <algorithm>

#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/server_game_logic_basic.h"
#include "battle/rules/skills/skill_cast.h"
#include "core/clamped.h"
#include "core/config/skill_model.h"

namespace vorn {
namespace {

// Limits one block's damage at a time, so several side blocks together can still add more than the
// cap to a hit.
int capped(int64_t sideDamage) {
  return SaturatedCast<int>(std::min<int64_t>(sideDamage, GameConstants::MAX_DAMAGE_THANH_KIEM));
}

}  // namespace

// Works from the maximum, so the defender's wounds do not lower it. The fraction grows with the
// star of the skill's user.
int SkillCast::shareOfDefenderMaxHp(const JsonMap& block) const {
  return TruncToInt(GrownFraction(block, Param::BASE_ON_MAX_HP, Param::INCREASE_BY_STAR, star) * defender.MaxHp);
}

int SkillCast::shareOfOwnMaxHp(const JsonMap& entry) const {
  return TruncToInt(GrownFraction(entry, Param::BUFF_BASE_ON_MAX_HP, Param::BUFF_BASE_ON_MAX_HP_IN_BY_STAR, star) *
                    attacker.MaxHp);
}

/// Drains mana, and attaches the first effect whose range holds the defender's hit-point percentage.
void SkillCast::runHuyetQuy() {
  const JsonMap block = skill.HuyetQuy();
  if (!block || !rollScaled(block.GetFloat(Param::PERCENT))) return;
  drainMana(block.GetInt(Param::DECREASE_MANA).Value());
  damageHuyetQuy = capped(shareOfDefenderMaxHp(block));

  // The fraction is cut off before the comparison, and both bounds are inclusive. At 30.7 percent
  // the value is 30, so ranges of 0 to 30 and 31 to 100 leave no gap between them. The hit has not
  // landed yet, so this is the percentage from before it.
  const int percent = TruncToInt(defender.PercentHpPresent());
  for (const auto& [key, value] : block.GetDictionary(Param::ATTACH_EFFECT)) {
    const JsonMap entry = value.AsMap();
    if (entry.GetFloat("min") <= percent && percent <= entry.GetFloat("max")) {
      return origin.Attach(defender, EffectIdOf(key), entry);
    }
  }
}

/// Breaks shields.
void SkillCast::runPhaGiap() {
  const JsonMap block = skill.PhaGiap();
  if (!block || !rollScaled(chanceOf(block))) return;
  const int broken = defender.Status.RemoveStatusShield();
  // The damage counts even when there was no shield to break. Only the effects below need a broken
  // one.
  damagePhaGiap = capped(shareOfDefenderMaxHp(block));
  engine.Context.Trace(LogLevel::Debug, "damagePhaGiap {}", damagePhaGiap);
  if (broken == 0) return;
  for (const JsonEntry& entry : block.GetDictionary(Param::ATTACH_EFFECT)) afflict(entry);
}

void SkillCast::runClean() {
  const JsonMap block = skill.Clean();
  // The chance loses its fraction before the roll, so 12.9 rolls as 12. Without the block no
  // number is drawn.
  if (block && engine.trueRandom(TruncToInt(chanceOf(block)))) attacker.Status.RemoveStatusBuffInjury();
}

void SkillCast::runAbsorbMana() {
  const JsonMap block = skill.AbsorbMana();
  if (!block || !rollScaled(chanceOf(block))) return;
  const float percent = block.GetFloat(Param::BASE_ON_PRESENT);
  if (percent == 0) return;
  // Takes a share of the mana that the defender has now, rounded down, and gives the attacker the
  // same amount. With 15 percent of 90 mana that is 13.5, so 13 changes hands.
  const int mana = FloorToInt(percent * defender.Mp / 100);
  defender.UpdateMana(-mana);
  attacker.UpdateMana(mana);
  dataVisual.PutInt(Param::ABSORB_MANA, mana);
}

void SkillCast::runOwnHeal() {
  int heal = 0;
  // A configured share of the maximum wins over the heal by damage; the two are never added. With
  // 0.25 plus 0.125 per star, 2 stars and 1000 maximum hit points, the heal is 0.5 * 1000 = 500.
  if (skill.BuffOnMaxHp() > 0) {
    heal = TruncToInt((skill.BuffOnMaxHp() + skill.BuffOnMaxHpInByStar() * star) * attacker.MaxHp);
  } else {
    heal = attacker.GetHealByDamage(skill.SkillConfig, petId, skillLevel);
  }
  // Both references are taken even when nothing is healed, and before the heal, which would
  // otherwise be missing from buff.
  healReference = attacker.Hp;
  damageReference = defender.Hp;
  if (heal >= 1) healAttacker(heal);
}

/// The holy sword drains mana and rage, and gives damage that grows with the defender's wounds.
int SkillCast::runThanhKiem() {
  const JsonMap block = skill.ThanhKiem();
  if (!block || !engine.trueRandom(chanceOf(block))) return 0;
  // Tells attachEffects that the sword struck; its entry there goes by this flag and not by its
  // own roll.
  swordStruck = true;
  drainMana(TruncToInt(Fraction(block, Param::PERCENT_DECREASE_MANA) * defender.Mp));
  drainRage(TruncToInt(Fraction(block, Param::PERCENT_DECREASE_ANGRY) * defender.Ap));
  const float ofWounds = GrownFraction(block, Param::BASE_ON_LOST_HP, Param::BASE_ON_STAR_LOST_HP, star);
  // Run calls this before it deals the hit, so the wounds are those from before it. With 400 of
  // 1000 hit points left and ofWounds at 0.5, they give 300 on top of the share of the maximum.
  // The sum is made in 64 bits so that it cannot overflow before the cap.
  return capped(int64_t{shareOfDefenderMaxHp(block)} + TruncToInt(ofWounds * (defender.MaxHp - defender.Hp)));
}

/// Detonates the listed effects of the defender; when there is none, plants one from each named group instead.
void SkillCast::runKichNo() {
  const JsonMap block = skill.KichNo();
  if (!block || !rollScaled(chanceOf(block))) return;
  bool detonated = false;
  // Runs after attachEffects, so effects that this same cast has placed are looked up too. A key
  // that is no effect id gives 0 and is passed over here. The loop does not stop at the first
  // match: every listed effect that is active goes off.
  for (const auto& [key, entry] : block) {
    const int id = EffectIdOf(key);
    const Shared<ServerDataEffect> effect = id != 0 ? defender.Status.GetActive(id) : nullptr;
    if (!effect) continue;
    detonate(*effect, entry.AsMap());
    detonated = true;
  }
  if (detonated) return;

  for (const auto& [key, value] : block) {
    const JsonMap group = value.AsMap();
    if (EffectIdOf(key) != 0) continue;
    if (const JsonEntry* pick = pickByRunningSum(group))
      origin.Attach(defender, EffectIdOf(pick->key), pick->value.AsMap());
  }
}

/// All the damage that the effect still had to deal joins the final hit.
void SkillCast::detonate(ServerDataEffect& effect, const JsonMap& entry) {
  origin.AttachAll(defender, entry.GetDictionary(Param::ATTACH_EFFECT));
  if (entry.GetFloat(Param::BUFF_BASE_ON_MAX_HP) != 0 || entry.GetFloat(Param::BUFF_BASE_ON_MAX_HP_IN_BY_STAR) != 0) {
    // Measuring starts anew here, so buff covers what the attacker gains from this point on.
    healReference = attacker.Hp;
    if (const int heal = shareOfOwnMaxHp(entry); heal > 0) healAttacker(heal);
  }

  const int hit = TruncToInt(
      engine.DealDamageOneTurn(attacker, defender, effect.PetIdSource, true, 0, GameConstants::SKILL_EFFECT));
  // Each growth above 0 gives its own term, cut to a whole number by itself. An effect with
  // neither growth adds no damage.
  const auto tick = [&](const char* growth, const auto& steps) -> int64_t {
    return effect.DataEffect.GetFloat(growth) > 0
               ? TruncToInt(GrownFraction(effect.DataEffect, Param::FACTOR, growth, steps) * hit)
               : 0;
  };
  const int64_t perTurn =
      tick(Param::INCREASE_BY_LEVEL, effect.GetLevelSource()) + tick(Param::INCREASE_BY_STAR, effect.GetStarSource());
  // The remaining turns must be read before they are set to 0 below. With 3 turns left at 120
  // each, 360 joins the sum, which also collects the other detonations of the cast.
  damageDetonated += WrapToInt(effect.Turn * perTurn);
  effect.Turn = 0;
  engine.Context.Trace(LogLevel::Debug, "damageKichNo {}", damageDetonated);
}

/// A crushing blow that scales the final hit, drains the defender and heals the attacker.
int SkillCast::runNhatBongPhaThien(int hit) {
  const JsonMap block = skill.NhatBongPhaThien();
  if (!block || !rollScaled(chanceOf(block))) return hit;
  drainRage(block.GetInt(Param::DECREASE_ANGRY).Value());
  drainMana(block.GetInt(Param::DECREASE_MANA).Value());
  // "v" is a percentage of the hit: 150 turns 200 into 300. The heal below is worked out from the
  // raised value.
  hit = TruncToInt(block.GetFloat("v") * hit / 100);

  const int heal = FloorToInt(GrownFraction(block, Param::BASE_ON_DAMAGE, Param::INCREASE_BY_STAR, star) * hit);
  // Run has already measured buff by the time of the final hit, so this gain has to be added to it
  // separately.
  if (heal > 0) AddHeal(buff, healAttacker(heal));
  const JsonMap effects = block.GetDictionary(Param::ATTACH_EFFECT);
  if (const JsonEntry* pick = pickByRunningSum(effects))
    origin.Attach(defender, EffectIdOf(pick->key), pick->value.AsMap());
  // The blow is reported as critical whatever the critical roll gave.
  isCrit = true;
  return hit;
}

}  // namespace vorn
