// What removed pieces do: the attacker's gains, which are previewed step by step, and its two attacks.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/server_game_logic_basic.h"
#include "core/utilities/records.h"

namespace vorn {
namespace {

constexpr int kMaxCountedPieces = 100;
constexpr float kHealPerPiece = 0.45f;
constexpr int kManaShotPerPiece = 15;
constexpr int kRageShotPerPiece = 10;
constexpr float kAttackExponent = 0.65f;
/// 3 to the power of kAttackExponent, so that three pieces deal three times the base damage.
constexpr float kThreePieces = 2.0423436f;

/// The share of its hit-point pieces that the fighter's wounds take away, in per cent. The heal itself is reduced once
/// more when it is applied.
float pieceHealReduction(const ServerUserEffectStatus& status) {
  // The wound's percentage is only the starting value, 0 without a wound; the three other effects
  // are then added to it by the status.
  const Shared<ServerDataEffect> wound = status.GetActive(Fx::TRONG_THUONG);
  const float percent = wound ? wound->DataEffect.GetFloat(Param::REDUCE_BUFF) : 0;
  return status.AddHealReductions(percent, {Fx::HOA_THIEU, Fx::LINH_DIEP, Fx::HUYET_THUAT});
}

/// Adds to a sum of the turn's rage and gives what fitted.
int addCappedRage(int& sum, int rage) {
  // With room for 10 more this turn, 25 rage adds 10 to the sum and gives 10.
  const int fitted = std::min(rage, ServerGameLogicBasic::MAX_LIMIT_ANGRY_IN_TURN - sum);
  sum += fitted;
  return fitted;
}

const char* stealKeyOf(int baseType) {
  if (baseType == GameConstants::PIECE_HP) return Param::STEAL_VALUE_HP;
  return baseType == GameConstants::PIECE_MANA ? Param::STEAL_VALUE_MP : Param::STEAL_VALUE_AP;
}

}  // namespace

/// A shot or a beat, from its raw damage to what it did.
struct ServerGameLogicBasic::PieceAttack {
  float rawDamage = 0;
  // Only the prison's share; a shot adds its own drain when it is dealt.
  int manaLoss = 0;
  bool isCrit = false;
  bool isMiss = false;
  int64_t damage = 0;
  // Goes to AddHeal only for an active life-steal effect, so without one kNoHeal itself is
  // reported.
  int64_t buff = kNoHeal;
  RealtimeObject attRes = RealtimeObject::New();
  RealtimeObject buffRes = RealtimeObject::New();
};

/// The pieces that count, which also charge the guardian.
int ServerGameLogicBasic::takePieces(int count, bool preview) {
  const int pieces = std::min(count, kMaxCountedPieces);
  // A preview must not charge, because the same pieces come back in the final pass.
  if (!preview) UserAttack->PieceCount += pieces;
  return pieces;
}

// Splits a gain between the attacker and the fighter that marked it, and returns the attacker's
// part. Without the mark the whole amount comes back. A preview reports stolen rage and mana but
// gives the thief nothing.
int ServerGameLogicBasic::CheckEffectSkillWithPiece(int amount, int baseType, bool preview,
                                                    const RealtimeObject& result) {
  const Shared<ServerDataEffect> mark = UserAttack->Status.GetActive(Fx::MARK_LOKI);
  if (!mark) return amount;
  const JsonMap config = mark->DataEffect.GetDictionary(Param::CONFIG_LOKI);
  // A star value of 2 and a steal value of 10 take 20 per cent: 12 of 60, which leaves 48.
  const int stolen =
      TruncToInt(config.GetFloat(Param::INCREASE_BY_STAR) * config.GetFloat(stealKeyOf(baseType)) / 100 * amount);

  ServerUserData& thief = *mark->ServerUserDataSource;
  if (baseType == GameConstants::PIECE_ANGRY) {
    result.PutInt(Wire::STEAL_ANGRY, stolen);
    if (!preview) thief.UpdateAngry(stolen);
  } else if (baseType == GameConstants::PIECE_MANA) {
    result.PutInt(Wire::STEAL_MANA, stolen);
    if (!preview) thief.UpdateMana(stolen);
  } else {
    // The thief's heal is known only once it is applied, so a preview reports 0 here.
    const int64_t gain = preview ? 0 : thief.Heal(stolen, thief.MainPetId, {});
    if (!preview && UserAttack->Status.IsActive(Fx::QUY_AN)) CheckSkillBatDiet(result, thief, gain >= thief.Hp);
    result.PutLong(Wire::STEAL_HP, gain);
  }
  return amount - stolen;
}

// Each preview adds its step's gain to checkTrueHpInTurn, and the final call applies that sum to
// the hit points. The final call's own gain, worked out from the turn's total count, is only
// reported. The previews of a swap must therefore run before its final call.
void ServerGameLogicBasic::activePieceHitPoint(const RealtimeObject& result, int count, bool preview) {
  const int pieces = takePieces(count, preview);
  if (pieces < 1) return;
  ServerUserData& attacker = *UserAttack;
  // A pet damage of 110 and three pieces give 148.5, rounded down to 148.
  const int fullHeal = FloorToInt(attacker.GetDamagePetOneTurn() * pieces * kHealPerPiece);
  const int heal = CheckEffectSkillWithPiece(fullHeal, GameConstants::PIECE_HP, preview, result);

  // A reduction of 25 per cent takes 37 off a heal of 148 and leaves 111.
  int gain = heal - TruncToInt(pieceHealReduction(attacker.Status) / 100 * heal);
  const bool cursed = attacker.Status.IsActive(Fx::QUY_AN);
  if (cursed) {
    // The curse turns the unreduced heal into a loss, so the reduction above no longer counts: 148
    // becomes -148.
    gain = -heal;
    // The loss has not been applied yet, so it is compared with the present hit points and the
    // undying check is told to ignore that they are still positive.
    CheckSkillBatDiet(result, attacker, std::abs(heal) >= attacker.Hp);
  }
  const Shared<ServerDataEffect> pierced = attacker.Status.GetActive(Fx::XUYEN_THAU);
  if (pierced) {
    const int loss = pierced->LossInPlaceOfHeal(std::abs(heal));
    // Replaces the gain altogether, so this effect wins over the curse when both are active.
    gain = -loss;
    CheckSkillBatDiet(result, attacker, loss >= attacker.Hp);
  }
  result.PutBool(Wire::IS_QUYAN, cursed).PutBool(Wire::IS_XUYENTHAU, pierced != nullptr).PutInt(Wire::BONUS_HP, gain);

  if (preview) {
    checkTrueHpInTurn += gain;
  } else {
    const RealtimeObject buffRes = RealtimeObject::New();
    attacker.UpdateBlood(checkTrueHpInTurn, attacker, attacker.MainPetId, GameConstants::TYPE_PIECE_BUFF, buffRes,
                         {.passReduceDamage = true});
    result.PutObject(Wire::BUFF_RESPONSE, buffRes);
  }
  // Runs after previews as well, since a heal turned into a loss can decide the battle at any
  // step.
  if (!endIfDecided(result).empty()) result.PutBool(Wire::EARLY_WIN, true);
}

void ServerGameLogicBasic::activePieceMana(const RealtimeObject& result, int count, bool preview) {
  const int pieces = takePieces(count, preview);
  if (pieces < 1) return;
  const int mana =
      CheckEffectSkillWithPiece(GameConstants::PER_MANA * pieces, GameConstants::PIECE_MANA, preview, result);
  if (!preview) {
    // Counted in the final pass only; the previews would count the same pieces a second time.
    stackPieces(Fx::STACK_MANA, pieces, *UserDefend);
    UserAttack->UpdateMana(mana);
  }
  result.PutInt(Wire::BONUS_MANA, UserAttack->Status.IsActive(Fx::THUY_AN) ? 0 : mana);
}

void ServerGameLogicBasic::activePieceAngry(const RealtimeObject& result, int count, bool preview) {
  const int pieces = takePieces(count, preview);
  if (pieces < 1) return;
  int rage = CheckEffectSkillWithPiece(GameConstants::PER_ANGRY * pieces, GameConstants::PIECE_ANGRY, preview, result);
  if (preview) {
    // Previews fill a counter of their own, so they respect the turn's limit without using up the
    // room that the final pass needs.
    rage = addCappedRage(checkAngryInTurnFake, UserAttack->Status.IsActive(Fx::THUY_AN) ? 0 : rage);
  } else {
    rage = addCappedRage(checkAngryInTurn, rage);
    // The fighter receives the capped amount, the same one that is reported.
    UserAttack->UpdateAngry(rage);
  }
  result.PutInt(Wire::BONUS_ANGRY, rage);
}

/// Counts the attacker's pieces on an effect of the defender, which goes off when it is full.
void ServerGameLogicBasic::stackPieces(int effectId, int pieces, ServerUserData& target) {
  // The stack is looked up on the defender even when its follow-ups are meant for the attacker;
  // target only says who receives them.
  const Shared<ServerDataEffect> stack = UserDefend->Status.GetActive(effectId);
  if (!stack) return;
  stack->Count += pieces;
  if (stack->Count < stack->DataEffect.GetInt(kMaxCountParam)) return;
  // Going off ends the effect and drops the surplus: with a maximum of 10, a count of 8 and five
  // more pieces fire it once and the extra three are lost.
  stack->Turn = stack->Count = 0;

  const float multiplier = UserAttack->GetChanceMultiplier();
  const EffectOrigin origin = stack->OriginFrom(*UserAttack);
  for (const auto& [key, value] : stack->FollowUps()) {
    const JsonMap entry = value.AsMap();
    // Every follow-up has its own roll, so one full stack may attach several or none. A chance of
    // 40 with a multiplier of 1.5 becomes 60.
    if (trueRandom(multiplier * entry.GetFloat(Param::PERCENT))) origin.Attach(target, EffectIdOf(key), entry);
  }
}

ServerGameLogicBasic::PieceAttack ServerGameLogicBasic::preparePieceAttack(int pieces, int skillType) {
  UserAttack->CountAttack();
  const int level = GameUtilities::GetLevelSkillUserPet(UserAttack->MainUserPet(), skillType);
  // At level 10 a shot deals 0.7 of the piece damage and a beat 1.2.
  const float levelFactor = skillType == GameConstants::SKILL_SHOOT ? 0.6f + 0.01f * level : 1 + 0.02f * level;
  const float base = DealDamageOneTurn(*UserAttack, *UserDefend, kMainPet, false, 0, kPlainAttack);
  const float count = pieces;

  PieceAttack attack;
  // Grows more slowly than the number of pieces: three deal 3 times the base, six about 4.7 times.
  // The division needs at least one piece, which both callers check first.
  attack.rawDamage = levelFactor * (std::pow(count, kAttackExponent) * 3 / kThreePieces / count * count * base);
  if (const auto penalty = getPrisonPenalty()) {
    // Added after the level and piece factors, so it is not scaled by them, but a critical hit
    // still multiplies it.
    attack.rawDamage += penalty->damage;
    attack.manaLoss = penalty->mana;
    Context.Trace(LogLevel::Debug, "moreDamage {}", penalty->damage);
  }
  return attack;
}

void ServerGameLogicBasic::dealPieceAttack(PieceAttack& attack, const char* action) {
  attack.isCrit = checkCriticalDamageUserAttack(*UserAttack, kMainPet);
  // Rounded up, so 100.2 becomes 101 and any positive damage deals at least 1.
  const int64_t amount =
      TruncToLong(std::ceil(attack.isCrit ? attack.rawDamage * GameConstants::CRITICAL_BONUS_VALUE : attack.rawDamage));
  if (std::string_view(action) == GameConstants::TYPE_BEAT) Context.Trace(LogLevel::Debug, "server damge {}", amount);
  // Rolled after the critical hit and independently of it. A miss leaves the damage at 0 and
  // attRes untouched.
  attack.isMiss = !rollHit();
  if (!attack.isMiss) {
    attack.damage = -UserDefend->UpdateBlood(-amount, *UserAttack, UserAttack->MainPetId, action, attack.attRes);
  }
  // Also runs after a miss, then with a damage of 0.
  for (const int id : ServerUserData::kLifeStealEffects) {
    if (UserAttack->Status.IsActive(id)) {
      AddHeal(attack.buff, UserAttack->HealOnHit(id, attack.damage, attack.buffRes).value_or(0));
    }
  }
}

void ServerGameLogicBasic::activePieceShoot(const RealtimeObject& result, int count) {
  const int pieces = takePieces(count, false);
  // The pieces are taken before this test, so they charge the guardian even if the attacker may
  // not shoot.
  if (pieces < 1 || !UserAttack->Status.CanShootPiece()) return;
  PieceAttack attack = preparePieceAttack(pieces, GameConstants::SKILL_SHOOT);
  const int manaLoss = attack.manaLoss + kManaShotPerPiece * pieces;
  const int rageLoss = kRageShotPerPiece * pieces;
  // The drain comes before the hit roll, so a shot that misses still costs the defender mana and
  // rage: 45 and 30 for three pieces, plus the prison's mana.
  UserDefend->UpdateMana(-manaLoss);
  UserDefend->UpdateAngry(-rageLoss);
  dealPieceAttack(attack, GameConstants::TYPE_SHOOT);
  stackPieces(Fx::STACK_5013, pieces, *UserAttack);

  const RealtimeObject info = RealtimeObject::New();
  checkBothUndying(info);
  info.PutLong(Wire::DAMAGE, attack.damage).PutLong(Wire::BUFF, attack.buff);
  info.PutBool(Wire::IS_CRIT, attack.isCrit).PutBool(Wire::IS_MISS, attack.isMiss);
  info.PutInt(Wire::MANA_DESTROY, manaLoss).PutInt(Wire::ANGRY_DESTROY, rageLoss).PutBool(Wire::IS_BONUS_ANGRY, false);
  info.PutObject(Wire::BUFF_RESPONSE, attack.buffRes).PutObject(Wire::ATTACK_RESPONSE, attack.attRes);
  result.PutObject(Wire::INFO_SHOOT, info);
}

void ServerGameLogicBasic::activePieceBeat(const RealtimeObject& result, int count) {
  const int pieces = takePieces(count, false);
  if (pieces < 1 || !UserAttack->Status.CanAttackPiece()) return;
  PieceAttack attack = preparePieceAttack(pieces, GameConstants::SKILL_BEAT);
  // A beat has no drain of its own; only the prison takes mana here.
  UserDefend->UpdateMana(-attack.manaLoss);
  dealPieceAttack(attack, GameConstants::TYPE_BEAT);
  stackPieces(Fx::STACK_KIEM, pieces, *UserDefend);
  // Both stacks sit on the defender, but the follow-ups of the first strike the defender and those
  // of this one go to the attacker.
  stackPieces(Fx::STACK_5013, pieces, *UserAttack);

  const RealtimeObject info = RealtimeObject::New();
  // Comes after the damage and the follow-ups, and puts any rescue into the attack's own record
  // rather than the outer result.
  checkBothUndying(info);
  info.PutInt(Wire::MANA_DESTROY, attack.manaLoss)
      .PutLong(Wire::DAMAGE, attack.damage)
      .PutLong(Wire::BUFF, attack.buff);
  info.PutBool(Wire::IS_CRIT, attack.isCrit).PutBool(Wire::IS_BONUS_ANGRY, false);
  info.PutObject(Wire::ATTACK_RESPONSE, attack.attRes).PutObject(Wire::BUFF_RESPONSE, attack.buffRes);
  result.PutObject(Wire::INFO_BEAT, info);
}

}  // namespace vorn
