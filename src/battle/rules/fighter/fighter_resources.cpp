// Every change of a fighter's hit points, mana and rage, through the effects that rest on it.

#include <algorithm>
#include <cstdlib>

#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/server_game_logic_basic.h"
#include "core/clamped.h"

namespace vorn {
namespace {

/// Losing all of its hit points would give a fighter this much rage.
constexpr int kRageForFullLoss = 200;
// Guided turns give this flat amount. The growth and the cap below play no part in them.
constexpr int kGuidedTurnRage = 300;
constexpr int kFirstTurnRage = 100;
constexpr int kTurnRageGrowth = 15;
// The cap is met when turnBonusAngry is 10, since 100 + 15 * 10 = 250.
constexpr int kMaxTurnRage = 250;

// UpdateBlood turns damage into 0 when Status.checkActionByListEffect returns false for this list.
// Healing is not tested against it.
constexpr std::array kInvulnerabilities = {Fx::KHIEN_3064, Fx::HU_VO, Fx::VONG_SET};

/// An effect that makes its bearer take "more_damage".
struct Weakness {
  int effectId;
  /// Only from the elements of its "allow" list.
  bool byElement;
  const char* perStar;
};

// The percentages of active entries are added in extraDamagePercent, so 20 and 30 make 50, not 56.
// BURNING adds a second share there, from a map nested in its own data.
constexpr Weakness kWeaknesses[] = {{Fx::WOUND_DEEP, true, Param::MORE_DAMAGE_BY_STAR},
                                    {Fx::TRONG_THUONG, true, Param::INCREASE_BY_STAR},
                                    {Fx::THANH_KIEM, true, Param::MORE_DAMAGE_BY_STAR},
                                    {Fx::THIEN_HOA, false, Param::MORE_DAMAGE_BY_STAR},
                                    {Fx::XA_AN, false, Param::MORE_DAMAGE_BY_STAR},
                                    {Fx::INIANITY, true, ""},
                                    {Fx::RADIATION, true, ""},
                                    {Fx::BURNING, true, ""}};

/// What is left of an amount once a share, cut to a whole number, is taken off.
int64_t lessShare(int64_t amount, float share) { return WrappingSum(amount, -TruncToLong(share * amount)); }

}  // namespace

// A negative delta is damage, a positive one healing. Damage passes the weaknesses, the absorbing
// shields and then the reductions, each working on what the step before left. The result is the
// real change of Hp, so a heal of 500 on a fighter 200 short of MaxHp returns 200 if no effect
// shrinks it.
int64_t ServerUserData::UpdateBlood(int64_t delta, ServerUserData& source, int petId, std::string_view action,
                                    const RealtimeObject& response, HitOptions options) {
  Engine.Context.Trace(LogLevel::Debug, "petIdAttack {}", petId);
  // Read before the shields run, because SHIELD_3057 heals inside absorbWithShields and that gain
  // belongs to the returned change.
  const int64_t hpBefore = Hp;
  const bool isBuff = action.find(GameConstants::TYPE_BUFF) != std::string_view::npos;
  const float moreDamage = extraDamagePercent(petId, isBuff);
  // This comes before the invulnerability test, so a hit that is then blocked still registers the
  // counters.
  if (!isBuff) {
    registerCounter(Fx::WUKONG_PHANTHAN);
    registerCounter(Fx::KHIEN_SET);
  }
  if (delta < 0 && !Status.checkActionByListEffect(kInvulnerabilities)) delta = 0;

  Reflection reflection;
  if (delta < 0) {
    // A dead source deals 0, yet the shields below still run on that 0 and keep their side
    // effects.
    if (source.IsDie()) delta = 0;
    // The share is negated because lessShare takes away: with moreDamage 50, -100 becomes -150,
    // and with -20 it becomes -80.
    delta = absorbWithShields(lessShare(delta, -(moreDamage / 100)));
    delta = reduceDamage(delta, !isBuff && !options.nonLoop, options.passReduceDamage, reflection);
  } else {
    delta = reduceHeal(delta, response);
  }

  // Hp is read again here, after any heal from the shields. It may end below zero, as nothing
  // raises it back to 0. The limits keep it within 32 bits.
  Hp = std::clamp<int64_t>(WrappingSum(Hp, delta), std::numeric_limits<int32_t>::min(),
                           std::numeric_limits<int32_t>::max());
  // A heal that XUYEN_THAU turned into a loss also arrives here, so it is logged against the
  // source and gives rage like a hit.
  if (delta < 0) {
    const float loss = -static_cast<float>(delta);
    source.UpdateDamageLog(TruncToLong(loss), petId, action, moreDamage);
    // The loss is counted in full even beyond the hit points that were left. Losing 250 of a MaxHp
    // of 1000 gives 50 rage, before allowedGain and the MaxAp limit.
    UpdateAngry(FloorToInt(loss / MaxHp * kRageForFullLoss));
  }
  Hp = std::min(Hp, MaxHp);

  // A fighter brought down by the hit reflects nothing. The receiver is the override or the
  // engine's current attacker, which need not be the source.
  if (reflection.acted && !IsDie()) {
    reflect(reflection, options.overrideAtt ? *options.overrideAtt : *Engine.UserAttack, response);
  }
  return Hp - hpBefore;
}

// Sums percentages that may be of either sign. The pet that acts matters through its element,
// which the "allow" lists are checked against.
float ServerUserData::extraDamagePercent(int petId, bool isBuff) const {
  const auto allows = [&](const JsonMap& data) { return ListsBranch(data.GetList(Param::ALLOW), BranchOfPet(petId)); };
  float percent = 0;
  for (const Weakness& weakness : kWeaknesses) {
    const Shared<ServerDataEffect> effect = Status.GetActive(weakness.effectId);
    if (effect && (!weakness.byElement || allows(effect->DataEffect))) {
      percent += effect->PercentByStar(Param::MORE_DAMAGE, weakness.perStar);
    }
  }
  // This share has its own "allow" list, apart from the one tested in the loop, and does not grow
  // with stars.
  if (const auto burn = Status.GetActive(Fx::BURNING)) {
    const JsonMap& data = burn->DataEffect;
    if (allows(data.GetDictionary(std::to_string(Fx::BURNING)))) percent += data.GetFloat(Param::MORE_DAMAGE);
  }

  // These shields give a negative "more_damage".
  if (const auto shield = Status.GetActive(Fx::GUARDIAN_KHIEN_RONG)) {
    percent += shield->PercentByGuardianLevel(Param::MORE_DAMAGE, Param::INCREASE_BY_LEVEL);
  }
  for (const int id : {Fx::SHIELD_ARMOR, Fx::GUARDIAN_SHIELD_ARMOR}) {
    if (const auto shield = Status.GetActive(id)) percent += shield->DataEffect.GetFloat(Param::MORE_DAMAGE);
  }
  if (const auto clone = Status.GetActive(Fx::WUKONG_PHANTHAN); clone && !isBuff) {
    percent += clone->DataEffect.GetDictionary(Param::CONFIG_WUKONG_DUP).GetFloat(Param::MORE_DAMAGE);
  }
  return percent;
}

// Adds at most one slot for each effect id. While a slot for the id exists, a later effect with
// the same id does not replace the one held there.
void ServerUserData::registerCounter(int effectId) {
  const Shared<ServerDataEffect> effect = Status.GetActive(effectId);
  const auto isSame = [&](const EffectSlot& slot) { return slot.id == effectId; };
  if (effect && std::none_of(DicCounterAttack.begin(), DicCounterAttack.end(), isSame)) {
    DicCounterAttack.push_back({effectId, effect});
  }
}

// Expects a delta of 0 or less. The flat wall comes first and the shares after it, so the shares
// work on a hit that is already smaller.
int64_t ServerUserData::absorbWithShields(int64_t delta) {
  if (const auto wall = Status.GetActive(Fx::SHIELD_NGU_MA_VUONG)) {
    // The size follows the MaxHp of the fighter that gave the shield, which may differ from the
    // bearer's.
    const float absorbed =
        Fraction(wall->DataEffect, Param::BASE_ON_MAX_HP) * wall->ServerUserDataSource->MaxHp * wall->Count;
    // The cap at 0 keeps a large wall from turning a hit into healing: -300 with 500 absorbed
    // gives 0, not 200.
    delta = std::min<int64_t>(WrappingSum(delta, TruncToLong(absorbed)), 0);
  }
  const Shared<ServerDataEffect> mending = Status.GetActive(Fx::SHIELD_3057);
  // Under either of these effects reduceHeal would cancel the mending or turn it into a loss, so
  // the shield neither blocks nor heals.
  if (mending && !Status.IsActive(Fx::QUY_AN) && !Status.IsActive(Fx::XUYEN_THAU)) {
    // Blocked keeps the sign of the hit. A fraction of 0.25 of -400 gives -100, the heal is worked
    // out from that and needs std::abs, and -300 is left.
    const int64_t blocked = TruncToLong(Fraction(mending->DataEffect, Param::REDUCE_DAMAGE) * delta);
    const float heal = Fraction(mending->DataEffect, Param::BUFF_HP_BASE_ON_SHIELD) * blocked;
    mending->Turn = 1;
    // Goes through UpdateBlood again and changes Hp at once, before the hit itself is subtracted.
    // That heal is capped at MaxHp, so a fighter at full health gains nothing to soften the blow.
    Heal(TruncToLong(std::abs(heal)), mending->PetIdSource, {});
    delta = WrappingSum(delta, -blocked);
  }

  if (const auto effigy = Status.GetActive(Fx::HINH_NHAN)) {
    effigy->Turn = 1;
    effigy->DataHinhNhan = true;
  }
  for (const int id : {Fx::HINH_NHAN, Fx::GIAM_ST_3063}) {
    if (const auto guard = Status.GetActive(id)) {
      // Shares follow one another and are not added: 50 and 20 per cent turn -1000 into -500 and
      // then -400, not -300.
      delta = lessShare(delta, guard->PercentByStar(Param::REDUCE_DAMAGE, Param::INCREASE_BY_STAR) / 100);
    }
  }

  if (const auto dark = Status.GetActive(Fx::HAC_THUAN)) {
    Status.AttachEffect(Fx::HAC_THUAN_ACTIVE, dark->Origin().Make(dark->FollowUps(), 1));
  }
  for (const int id : {Fx::KHIEN_NUOC, Fx::CHUC_PHUC, Fx::THIEN_THAN, Fx::THUY_HO, Fx::HAC_THUAN, Fx::VIEN_HON}) {
    const Shared<ServerDataEffect> guard = Status.GetActive(id);
    if (!guard) continue;
    // The share of VIEN_HON is multiplied by its stacks before it is taken, so 3 stacks of 0.25
    // take 0.75 in one step.
    const int stacks = id == Fx::VIEN_HON ? guard->Stacks() : 1;
    delta = lessShare(delta, guard->FractionByStar(Param::REDUCE_DAMAGE, Param::INCREASE_BY_STAR) * stacks);
  }
  return delta;
}

/// The reflecting shields, then the fighter's own reduction.
int64_t ServerUserData::reduceDamage(int64_t delta, bool reflectable, bool passReduceDamage, Reflection& reflection) {
  // Shrinks delta and returns the part removed as a positive number. With shares of 0.25 and then
  // 0.5, -1000 becomes -750 and then -375, and 250 and 375 are kept to be reflected.
  const auto turnAside = [&](float share) {
    const int64_t before = std::exchange(delta, lessShare(delta, share));
    reflection.acted = true;
    return std::abs(before - delta);
  };
  if (const auto shield = Status.GetActive(Fx::SHIELD_3059); shield && reflectable) {
    reflection.byShield = turnAside(Fraction(shield->DataEffect, Param::REDUCE_DAMAGE));
  }
  if (const auto barrier = Status.GetActive(Fx::LA_CHAN_5009); barrier && reflectable) {
    reflection.byBarrier =
        turnAside(barrier->PercentByStar(Param::REDUCE_DAMAGE, Param::REDUCE_DAMAGE_IN_BY_STAR) / 100);
  }

  float factor = 1;
  if (!passReduceDamage) {
    const Shared<ServerDataEffect> exposed = Status.GetActive(Fx::BOC_HUYET);
    const float ignored =
        exposed ? exposed->PercentByStar(Param::DECREASE_REDUCE_DAMAGE, Param::INCREASE_BY_STAR_2) / 100 : 0;
    // GetReduceDamage gives the part of the damage that gets through, so 1 minus it is the
    // reduction, and BOC_HUYET weakens that. With 0.75 let through and half ignored, the factor is
    // 1 - 0.25 * 0.5 = 0.875.
    factor = 1 - (1 - GetReduceDamage()) * (1 - ignored);
  }
  // Rounding down a negative number makes the loss larger: -1001 * 0.875 = -875.875 becomes -876.
  return FloorToLong(factor * delta);
}

int64_t ServerUserData::reduceHeal(int64_t delta, const RealtimeObject& response) const {
  Engine.Context.Trace(LogLevel::Debug, "buff hp");
  const auto report = [&](const char* key, int64_t damage) {
    if (response) response.PutObject(key, {{Wire::DAMAGE, damage}});
  };
  if (Status.IsActive(Fx::QUY_AN)) {
    // MAX_BUFF_HP limits the reported number only, as the heal itself is cancelled whole.
    report(Wire::DATA_QUYAN, -std::min<int64_t>(delta, GameConstants::MAX_BUFF_HP));
    return 0;
  }
  if (const auto pierced = Status.GetActive(Fx::XUYEN_THAU); pierced && delta >= 1) {
    // The loss goes back to UpdateBlood after its damage branch, so no shield or reduction softens
    // it.
    const int64_t loss = pierced->LossInPlaceOfHeal(delta);
    report(Wire::DATA_XUYENTHAU, -loss);
    return -loss;
  }

  // These percentages are added first and taken once, unlike the shields' shares: 30 and 20 leave
  // 100 of a heal of 200.
  float percent = 0;
  if (const auto wound = Status.GetActive(Fx::TRONG_THUONG)) {
    percent += wound->PercentByStar(Param::REDUCE_BUFF, Param::INCREASE_BY_STAR_2);
  }
  percent = Status.AddHealReductions(percent, {Fx::HOA_THIEU, Fx::LINH_DIEP, Fx::TRUNG_PHAT, Fx::HUYET_THUAT});
  return lessShare(delta, percent / 100);
}

/// A shield that has ended still takes part, with nothing to give back.
void ServerUserData::reflect(const Reflection& reflection, ServerUserData& receiver, const RealtimeObject& response) {
  // Both shields are reported as one net change of the receiver's Hp, after the receiver's own
  // shields and reductions.
  const int64_t hpBefore = receiver.Hp;
  std::string shieldOwner;
  for (const auto& [id, amount] :
       {std::pair{Fx::SHIELD_3059, reflection.byShield}, {Fx::LA_CHAN_5009, reflection.byBarrier}}) {
    const Shared<ServerDataEffect> shield = Status.GetDataEffect(id);
    if (!shield) continue;
    // The nonLoop option stops the receiver's shields from reflecting this damage back again.
    receiver.UpdateBlood(-amount, *this, shield->PetIdSource, GameConstants::TYPE_SKILL, {}, {.nonLoop = true});
    // When both shields are found, the owner of LA_CHAN_5009 is the one reported, since it comes
    // last.
    shieldOwner = shield->ServerUserDataSource->UserName;
  }
  const RealtimeObject report = response ? response : RealtimeObject::New();
  report.PutObject(Wire::COUNTER_3059, {{Wire::NAME_ATTACK, receiver.UserName},
                                        {Wire::NAME_DEFEND, shieldOwner},
                                        {Wire::DAMAGE, receiver.Hp - hpBefore}});
  // Reflected damage can bring the receiver down, so the end of the battle is tested here too.
  Engine.endIfDecided(report);
}

// The amount still passes reduceHeal, so the result can be 0 or even negative.
int64_t ServerUserData::Heal(int64_t amount, int petId, const RealtimeObject& response) {
  return UpdateBlood(amount, *this, petId, GameConstants::TYPE_BUFF, response);
}

// Returns no value when the effect is not active or the heal rounds down to less than 1. A
// returned 0 means that the heal was tried and changed nothing.
std::optional<int64_t> ServerUserData::HealOnHit(int effectId, int64_t damage, const RealtimeObject& response) {
  const Shared<ServerDataEffect> effect = Status.GetActive(effectId);
  if (!effect) return std::nullopt;
  const int64_t heal = FloorToLong(effect->FractionByStar(Param::BUFF_FACTOR, Param::BUFF_INCREASE_BY_STAR) * damage);
  Engine.Context.Trace(LogLevel::Debug, "check to {} {}", effectId == Fx::BAO_TRO ? "chinh nghia" : "thien than", heal);
  if (heal < 1) return std::nullopt;
  // The effect's giver is passed as the source, so a heal turned into a loss is logged as that
  // fighter's damage.
  return UpdateBlood(heal, *effect->ServerUserDataSource, effect->PetIdSource, GameConstants::TYPE_BUFF, response);
}

/// Effects block or shrink gains of mana and rage, never losses.
int64_t ServerUserData::allowedGain(int delta) const {
  // Costs are let through in full before any effect is looked at.
  if (delta <= 0) return delta;
  if (Status.IsActive(Fx::THUY_AN)) return 0;
  const Shared<ServerDataEffect> sword = Status.GetActive(Fx::THANH_KIEM);
  return sword ? lessShare(delta, sword->FractionByStar(Param::REDUCE_BUFF, Param::REDUCE_BUFF_IN_BY_STAR)) : delta;
}

void ServerUserData::UpdateMana(int delta) {
  // The sum is made in 64 bits and limited before it is narrowed, so a large delta stops at 0 or
  // MaxMp.
  Mp = SaturatedCast<int>(std::clamp<int64_t>(Mp + allowedGain(delta), 0, MaxMp));
}

void ServerUserData::UpdateAngry(int delta) {
  Ap = SaturatedCast<int>(std::clamp<int64_t>(Ap + allowedGain(delta), 0, MaxAp));
}

void ServerUserData::BonusAngry() {
  UpdateAngry(Engine.IsGuided() ? kGuidedTurnRage
                                : std::min(kFirstTurnRage + kTurnRageGrowth * turnBonusAngry, kMaxTurnRage));
  // Guided turns count too, so the first ordinary turn after them starts higher on the scale.
  ++turnBonusAngry;
}

bool ServerUserData::IsBatDiet() const {
  const Shared<ServerDataEffect> undying = Status.GetActive(Fx::BAT_DIET);
  // The bearer is still covered when the count equals the limit, and no longer once the count
  // exceeds it.
  return undying && undying->DataEffect.GetInt(Wire::LIMIT) >= undying->CountActive;
}

// The cast comes before the division, as whole numbers would turn 250 of 1000 into 0 instead of
// 25.
float ServerUserData::PercentHpPresent() const { return static_cast<float>(Hp) / MaxHp * 100; }

}  // namespace vorn
