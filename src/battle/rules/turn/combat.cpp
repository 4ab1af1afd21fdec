// What every kind of attack shares: damage, rolls, undying and counter-attacks.

#include <algorithm>

#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/server_game_logic_basic.h"
#include "core/player/user_pet.h"
#include "core/utilities/elements.h"
#include "core/utilities/records.h"
#include "core/whole_numbers.h"

namespace vorn {
namespace {

/// A summon hits this much harder for every support pet of the team.
constexpr float kSummonBonusPerSupport = 0.3f;
/// No percentage up to 100 reaches it.
constexpr int kGuidedRoll = 101;

}  // namespace

// Armour and resistance can only lower the result, and the total is cut off at 0, so a strong
// defence never turns a hit into a heal. True damage skips armour and resistance but still gets
// the branch bonus and the attacker's damage factor.
float ServerGameLogicBasic::DealDamageOneTurn(const ServerUserData& attacker, const ServerUserData& defender, int petId,
                                              bool trueDamage, float bonusArmorPenetration, int attackType) const {
  // The placeholder must become the real id first, because the branch lookup and the choice of
  // damage factor further down both compare or use that id.
  if (petId == kMainPet) petId = attacker.MainPetId;
  const std::string branch = attacker.BranchOfPet(petId);

  float armorTerm = 0;
  float resist = 0;
  if (!trueDamage) {
    const float armor = defender.GetArmorOneTurnWrapper();
    const float penetration = attacker.GetArmorPenetrationOneTurn(petId) + bonusArmorPenetration;
    // With armour 200, 25 per cent penetration and 30 points, this is 50 + 30 - 200 = -120. The
    // cap at 0 keeps penetration beyond the armour from adding damage.
    armorTerm = std::min(0.0f, penetration / 100 * armor + attacker.GetPointArmorPenetrationOneTurn(petId) - armor);
    resist = defender.GetResistOneTurn(branch);
  }

  float base = attacker.GetDamagePetOneTurn(petId);
  if (attackType == GameConstants::SKILL_ANGRY) {
    // The main pet is not a support, hence the minus 1: three pets give two supports and a
    // multiplier of 1.6. It scales the base damage only, before armour and resistance are taken
    // off.
    const int supports = std::max(0, IntCount(attacker.GetDictionUserPet()) - 1);
    const float multiplier = 1 + kSummonBonusPerSupport * supports;
    base *= multiplier;
    Context.Trace(LogLevel::Debug, "bonus damage pet phu {}", multiplier);
  }

  float total = armorTerm + base - resist;
  // A fraction of 0 doubles the damage of a countering branch; 0.25 leaves a factor of 1.75.
  if (GameUtilities::CheckCounterBranch(branch, defender.Branch)) {
    total *= 2 - defender.GetBranchSoulFraction(Property::COUNTER_BRANCH);
  }
  const float damage =
      total * (petId == attacker.MainPetId ? attacker.GetFactorDamage() : attacker.GetFactorDamagePetSupport());
  return damage > 0 ? damage : 0;
}

float ServerGameLogicBasic::DealDamgeBuffOneTurn(const ServerUserData& source, int petId) {
  return source.GetDamagePetOneTurn(petId);
}

// The roll runs from 1 to 100, so 30 per cent succeeds on 1 to 30 and 0 never does. In a guided
// battle a chance of up to 100 fails, yet the random number is still drawn.
bool ServerGameLogicBasic::trueRandom(float percent) const {
  const int roll = Context.RandomRange(1, 100);
  return percent >= (IsGuided() ? kGuidedRoll : roll);
}

bool ServerGameLogicBasic::checkCriticalDamageUserAttack(const ServerUserData& fighter, int petId) const {
  // Bonus and reduction are plain percentage points: 20 + 15 - 10 gives a chance of 25. From
  // tutorial step 1 on, no critical hit is possible.
  const float chance = fighter.GetCriticalOneTurn(petId) + fighter.GetCriticalBonus() - fighter.GetCriticalReduction();
  return trueRandom(chance) && Context.TutorialStep() < 1;
}

bool ServerGameLogicBasic::rollHit() const {
  int chance = 100;
  if (const auto dizzy = UserAttack->Status.GetActive(Fx::LO_LUNG)) {
    chance -= TruncToInt(dizzy->PercentByStar(Param::PERCENT_MISS, Param::INCREASE_BY_STAR));
  }
  // A guided battle makes trueRandom fail even at 100 per cent, so the second test is what lets
  // its attacks land.
  return trueRandom(chance) || IsGuided();
}

// The effect sits on the defender, but the damage is a share of the attacker's own pet damage, for
// the pet that cast it. Without an active effect there is no value, and callers add nothing.
std::optional<ServerGameLogicBasic::PrisonPenalty> ServerGameLogicBasic::getPrisonPenalty() const {
  const Shared<ServerDataEffect> prison = UserDefend->Status.GetActive(Fx::THUY_NGUC);
  if (!prison) return std::nullopt;
  const JsonMap config = prison->DataEffect.GetDictionary(Param::CONFIG_THUYNGUC);
  const float share = GrownFraction(config, Param::FACTOR, Param::INCREASE_BY_LEVEL, prison->GetLevelSource());
  return PrisonPenalty{.damage = FloorToInt(UserAttack->GetDamagePetOneTurn(prison->PetIdSource) * share),
                       .mana = config.GetInt(Param::DECREASE_MANA).Value()};
}

void ServerGameLogicBasic::CheckSkillBatDiet(const RealtimeObject& result, ServerUserData& fighter,
                                             bool ignorePositiveHp) {
  // With ignorePositiveHp the rescue happens before a deadly loss has been applied: the caller
  // compares the coming loss with the hit points itself, and the fighter is set to 1 even if it
  // has more.
  if ((fighter.Hp >= 1 && !ignorePositiveHp) || !fighter.IsBatDiet()) return;
  fighter.Status.GetDataEffect(Fx::BAT_DIET)->ActiveUndying = true;
  fighter.Hp = 1;
  // Reading the list back before adding keeps earlier rescues, so both fighters can appear in one
  // result.
  const RealtimeArray rescued = result.GetArray(Wire::UNDYING);
  rescued.Add(RealtimeObject{{Wire::NAME, fighter.UserName}, {Wire::HP, fighter.Hp}});
  result.PutArray(Wire::UNDYING, rescued);
}

void ServerGameLogicBasic::checkBothUndying(const RealtimeObject& result) {
  CheckSkillBatDiet(result, *UserDefend);
  CheckSkillBatDiet(result, *UserAttack);
}

void ServerGameLogicBasic::answerWithCounterAttacks(const RealtimeObject& response) {
  const RealtimeObject counters = RealtimeObject::New();
  activeCounterAttack(counters);
  if (counters.IsNullOrEmpty()) return;
  if (Context.Traces(LogLevel::Debug)) Context.Trace(LogLevel::Debug, "resCounter {}", counters.ToJson());
  response.PutObject(Wire::COUNTER_ATTACK, counters);
}

void ServerGameLogicBasic::activeCounterAttack(const RealtimeObject& result) {
  // A counter-attack that is reflected hits the defender again, which may add to its list.
  const EffectTable counters = UserDefend->DicCounterAttack;
  for (const auto& [effectId, effect] : counters) {
    // Checked for each counter, since a reflected strike may kill the defender halfway through the
    // list.
    if (!effect->IsActive() || UserDefend->IsDie()) continue;
    result.PutObject(std::to_string(effectId), strikeBack(effectId, *effect));
    if (effectId == Fx::WUKONG_PHANTHAN) UserDefend->Status.RemoveStatusPhanThan();
  }
}

// The roles are turned round here: UserDefend strikes and UserAttack takes the damage. The result
// is the record that the screen gets for this one effect.
RealtimeObject ServerGameLogicBasic::strikeBack(int effectId, const ServerDataEffect& effect) {
  const bool isClone = effectId == Fx::WUKONG_PHANTHAN;
  const JsonMap holder = isClone ? effect.DataEffect.GetDictionary(Param::CONFIG_WUKONG_DUP) : effect.DataEffect;
  const JsonMap config = holder.GetDictionary(Param::COUNTER_ATTACK);
  const int petId = effect.PetIdSource;
  const int level = GameUtilities::GetLevelSkillUserPet(effect.SourcePet(), GameConstants::SKILL_ANGRY);
  // The effect's own skill type is passed on, so a counter that comes from a SKILL_ANGRY skill
  // also gets the bonus for support pets.
  const int hit = TruncToInt(DealDamageOneTurn(*UserDefend, *UserAttack, petId, false, 0, effect.SkillType));
  const int64_t amount = TruncToLong(hit * GrownFraction(config, Param::FACTOR, Param::INCREASE_BY_LEVEL, level));

  const RealtimeObject attRes = RealtimeObject::New();
  // UpdateBlood takes and returns a signed change, so a loss goes in negative and is negated again
  // for the record.
  const int64_t damage = -UserAttack->UpdateBlood(-amount, *UserDefend, petId, GameConstants::TYPE_SKILL, attRes,
                                                  {.overrideAtt = effect.ServerUserDataSource});

  const RealtimeObject record = RealtimeObject::New();
  // Must follow the blood update, as it looks at the hit points that the strike has left.
  checkBothUndying(record);
  record.PutInt(Wire::PET_ID, petId).PutLong(Wire::DAMAGE, damage);
  if (isClone) record.PutString(Wire::ANIMATION, config.GetString(Wire::ANIMATION));
  record.PutObject(Wire::ATTACK_RESPONSE, attRes);
  if (Context.Traces(LogLevel::Debug)) {
    Context.Trace(LogLevel::Debug, "{} {}", isClone ? "dataWukong" : "dataKhienSet", record.ToJson());
  }
  return record;
}

}  // namespace vorn
