/*
 * Carries out one special effect of a pet's skill: actionSpecSkill finds the behaviour by effect
 * id, and the behaviour reads its numbers from `dataEffect` or a config block. It attaches, ends
 * or charges effects on the two fighters and writes what it did into `resEffect`. Criticals, hit
 * bonuses and explosions are only reported there, because the hit code of SkillCast applies them.
 * State that must outlast one skill lives with the fighters, as status effects with their counts
 * or as the holders in DicSkillData.
 */
#include "battle/rules/skills/special_skill.h"

#include <algorithm>
#include <cstdlib>

#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/server_game_logic_basic.h"
#include "battle/rules/skills/skill_pieces.h"

namespace vorn {
namespace {

/// Below this percentage of its hit points the goddess heals her fighter instead of burning the other.
constexpr int kGoddessHealsBelow = 51;

// The maps are keyed by the id written in decimal.
JsonMap entryOf(const JsonMap& effects, int effectId) { return effects.GetDictionary(std::to_string(effectId)); }

}  // namespace

SpecialSkill::SpecialSkill(ServerGameLogicBasic& engine, int petId, const SkillModel& skill, int typeSkill,
                           JsonMap dataEffect, RealtimeObject resEffect)
    : SkillCaster(engine, petId, skill, typeSkill),
      dataEffect(std::move(dataEffect)),
      resEffect(std::move(resEffect)) {}

void SpecialSkill::actionSpecSkill(int effectId, int64_t finalDamage) {
  using Behaviour = void (SpecialSkill::*)() const;
  static constexpr std::pair<int, Behaviour> kByStandardChance[] = {
      {Fx::MARK_THOR, &SpecialSkill::chargeThorMark},
      {Fx::WUKONG, &SpecialSkill::pickWukongStrike},
      {Fx::WUKONG_PHANTHAN, &SpecialSkill::summonClone},
      {Fx::HAT_MAM, &SpecialSkill::plantSeed},
      {Fx::QUAN_QUANH, &SpecialSkill::entangle},
      {Fx::SPEC_3056, &SpecialSkill::logicSkillRandom3056},
      {Fx::CUONG_HOA, &SpecialSkill::harden},
      {Fx::DAU_PHAP, &SpecialSkill::duel},
      {Fx::CHAN_THUY, &SpecialSkill::stripBuffs},
      {Fx::HOA_QUYEN, &SpecialSkill::strikeHealthy},
      {Fx::NU_THAN, &SpecialSkill::blessOrBurn},
      {Fx::CHUOI_SET, &SpecialSkill::chainLightning},
      {Fx::SKILL_LORRAINE, &SpecialSkill::pickLorraineVine},
  };
  // The id is compared first, so the chance is rolled only for the matching entry. Control then
  // goes on to the switch whether or not the roll passed.
  for (const auto& [id, behaviour] : kByStandardChance) {
    if (id == effectId && rollStandard()) (this->*behaviour)();
  }

  switch (effectId) {
    case Fx::BAO_KICH_AQUA:
      return buildCritical();
    case Fx::STACK_MANA:
    case Fx::STACK_KIEM:
      return restartStack(effectId);
    case Fx::PRE_HOA_AN:
      return logicSkillHoaAn3056();
    case Fx::STEAL_POWER:
      return stealPower();
    case Fx::ODELA:
      if (rollScaled(dataEffect.GetFloat(Param::PERCENT))) afflictByRange(Param::CONFIG_ODELA);
      return;
    case Fx::BUNG_NO:
      return chargeExplosion(finalDamage);
    case Fx::STACK_5013:
      // A stack that is already active is left as it is, with its count and turns.
      if (!defender.Status.IsActive(effectId)) origin.Attach(defender, effectId, dataEffect);
      return;
    default:
      return markPieces(effectId);
  }
}

// In percent: 20 with 2 per star gives 30 at five stars.
int SpecialSkill::standardChance() const {
  return (dataEffect.GetInt(Param::PERCENT) + dataEffect.GetInt(Param::PERCENT_IN_BY_STAR) * star).Value();
}

JsonMap SpecialSkill::effectsOf(const char* configKey) const {
  return config(configKey).GetDictionary(Param::ATTACH_EFFECT);
}

// Heal's details go into a new BUFF_RESPONSE object, and its return value is the gain that callers
// report.
int64_t SpecialSkill::healAttacker(int amount) const {
  const RealtimeObject buffRes = RealtimeObject::New();
  resEffect.PutObject(Wire::BUFF_RESPONSE, buffRes);
  return attacker.Heal(amount, petId, buffRes);
}

// Changes no hit itself: raiseBySpecialResults looks for an object under this key and raises the
// hit by its value.
void SpecialSkill::reportCritical(const JsonMap& critical) const {
  resEffect.PutObject(Param::CRITICAL, critical.ToSFSObject());
}

// These are the two keys from which bonusFromSpecialResults works out its share.
void SpecialSkill::reportHitBonus() const {
  for (const char* key : {Param::FACTOR, Param::INCREASE_BY_STAR}) resEffect.PutFloat(key, dataEffect.GetFloat(key));
}

template <class Holder>
Holder& SpecialSkill::holder(int effectId) const {
  // Made on first use and kept by the attacker, so that SkillChess still knows its earlier pieces
  // in later skills. The cast below is unchecked: an effect id must go with the same Holder type
  // each time.
  std::unique_ptr<ServerSkillData>& kept = attacker.DicSkillData[effectId];
  if (!kept) kept = std::make_unique<Holder>(engine);
  return static_cast<Holder&>(*kept);
}

void SpecialSkill::markPieces(int id) const {
  switch (id) {
    case Fx::SPECIAL_CHESS:
      // The number of pieces grows by one for every two stars, rounded down: 6 at one star, 8 at
      // five and still 8 at six.
      return holder<SkillChess>(id).GenerateChess((star + 11) / 2, config(Param::CONFIG_CHESS), resEffect);
    case Fx::SPECIAL_MANA:
      return holder<SkillMana3054>(id).GenerateMana(config(Param::CONFIG_PIECE_AQUA), resEffect);
    case Fx::SPECIAL_ANGRY_PIECE:
      // This case and the next two break instead of returning, so that their result reaches the
      // debug trace below.
      holder<SkillShoot3056>(id).GeneratePieceShoot(config(Param::CONFIG_PIECE_3056), resEffect);
      break;
    case Fx::SPECIAL_KIEM:
      holder<SkillBeat3070>(id).GeneratePieceBeat(config(Param::CONFIG_PIECE_ATHENA), resEffect);
      break;
    case Fx::SPECIAL_PIECE_5013:
      holder<SkillPiece5013>(id).GeneratePiece5013(config(Param::CONFIG_PIECE_5013), resEffect);
      break;
    default:
      return;
  }
  if (engine.Context.Traces(LogLevel::Debug)) engine.Context.Trace(LogLevel::Debug, "resEffect {}", resEffect.ToJson());
}

/// The mark goes on counting even after its turns have run out, and strikes the defender when it is full.
void SpecialSkill::chargeThorMark() const {
  Shared<ServerDataEffect> mark = attacker.Status.GetDataEffect(Fx::MARK_THOR);
  if (!mark) mark = origin.Make(dataEffect);
  ++mark->Count;
  mark->Turn = dataEffect.GetInt(Param::TURN).Value();
  attacker.Status.AttachEffect(Fx::MARK_THOR, mark);
  // Collected while the mark is still attached, before a full one is emptied and removed below.
  resEffect.PutObject(Wire::LIST_USER_STATUS, engine.getStatusAllUser());

  const JsonMap thor = config(Param::CONFIG_THOR);
  // With a maximum of 3, the first two uses only count and the third goes on to strike.
  if (mark->Count < thor.GetInt(kMaxCountParam)) return;
  mark->Count = 0;
  mark->StatusActive = true;
  afflictByChance(thor);
  attacker.Status.RemoveStatusById(Fx::MARK_THOR);
}

void SpecialSkill::summonClone() const {
  const Shared<ServerDataEffect> clone = origin.Make(dataEffect);
  clone->SkillType = typeSkill;
  attacker.Status.AttachEffect(Fx::WUKONG_PHANTHAN, clone);
}

void SpecialSkill::plantSeed() const {
  // An active seed is not replaced, and the chance is then not rolled.
  if (defender.Status.IsActive(Fx::HAT_MAM) || !rollScaled(dataEffect.GetFloat(Param::PERCENT))) return;
  origin.Attach(defender, Fx::HAT_MAM, dataEffect);
}

/// Makes a planted seed grow at once, which also heals the attacker.
void SpecialSkill::entangle() const {
  const Shared<ServerDataEffect> seed = defender.Status.GetActive(Fx::HAT_MAM);
  // Without a seed there is no heal: the configured effects are attached and the buff fields stay
  // unwritten.
  if (!seed) return origin.AttachAll(defender, effectsOf(Param::CONFIG_CERES));

  const int heal = attacker.GetHealByDamage(dataEffect, petId, skillLevel);
  const int64_t gain = heal >= 1 ? healAttacker(heal) : 0;
  origin.Attach(defender, Fx::QUAN_QUANH, dataEffect);
  // Ends the seed in place. This has to come before getStatusAllUser, so that the list is built
  // from the changed state.
  seed->Turn = 0;
  resEffect.PutBool(Wire::HAVE_BUFF, heal >= 1).PutObject(Wire::LIST_USER_STATUS, engine.getStatusAllUser());
  resEffect.PutLong(Wire::BUFF, gain);
}

/// A chance of a critical final hit, which is higher when the last one did not come true.
void SpecialSkill::buildCritical() const {
  if (const auto charge = attacker.Status.GetActive(Fx::BAO_KICH_AQUA)) {
    // Worked out from the base percentage each time, so repeated misses do not pile up. Base 20, a
    // standard chance of 30 and ADD_PERCENT 50 add 15 and give 35, on the second use as on the
    // third.
    const ClampedInt added = standardChance() * config(Param::CONFIG_CRIT_AQUA).GetInt(Param::ADD_PERCENT) / 100;
    charge->PercentCritical = (charge->DataEffect.GetInt(Param::PERCENT) + added).Value();
    return;
  }
  const Shared<ServerDataEffect> charge = origin.Make(dataEffect);
  charge->PercentCritical = dataEffect.GetInt(Param::PERCENT).Value();
  attacker.Status.AttachEffect(Fx::BAO_KICH_AQUA, charge);
}

/// Ends a mark that the defender carries and rolls the follow-ups that `block` lists.
bool SpecialSkill::triggerMark(int effectId, const JsonMap& block) const {
  const Shared<ServerDataEffect> mark = defender.Status.GetActive(effectId);
  // False tells the caller that nothing was set off, so that it can attach or strike instead.
  if (!mark) return false;
  mark->Turn = 0;
  afflictByChance(block);
  return true;
}

void SpecialSkill::restartStack(int effectId) const {
  // The count is cleared before triggerMark sets Turn to 0, while GetActive still finds the stack.
  // A new one is attached below whether or not there was an old one.
  if (const auto stack = defender.Status.GetActive(effectId)) stack->Count = 0;
  triggerMark(effectId, dataEffect);
  origin.Attach(defender, effectId, dataEffect);
}

void SpecialSkill::logicSkillHoaAn3056() const {
  // Uses take turns: one places the mark, and the next, if the mark is still active, sets it off
  // without placing a new one.
  if (triggerMark(Fx::PRE_HOA_AN, dataEffect)) return;
  if (engine.Context.Traces(LogLevel::Debug)) {
    engine.Context.Trace(LogLevel::Debug, "dataEffect attach vo {}", dataEffect.ToJson());
  }
  origin.Attach(defender, Fx::PRE_HOA_AN, dataEffect);
}

void SpecialSkill::harden() const {
  if (const auto stack = attacker.Status.GetActive(Fx::CUONG_HOA)) {
    // The limit comes from the data the stack was made with. At 3 the counts run 1, 2, 3, 3, and
    // the turns are renewed even when the count no longer grows.
    stack->Count = std::min(stack->Count + 1, stack->DataEffect.GetInt(kMaxCountParam).Value());
    stack->Turn = dataEffect.GetInt(Param::TURN).Value();
    return;
  }
  const Shared<ServerDataEffect> stack = origin.Make(dataEffect);
  stack->Count = 1;
  attacker.Status.AttachEffect(Fx::CUONG_HOA, stack);
}

/// Only sizes the explosion, which the skill deals after its hit.
void SpecialSkill::chargeExplosion(int64_t finalDamage) const {
  const Shared<ServerDataEffect> kept = attacker.Status.GetDataEffect(Fx::BUNG_NO);
  // A dead attacker does not explode, and the chance is then not rolled.
  const bool explodes = !attacker.IsDie() && rollStandard();
  // An explosion clears a kept charge, and a failure renews its chance and turns. A new charge is
  // made only when a living attacker fails the roll.
  if (kept) {
    kept->PercentBungNo = explodes ? 0 : standardChance();
    kept->Turn = explodes ? 0 : dataEffect.GetInt(Param::TURN).Value();
  } else if (!explodes && !attacker.IsDie()) {
    const Shared<ServerDataEffect> charge = origin.Make(dataEffect);
    charge->PercentBungNo = standardChance();
    attacker.Status.AttachEffect(Fx::BUNG_NO, charge);
  }
  if (!explodes) return;

  const JsonMap blast = config(Param::CONFIG_BUNG_NO);
  // Base 50 and 5 per star make 70 percent at four stars, so a final damage of 1000 plans a blast
  // of 700. The sign of the damage does not matter.
  const float percent =
      blast.GetFloat(Param::BASE_ON_DAMAGE) + static_cast<float>(blast.GetInt(Param::INCREASE_BY_STAR) * star);
  resEffect.PutString(Param::AFTER_ANIM, blast.GetString(Param::AFTER_ANIM));
  resEffect.PutLong(kExplosionDamageKey, FloorToLong(std::abs(finalDamage) * percent / 100));
}

void SpecialSkill::pickWukongStrike() const {
  // Held in a local because the pick points to an entry of this map.
  const JsonMap strikes = effectsOf(Param::CONFIG_WUKONG);
  if (const JsonEntry* pick = pickByRunningSum(strikes)) strikeWith(*pick);
}

/// A picked effect sets off the defender's fire mark instead, if there is one.
void SpecialSkill::logicSkillRandom3056() const {
  const JsonMap strikes = effectsOf(Param::CONFIG_3056);
  const JsonEntry* pick = pickByRunningSum(strikes);
  if (!pick) return;
  const JsonMap followUps = pick->value.AsMap().GetDictionary(Param::CONFIG_HOA_AN);
  // A key that is no effect id, such as the critical, is tested first, so it strikes and leaves
  // the mark alone. If the mark is set off, the picked effect itself is not attached.
  if (EffectIdOf(pick->key) < 1 || !triggerMark(Fx::PRE_HOA_AN, followUps)) strikeWith(*pick);
}

void SpecialSkill::strikeWith(const JsonEntry& pick) const {
  if (pick.key == Param::CRITICAL) return reportCritical(pick.value.AsMap());
  afflict(pick);
}

/// One draw decides among the entries.
void SpecialSkill::afflictByRange(const char* configKey) const {
  const JsonMap effects = effectsOf(configKey);
  const int draw = engine.Context.RandomRange(1, 100);
  // The draw stays the same while the sum grows. With chances of 30 and 40, a draw of 50 takes the
  // second entry, and a draw above 70 takes none. pickByRunningSum instead rolls anew for each
  // entry.
  if (const JsonEntry* pick = PickByRunningSum(effects, [&](float sum) { return sum >= draw; })) afflict(*pick);
}

void SpecialSkill::chainLightning() const {
  origin.Attach(defender, Fx::CHUOI_SET, dataEffect);
  afflictByRange(Param::CONFIG_NELLA);
}

void SpecialSkill::pickLorraineVine() const {
  // These effects are certain; the vine picked below comes on top of them.
  for (const JsonEntry& entry : effectsOf(Param::CONFIG_LORRAINE)) afflict(entry);
  const JsonMap vines = config(Param::CONFIG_LORRAINE).GetDictionary("attach_effect_random");
  const JsonEntry* pick = pickByRunningSum(vines);
  if (!pick) return;
  const int id = EffectIdOf(pick->key);
  if (id == Fx::HAT_MAM && defender.Status.IsActive(id)) return;
  if (id == Fx::QUAN_QUANH) {
    // The heal is sized by the picked entry's own data, not by `dataEffect`.
    const int heal = attacker.GetHealByDamage(pick->value.AsMap(), petId, skillLevel);
    if (heal > 0) resEffect.PutLong(Wire::BUFF, healAttacker(heal));
  }
  afflict(*pick);
}

/// Heals the attacker when it is behind, and otherwise stuns.
void SpecialSkill::duel() const {
  const JsonMap effects = effectsOf(Param::CONFIG_ITSUKA);
  // Whole percentages are compared and a tie stuns: 50.1 against 50.9 counts as 50 against 50, so
  // the attacker is not behind.
  if (FloorToInt(attacker.PercentHpPresent()) >= FloorToInt(defender.PercentHpPresent())) {
    return origin.Attach(defender, Fx::STUN, entryOf(effects, Fx::STUN));
  }
  const int heal = FloorToInt(Fraction(effects, Param::BUFF_BASE_ON_MAX_HP) * attacker.MaxHp);
  resEffect.PutLong(Wire::BUFF, heal >= 1 ? healAttacker(heal) : kNoHeal);
}

/// A critical hit on a healthy defender, a stun on a hurt one.
void SpecialSkill::strikeHealthy() const {
  const JsonMap effects = effectsOf(Param::CONFIG_HOAQUYEN);
  const JsonMap critical = effects.GetDictionary(Param::CRITICAL);
  // The defender must be above the limit in whole percent: with a limit of 50, 50.9 still stuns
  // and 51 gives the critical.
  if (critical.GetFloat(Wire::HP) < FloorToInt(defender.PercentHpPresent())) return reportCritical(critical);
  origin.Attach(defender, Fx::STUN, entryOf(effects, Fx::STUN));
}

void SpecialSkill::blessOrBurn() const {
  // Comes before the branches because the hit bonus applies to both.
  reportHitBonus();
  const JsonMap effects = effectsOf(Param::CONFIG_NUTHAN);
  // The fraction is cut off, so at 50.9 percent the attacker still gets the heal.
  if (TruncToInt(attacker.PercentHpPresent()) >= kGoddessHealsBelow) {
    return origin.Attach(defender, Fx::IGINTE, entryOf(effects, Fx::IGINTE));
  }
  const float share = GrownFraction(config(Param::CONFIG_NUTHAN), Param::BUFF_BASE_ON_MAX_HP,
                                    Param::BUFF_BASE_ON_MAX_HP_IN_BY_LV, skillLevel);
  // The share grows with the skill level here, not with the stars. A heal below 1 is not carried
  // out and is reported as kNoHeal.
  const int heal = FloorToInt(share * attacker.MaxHp);
  const int64_t gain = heal >= 1 ? healAttacker(heal) : kNoHeal;
  resEffect.PutBool(Wire::HAVE_BUFF, heal >= 1).PutLong(Wire::BUFF, gain);
  resEffect.PutObject(Wire::LIST_USER_STATUS, engine.getStatusAllUser());
  origin.Attach(attacker, Fx::TRI_LIEU, entryOf(effects, Fx::TRI_LIEU));
}

/// One percentage serves for both mana and rage.
void SpecialSkill::stealPower() const {
  if (!rollScaled(GrownPercent(dataEffect, Param::PERCENT, Param::INCREASE_BY_STAR, star))) return;
  const float percent = dataEffect.GetFloat(Param::STEAL_VALUE_MP);
  // Both amounts are fixed before any update, and the attacker is credited with the same numbers
  // that the defender is charged. At 20 percent, an Ap of 55 yields 11.
  const int rage = TruncToInt(percent * defender.Ap / 100);
  const int mana = TruncToInt(percent * defender.Mp / 100);
  defender.UpdateAngry(-rage);
  defender.UpdateMana(-mana);
  attacker.UpdateAngry(rage);
  attacker.UpdateMana(mana);
  resEffect.PutInt(Wire::STEAL_ANGRY, rage).PutInt(Wire::STEAL_MANA, mana);
}

void SpecialSkill::stripBuffs() const {
  // bonusFromSpecialResults raises the hit by this count, so the buffs must be stripped before
  // that bonus is worked out.
  resEffect.PutInt(Wire::COUNT, defender.Status.RemoveStatusBuff());
  reportHitBonus();
}

}  // namespace vorn
