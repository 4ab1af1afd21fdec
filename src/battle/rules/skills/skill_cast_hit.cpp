// A skill's hit: its size, its critical strikes, and the heals and side damage that follow it.

#include <algorithm>
#include <cstdlib>

#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/server_game_logic_basic.h"
#include "battle/rules/skills/skill_cast.h"
#include "battle/rules/skills/special_skill.h"
#include "core/config/skill_model.h"
#include "core/player/user_guardian.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"

namespace vorn {
namespace {

/// At most this many stripped or harmful effects raise a hit.
constexpr int kMaxCountedEffects = 3;

}  // namespace

// A failed roll gives 0. A passed one adds a share of the defender's armor to the fixed
// penetration: with SkipArmor 0.5 and armor 200 that share is 100.
float SkillCast::rollArmorBonus() const {
  if (!rollScaled(skill.Percent())) return 0;
  return skill.ArmorPenetration() + skill.SkipArmor() * defender.GetArmorOneTurnWrapper();
}

/// The hit with the pet's own critical roll.
int SkillCast::baseHit(float armorPenetration) {
  const int raw =
      TruncToInt(engine.DealDamageOneTurn(attacker, defender, petId, skill.TrueDamage(), armorPenetration, typeSkill));
  // The level adds to the factor, and the product is cut to a whole number before a critical
  // multiplies it: raw 100, factor 1.5 and 0.25 per level at level 2 give 200.
  const int hit = TruncToInt(raw * (skill.Factor() + skill.IncreaseByLevel() * skillLevel));
  // Sets isCrit afresh, so a raiseByCritical has to come after this call, or its true would be
  // lost.
  isCrit = engine.checkCriticalDamageUserAttack(attacker, petId);
  return isCrit ? TruncToInt(hit * GameConstants::CRITICAL_BONUS_VALUE) : hit;
}

// `percent` comes on top of the hit, so 50 turns 200 into 300. Raises compound: a second 50 makes
// it 450.
int SkillCast::raiseByCritical(int hit, float percent) {
  isCrit = true;
  return TruncToInt((percent / 100 + 1) * hit);
}

int SkillCast::computeFirstHit(float armorBonus) {
  const int hit = baseHit(armorBonus);
  const JsonMap critical = skill.Critical();
  if (!critical) return hit;
  const float chance = critical.GetFloat(Param::PERCENT) + attacker.GetCriticalBonus() -
                       attacker.GetCriticalReduction() + critical.GetFloat(Param::PERCENT_IN_BY_STAR) * star;
  return rollScaled(chance) ? raiseByCritical(hit, critical.GetFloat(Param::VALUE)) : hit;
}

int SkillCast::computeFinalHit(float armorBonus) {
  int hit = baseHit(skill.ArmorPenetration() + armorBonus);
  if (const JsonMap critical = skill.Critical()) {
    const float value = critical.GetFloat(Param::VALUE);
    if (rollScaled(chanceOf(critical))) hit = raiseByCritical(hit, value);

    const int followedId = critical.GetInt(Param::PERCENT_BASE_ON_EFFECT).Value();
    const Shared<ServerDataEffect> followed = followedId != 0 ? defender.Status.GetDataEffect(followedId) : nullptr;
    // Fresh means that Turn still equals the full length in the effect's own data. If this pet
    // also attached it, the raise needs no roll and compounds with the one above.
    const bool isFresh = followed && followed->Turn == followed->DataEffect.GetInt(Param::TURN);
    if (isFresh && followed->PetIdSource == petId) hit = raiseByCritical(hit, value);
  }
  return runNhatBongPhaThien(raiseBySpecialResults(hit));
}

// `hit` is captured by reference, so the raises build on each other. A result without a critical
// object leaves it alone.
int SkillCast::raiseBySpecialResults(int hit) {
  const auto raiseByResult = [&](int effectId) {
    const RealtimeObject critical = specialResult(effectId).GetObject(Param::CRITICAL);
    if (critical) hit = raiseByCritical(hit, critical.GetFloat(Param::VALUE));
  };
  raiseByResult(Fx::HOA_QUYEN);
  raiseByResult(Fx::WUKONG);
  const Shared<ServerDataEffect> charge = attacker.Status.GetDataEffect(Fx::BAO_KICH_AQUA);
  if (charge && specialResult(Fx::BAO_KICH_AQUA) && rollScaled(charge->PercentCritical + attacker.GetCriticalBonus())) {
    // Only a critical that comes true uses up the charge. The local pointer keeps it alive after
    // the removal, as its value is read next.
    attacker.Status.RemoveStatusById(Fx::BAO_KICH_AQUA);
    hit = raiseByCritical(hit, charge->DataEffect.GetFloat(Param::VALUE));
  }
  raiseByResult(Fx::SPEC_3056);
  return hit;
}

float SkillCast::getValueBonusByBranchSoul() const {
  const auto soulOf = [](const UserPet& pet) { return GameUtilities::GetBranchSoulModel(pet.LevelBranchSoul); };
  float percent = soulOf(*attacker.MainUserPet()).GetFloat(Property::BONUS_ULTIMATE_MAIN);
  for (const ServerUserData::FighterPet& own : attacker.GetDictionUserPet()) {
    // The main pet is skipped because its own kind of bonus is counted above. With 20 from it and
    // 5 from each of two others, the method returns 0.3.
    if (own.id != attacker.MainPetId) percent += soulOf(*own.pet).GetFloat(Property::BONUS_ULTIMATE_SUPPORT);
  }
  return percent / 100;
}

float SkillCast::skillBonus() const {
  const float bonus = attacker.userGuardian ? attacker.userGuardian->GetSkillBonus() : 0;
  const Shared<ServerDataEffect> balance = attacker.Status.GetActive(Fx::CAN_BANG_AN);
  return balance ? bonus - Fraction(balance->DataEffect, Param::DECREASE_DAMAGE_SKILL) : bonus;
}

float SkillCast::bonusFromSpecialResults(float bonus) const {
  const auto bonusOf = [&](const RealtimeObject& result, int effects) {
    const float share = result.GetFloat(Param::FACTOR) / 100 + result.GetFloat(Param::INCREASE_BY_STAR) / 100 * star;
    // The added 1 grants the share even with no effects. Factor 10, 2 per star and 5 stars give
    // 0.2; five effects count as three, so the bonus is 0.8.
    return share * (std::min(effects, kMaxCountedEffects) + 1);
  };
  const RealtimeObject strip = specialResult(Fx::CHAN_THUY);
  bonus += bonusOf(strip, strip.GetInt(Wire::COUNT).Value());
  return bonus + bonusOf(specialResult(Fx::NU_THAN), defender.Status.GetTotalStatusBuffInjury());
}

/// Adds the bonuses that both orders share. The water prison drains mana even if the hit then misses.
int64_t SkillCast::completeHit(int hit, float bonus) {
  // The two bonuses multiply and each product is rounded down: 0.25 and then 0.5 turn 100 into 125
  // and then 187. The prison's damage is added last, so neither raises it.
  if (isUltimate()) hit = FloorToInt((getValueBonusByBranchSoul() + 1) * hit);
  const int64_t main = FloorToInt((bonus + 1) * hit);
  const auto penalty = engine.getPrisonPenalty();
  if (!penalty) return main;
  drainMana(penalty->mana);
  return main + penalty->damage;
}

void SkillCast::dealHit(int64_t total) {
  if (engine.rollHit())
    defender.UpdateBlood(-int64_t{WrapToInt(total)}, attacker, petId, GameConstants::TYPE_SKILL, attRes);
  // Taken from the change in Hp since damageReference and not from `total`, so it must follow
  // UpdateBlood.
  damage = damageReference - defender.Hp;
}

void SkillCast::healAfterHit() {
  const auto count = [&](int64_t gain) {
    if (gain > 0) AddHeal(buff, gain);
  };
  // Needs isCrit from sizing the hit and `damage` from dealHit, so it runs after both. A share of
  // 0.25 of 1000 damage heals 250; a result below 1 is no heal.
  if (const auto frenzy = attacker.Status.GetActive(Fx::CUONG_BAO); frenzy && isCrit) {
    const float share = frenzy->PercentByStar(Param::BASE_ON_DAMAGE, Param::INCREASE_BY_STAR_2) / 100;
    if (const int heal = FloorToInt(share * std::abs(damage)); heal >= 1) count(healAttacker(heal));
  }
  for (const int id : ServerUserData::kLifeStealEffects) count(attacker.HealOnHit(id, damage, buffRes).value_or(0));
}

/// The explosion never misses and is no part of the skill's "damage".
void SkillCast::explode() {
  const RealtimeObject result = specialResult(Fx::BUNG_NO);
  // chargeExplosion writes this key only when the explosion goes off, so without it there is
  // nothing to deal.
  if (!result.ContainsKey(kExplosionDamageKey)) return;
  ClampedLong blast = result.GetLong(kExplosionDamageKey);
  if (engine.checkCriticalDamageUserAttack(attacker, petId)) {
    result.PutBool(Wire::IS_CRIT, true);
    blast = ClampedLong(TruncToInt(static_cast<double>(blast) * GameConstants::CRITICAL_BONUS_VALUE));
  }
  // Replaces the planned size with what UpdateBlood reports, its sign turned.
  result.PutLong(
      kExplosionDamageKey,
      (-ClampedLong(defender.UpdateBlood((-blast).Value(), attacker, petId, GameConstants::TYPE_SKILL, attRes)))
          .Value());
}

bool SkillCast::hurtSelf(const RealtimeObject& resSkill) {
  const Shared<ServerDataEffect> balance = attacker.Status.GetActive(Fx::CAN_BANG_AN);
  if (!balance) return false;
  const int64_t share = FloorToLong(Fraction(balance->DataEffect, Param::BASE_ON_MAX_HP) * attacker.MaxHp);
  // The loss is capped by MAX_BUFF_HP and credited to the fighter and pet that the effect came
  // from, not to the defender of this skill.
  const int64_t loss = std::min<int64_t>(share, GameConstants::MAX_BUFF_HP);
  resSkill.PutLong(Wire::DAMAGE_MYSELF, attacker.UpdateBlood(-loss, *balance->ServerUserDataSource,
                                                             balance->PetIdSource, GameConstants::TYPE_SKILL, {}));
  return true;
}

}  // namespace vorn
