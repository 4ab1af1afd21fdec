// The "attach_effect" block of a skill: the timed effects that it tries to place, and what some do on landing.

#include <algorithm>
#include <vector>

#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/server_game_logic_basic.h"
#include "battle/rules/skills/skill_cast.h"
#include "core/config/skill_model.h"
#include "core/constants/pet_branch.h"

namespace vorn {

/// The entries go in the order of their keys as texts, so "13" comes before "2".
void SkillCast::attachEffects() {
  const JsonMap block = skill.AttachEffect();
  std::vector<std::string> keys = block.ListKey();
  // The order matters beyond the reply: an entry can follow only one that was decided before it.
  // So "2" can follow "13", but "13" cannot follow "2", whose outcome is not in the map yet and
  // counts as failed.
  std::sort(keys.begin(), keys.end());

  std::map<std::string, bool> outcomes;
  for (const std::string& key : keys) {
    const int id = EffectIdOf(key);
    const JsonMap entry = block.GetDictionary(key);
    const bool outcome = decideEntry(id, entry, outcomes);
    outcomes[key] = outcome;
    // The map keeps the sword entry's own roll, while swordStruck alone decides whether the entry
    // is applied.
    if (id == Fx::THANH_KIEM ? swordStruck : outcome) applyEntry(id, entry);
  }
}

/// The entry's own chance is rolled even when something else decides.
bool SkillCast::decideEntry(int id, const JsonMap& entry, const std::map<std::string, bool>& outcomes) const {
  bool outcome = rollScaled(chanceOf(entry));
  // An id other than 0 replaces the entry's own roll with the outcome of the entry it names. An
  // entry that is absent counts as failed.
  if (const int followedId = entry.GetInt(Param::PERCENT_BASE_ON_EFFECT).Value(); followedId != 0) {
    const auto followed = outcomes.find(std::to_string(followedId));
    outcome = followed != outcomes.end() && followed->second;
  }
  const auto hasEnough = [&](const char* branch, const char* key) {
    return attacker.GetCountPetByBranch(branch) >= entry.GetInt(key);
  };
  // Enough pets of the element turn a failure into a success, even one taken over from a followed
  // entry. With a required count of 3, a third thunder pet makes the effect certain to be tried.
  if (id == Fx::CUONG_LOI || id == Fx::LOI_NO)
    return outcome || hasEnough(PetBranch::Thunder, Param::COUNT_PET_THUNDER_TO_TRUE_PERCENT);
  if (id == Fx::QUANG_PHO || id == Fx::QUANG_KHAI)
    return outcome || hasEnough(PetBranch::Light, Param::COUNT_PET_LIGHT_TO_TRUE_PERCENT);
  return outcome;
}

void SkillCast::applyEntry(int id, const JsonMap& entry) {
  engine.Context.Trace(LogLevel::Debug, "attach effect {} {}", id, defender.UserName);
  // Cases that return have done all their work, or place nothing. Those that break, and ids
  // without a case, go on to the common attachment at the end.
  switch (id) {
    case Fx::BUFF:
      // Heals by the damage already dealt. With a final hit that is still 0 at this point, so
      // nothing is healed.
      return healIfAlive(
          FloorToInt(GrownFraction(entry, Param::BASE_ON_DAMAGE, Param::INCREASE_BY_STAR, star) * damage));
    case Fx::BUFF_THOR: {
      const int ofMaximum = FloorToInt(Fraction(entry, Param::BASE_ON_MAX_HP) * attacker.MaxHp);
      // Grows with the attacker's own wounds: at 400 of 1000 hit points, the fraction and the star
      // multiply the missing 600.
      const int ofWounds =
          FloorToInt(Fraction(entry, Param::BASE_ON_STAR_LOST_HP) * star * (attacker.MaxHp - attacker.Hp));
      if (const int heal = WrapToInt(int64_t{ofMaximum} + ofWounds); heal >= 1) healAttacker(heal);
      return;
    }
    case Fx::NATRA_DEBUFF:
      defender.Status.RemoveStatusBuff();
      return;
    case Fx::WUKONG:
      // Nothing is placed, yet the outcome stays in the map for entries that follow this one.
      return;
    case Fx::SHIELD_NGU_MA_VUONG:
      return stackShield(entry);
    case Fx::KHIEN_NUOC:
      return raiseWaterShield(entry);
    case Fx::THUONG_SET:
      return markOrTrigger(id, entry, false);
    case Fx::LINH_DIEP:
      return markOrTrigger(id, entry, true);
    case Fx::BAT_DIET:
      // Once in a battle: the ended record stays in the table.
      if (attacker.Status.GetDataEffect(id)) return;
      break;
    case Fx::LOT_XAC:
      attacker.Status.RemoveStatusBuffInjury();
      [[fallthrough]];
    case Fx::TRI_LIEU:
    case Fx::KHIEN_SET:
      healIfAlive(shareOfOwnMaxHp(entry));
      break;
    case Fx::THIEN_HOA:
    case Fx::LUONG_CUC:
      defender.Status.RemoveStatusBuff();
      break;
    case Fx::BOC_HUYET:
      burstBleeding(entry);
      break;
  }
  // The entry itself names its target: with the flag the effect goes on the attacker, without it
  // on the defender.
  origin.Attach(entry.GetBool(Param::ME) ? attacker : defender, id, entry);
}

void SkillCast::healIfAlive(int amount) {
  // Amounts below 1 must not reach healAttacker, which would mark the cast as having healed.
  if (amount >= 1 && !attacker.IsDie()) healAttacker(amount);
}

void SkillCast::stackShield(const JsonMap& entry) const {
  Shared<ServerDataEffect> shield = attacker.Status.GetActive(Fx::SHIELD_NGU_MA_VUONG);
  if (shield) {
    // The count starts at 1 and stops at the maximum: with a maximum of 3, casts give 1, 2, 3, 3.
    // Each cast also renews the turns, but the standing record keeps its first configuration.
    shield->Count = std::min(shield->Count + 1, entry.GetInt(kMaxCountParam).Value());
    shield->Turn = entry.GetInt(Param::TURN).Value();
  } else {
    shield = origin.Make(entry);
    shield->Count = 1;
  }
  attacker.Status.AttachEffect(Fx::SHIELD_NGU_MA_VUONG, shield);
}

/// Raising the shield while it still stands also curses the defender.
void SkillCast::raiseWaterShield(const JsonMap& entry) {
  const int mana = entry.GetInt(Param::INCREASE_MANA).Value();
  // The mana is given on each raise, whether or not a shield is already standing.
  attacker.UpdateMana(mana);
  dataVisual.PutInt(Param::INCREASE_MANA, mana);

  const Shared<ServerDataEffect> shield = attacker.Status.GetActive(Fx::KHIEN_NUOC);
  if (!shield) return origin.Attach(attacker, Fx::KHIEN_NUOC, entry);
  shield->Turn = entry.GetInt(Param::TURN).Value();
  origin.AttachAll(defender, entry.GetDictionary(Param::ATTACH_EFFECT));
  attacker.Status.AttachEffect(Fx::KHIEN_NUOC, shield);
}

/// Marks the defender. On one that is marked already the follow-ups land instead, and the mark ends or starts anew.
void SkillCast::markOrTrigger(int id, const JsonMap& entry, bool renews) const {
  const Shared<ServerDataEffect> mark = defender.Status.GetActive(id);
  if (!mark) return origin.Attach(defender, id, entry);
  // Without renewal the second cast triggers and ends the mark, so the third marks again. With
  // renewal the second and third both trigger while the mark lasts. The renewed turns come from
  // the mark's own data, not from the entry of this cast.
  mark->Turn = renews ? mark->DataEffect.GetInt(Param::TURN).Value() : 0;
  origin.AttachAll(defender, entry.GetDictionary(Param::ATTACH_EFFECT));
}

/// Ends the defender's blood magic at once, with all its remaining ticks and longer follow-ups.
void SkillCast::burstBleeding(const JsonMap& entry) {
  const Shared<ServerDataEffect> bleeding = defender.Status.GetActive(Fx::HUYET_THUAT);
  // With no bleeding to burst, the entry's own follow-ups land instead. In both cases applyEntry
  // still attaches the entry's effect afterwards.
  if (!bleeding) return origin.AttachAll(defender, entry.GetDictionary(Param::ATTACH_EFFECT));

  const JsonMap& data = bleeding->DataEffect;
  if (data.GetFloat(Param::FACTOR) != 0) {
    // The hit is worked out with the pet that caused the bleeding, as true damage and without an
    // armor bonus.
    const int hit = TruncToInt(engine.DealDamageOneTurn(attacker, defender, bleeding->PetIdSource, true, 0,
                                                        ServerGameLogicBasic::kPlainAttack));
    const int64_t perTurn =
        TruncToInt(hit * GrownFraction(data, Param::FACTOR, Param::INCREASE_BY_LEVEL, bleeding->GetLevelSource()));
    // Has to come before the turns are cleared: 4 turns left at 75 each add 300.
    damageDetonated += WrapToInt(bleeding->Turn * perTurn);
  }
  bleeding->Turn = 0;
  // The follow-ups keep the fighter and the skill behind the bleeding as their source, but take
  // the pet of this cast.
  const EffectOrigin burst{bleeding->ServerUserDataSource, petId, bleeding->SkillIdSource};
  burst.AttachAll(defender, bleeding->FollowUps(), 1);
}

}  // namespace vorn
