// What acts by itself after a swap: the pets' skills and the guardian.

#include <algorithm>

#include "battle/rules/board/server_game_board.h"
#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/server_game_logic_basic.h"
#include "battle/rules/skills/skill_cast.h"
#include "core/config/guardian_model.h"
#include "core/config/skill_model.h"
#include "core/player/user_guardian.h"

namespace vorn {
namespace {

// Both values go out under Wire::CODE as the outcome of a skill request.
constexpr int kSkillUsed = 1;
constexpr int kSkillRefused = -1;

// A share of maximum health takes precedence over a share of the pet's damage, and an action with
// neither heals 0. A share of 0.05 of 12345 health gives 617.
int64_t guardianHeal(const ServerUserData& fighter, const JsonMap& action, int petId, ClampedInt level) {
  if (EitherPositive(action, Param::BUFF_BASE_ON_MAX_HP, Param::BUFF_BASE_ON_MAX_HP_IN_BY_LV)) {
    const float share = GrownFraction(action, Param::BUFF_BASE_ON_MAX_HP, Param::BUFF_BASE_ON_MAX_HP_IN_BY_LV, level);
    return FloorToLong(share * fighter.MaxHp);
  }
  if (!EitherPositive(action, Param::BUFF_FACTOR, Param::BUFF_INCREASE_BY_LEVEL)) return 0;
  const float share = GrownFraction(action, Param::BUFF_FACTOR, Param::BUFF_INCREASE_BY_LEVEL, level);
  // The damage loses its fraction before the share is applied, and the product loses its own
  // afterwards: 0.5 of 101.9 is 0.5 of 101, which ends as 50.
  return TruncToLong(share * TruncToInt(fighter.GetDamagePetOneTurn(petId)));
}

/// Writes what the guardian's action gives its own fighter, who has just dealt `damage`.
void supportOwnFighter(ServerUserData& fighter, const JsonMap& action, int petId, int64_t damage,
                       const RealtimeObject& info) {
  const RealtimeObject buffRes = RealtimeObject::New();
  const int64_t heal = guardianHeal(fighter, action, petId, fighter.GetLevelSkillGuardian());
  // Stays at kNoHeal unless the action heals or a life steal effect below adds something, so the
  // reply can tell "no heal" from an amount.
  int64_t buff = kNoHeal;
  if (heal >= 1) buff = fighter.UpdateBlood(heal, fighter, petId, GameConstants::TYPE_GUARDIAN_BUFF, buffRes);
  if (const int mana = action.GetInt(Param::INCREASE_MANA).Value(); mana > 0) {
    fighter.UpdateMana(mana);
    info.PutInt(Wire::BONUS_MANA, mana);
  }
  if (heal >= 1) {
    info.PutBool(Wire::IS_QUYAN, fighter.Status.IsActive(Fx::QUY_AN));
    info.PutBool(Wire::IS_XUYENTHAU, fighter.Status.IsActive(Fx::XUYEN_THAU));
  }
  // Life steal is worked out from the damage dealt, not from the heal above, so a guardian whose
  // action heals nothing can still report a gain.
  for (const int id : ServerUserData::kLifeStealEffects) {
    if (const auto gain = fighter.HealOnHit(id, damage, buffRes)) AddHeal(buff, *gain);
  }
  info.PutObject(Wire::BUFF_RESPONSE, buffRes).PutLong(Wire::BUFF, buff);
}

}  // namespace

// Casts in a fixed order: every usable mana skill, then at most one ultimate of the main pet, then
// at most one summoned support pet. The returned flags say which of the three kinds fired, and
// answerFiredSkills turns them into the opponent's answers.
ServerGameLogicBasic::FiredSkills ServerGameLogicBasic::activeSkillInTurn(const RealtimeObject& result) {
  Context.Trace(LogLevel::Debug, "activeSkillInTurn ");
  ServerUserData& attacker = *UserAttack;
  std::vector<ServerPetSkillData>& skills = attacker.ListPetSkill;
  const RealtimeArray replies = RealtimeArray::New();
  const auto cast = [&](const ServerPetSkillData& entry, bool isUltimate) {
    const RealtimeObject reply = RealtimeObject::New();
    activeSkillLogic(entry.skillModel->Id, {{Wire::PET_ID, entry.PetId}, {Wire::IS_ULTIMATE, isUltimate}}, reply);
    replies.Add(reply);
  };
  // The search runs after the mana skills were cast, so the death check and the cost check see the
  // fighter as those skills left it.
  const auto firstRageSkill = [&](int kind, auto isCalled) {
    return std::find_if(skills.begin(), skills.end(), [&](const ServerPetSkillData& entry) {
      return entry.skillModel->IsSupportSkill() && isCalled(entry.PetId) && !attacker.IsDie() &&
             attacker.CanUseSpecifiedSkill(entry, kind);
    });
  };

  FiredSkills fired;
  for (const ServerPetSkillData& entry : skills) {
    // Usability is tested right before each cast, so a skill that changes the fighter's state can
    // rule out a later one in the same pass.
    if (!entry.skillModel->IsAutoSkill() || !attacker.CanUseSpecifiedSkill(entry, GameConstants::SKILL_MANA)) continue;
    cast(entry, false);
    fired.mana = true;
  }

  const auto ultimate =
      firstRageSkill(GameConstants::SKILL_ULTIMATE, [&](int petId) { return petId == attacker.MainPetId; });
  // Needs both the board's consent and a main pet that can pay; either one alone fires nothing.
  fired.ultimate = serverGameBoard->CheckSkillUltimate() && ultimate != skills.end();
  if (fired.ultimate) cast(*ultimate, true);

  // A player summons only the pet named in PrioritySupportId, while a computer fighter may summon
  // any pet but its main one.
  const auto summon = firstRageSkill(GameConstants::SKILL_ANGRY, [&](int petId) {
    return attacker.IsPlayer() ? petId == attacker.PrioritySupportId : petId != attacker.MainPetId;
  });
  fired.summon = summon != skills.end();
  if (fired.summon) {
    // A player's choice is good for one summon. When nothing could be summoned it is kept, and so
    // can still be met on a later turn.
    attacker.PrioritySupportId = 0;
    cast(*summon, false);
    // The used entry moves to the back so that the others come first next time: a, b, c, d with b
    // summoned becomes a, c, d, b. This must follow the cast, since the rotation puts another
    // entry where summon points.
    std::rotate(summon, summon + 1, skills.end());
  }

  result.PutArray(Wire::INFO_SKILL, replies);
  return fired;
}

void ServerGameLogicBasic::activeSkillLogic(int skillId, const RealtimeObject& param, const RealtimeObject& response) {
  activeSimpleSkill(param.PutInt(Wire::SKILL_ID, skillId), response);
}

// The reply starts as refused, so each early return leaves a valid answer without a skill result.
// The checks are made here as well as in activeSkillInTurn because the request carries only ids.
void ServerGameLogicBasic::activeSimpleSkill(const RealtimeObject& param, const RealtimeObject& response) {
  response.PutInt(Wire::CODE, kSkillRefused);
  const ServerPetSkillData* entry = UserAttack->GetPetSkillDataByPetIdAndSkillId(param.GetInt(Wire::PET_ID).Value(),
                                                                                 param.GetInt(Wire::SKILL_ID).Value());
  if (!entry) return;
  // An automatic skill is paid with mana and others with rage, unless the request is flagged as an
  // ultimate, which overrides both.
  const int paidKind = entry->skillModel->IsAutoSkill() ? GameConstants::SKILL_MANA : GameConstants::SKILL_ANGRY;
  const int typeSkill = param.GetBool(Wire::IS_ULTIMATE) ? GameConstants::SKILL_ULTIMATE : paidKind;
  if (!UserAttack->CanUseSpecifiedSkill(*entry, typeSkill)) return;

  response.PutInt(Wire::CODE, kSkillUsed);
  response.PutObject(Wire::RES_SKILL, SkillCast(*this, entry->PetId, *entry->skillModel, typeSkill).Run());
}

/// The effects that punish the use of skills. Unless a pet was summoned, the first kind of skill goes unanswered.
void ServerGameLogicBasic::answerFiredSkills(FiredSkills fired) {
  // This effect reacts to a summon only. Its remaining turns are set to 0 before its follow-ups
  // are attached to the attacker who carried it, so it is spent by the one summon.
  if (const auto spear = UserAttack->Status.GetActive(Fx::THUONG_SET); spear && fired.summon) {
    spear->Turn = 0;
    spear->OriginFrom(*UserAttack).AttachAll(*UserAttack, spear->FollowUps());
  }
  // Mana alone gives 1 + 0 - 1 = 0 answers, mana with an ultimate 1, mana with a summon 2, and all
  // three 3. With nothing fired the sum is -1 and the loop does not run.
  const int answers = fired.mana + fired.ultimate + (fired.summon ? 1 : -1);
  for (int answer = 0; answer < answers; ++answer) checkChucPhucAttachLinhDiep();
}

// The defender carries the blessing and the attacker suffers from it. If the attacker already has
// LINH_DIEP, that effect's own follow-ups are attached instead of a second copy, with the defender
// as their origin either way.
void ServerGameLogicBasic::checkChucPhucAttachLinhDiep() {
  const Shared<ServerDataEffect> blessing = UserDefend->Status.GetActive(Fx::CHUC_PHUC);
  if (!blessing) return;
  const EffectOrigin origin = blessing->OriginFrom(*UserDefend);
  for (const auto& [key, entry] : blessing->FollowUps()) {
    if (EffectIdOf(key) != Fx::LINH_DIEP) continue;
    if (const auto butterfly = UserAttack->Status.GetActive(Fx::LINH_DIEP)) {
      origin.AttachAll(*UserAttack, butterfly->FollowUps());
    } else {
      origin.Attach(*UserAttack, Fx::LINH_DIEP, entry.AsMap());
    }
  }
}

/// A guardian never misses and never strikes critically.
void ServerGameLogicBasic::activeSkillGuardian(const RealtimeObject& result) {
  ServerUserData& attacker = *UserAttack;
  if (!attacker.CanActiveGuardian()) return;
  const int petId = GameConstants::GuardianPetId(attacker.GuardianId());
  const ClampedInt level = attacker.GetLevelSkillGuardian();
  const JsonMap action =
      attacker.userGuardian->guardianModel->GetAction(attacker.EvolveGuardian, attacker.IndexGuardian);

  // The hit is cut to a whole number before the factor is applied, and the result is cut again: a
  // factor of 1.5 on 101.8 gives 1.5 * 101 = 151.5, so 151.
  const int hit =
      TruncToInt(DealDamageOneTurn(attacker, *UserDefend, petId, action.GetBool(Param::TRUE_DAMAGE), 0, kPlainAttack));
  const int64_t amount = TruncToLong(GrownFraction(action, Param::FACTOR, Param::INCREASE_BY_LEVEL, level) * hit);
  const RealtimeObject attRes = RealtimeObject::New();
  // Damage goes in as a negative change and comes back as one, hence both minus signs. The reply
  // and the life steal use the returned value, which need not equal the amount asked for.
  const int64_t damage = -UserDefend->UpdateBlood(-amount, attacker, petId, GameConstants::TYPE_GUARDIAN, attRes);
  const RealtimeObject info{{Wire::GUARDIAN_ID, petId}, {Wire::DAMAGE, damage}, {Wire::ATTACK_RESPONSE, attRes}};
  supportOwnFighter(attacker, action, petId, damage, info);
  info.PutString(Wire::ANIMATION, action.GetString(Wire::ANIMATION));

  const float multiplier = attacker.GetChanceMultiplier();
  const EffectOrigin origin{&attacker, petId, 0};
  for (const auto& [key, value] : action.GetDictionary(Param::ATTACH_EFFECT)) {
    const JsonMap entry = value.AsMap();
    // The grown percentage is floored before the fighter's multiplier is applied: 12.5 becomes 12,
    // and a multiplier of 1.5 makes it 18, not 18.75. Each effect is rolled separately.
    if (trueRandom(multiplier * FloorToInt(GrownPercent(entry, Param::PERCENT, Param::PERCENT_IN_BY_LV, level)))) {
      origin.Attach(entry.GetBool(Param::ME) ? attacker : *UserDefend, EffectIdOf(key), entry);
    }
  }

  attacker.UpdateCountGuardian();
  checkBothUndying(info);
  // Taken after the effects are attached and checkBothUndying has run, so the client receives the
  // statuses as the guardian leaves them.
  info.PutObject(Wire::LIST_USER_STATUS, getStatusAllUser());
  result.PutObject(Wire::INFO_GUARDIAN, info);
  attacker.CountAttack();
}

}  // namespace vorn
