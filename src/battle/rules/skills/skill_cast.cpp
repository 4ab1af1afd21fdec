/*
 * Plays one skill activation from payment to reply. Run goes through the blocks in a fixed order,
 * and they hand results to each other through shared members: side damages wait there until a hit
 * adds them, and the heal and damage references are taken before anything is healed or struck. The
 * configuration picks one of two places for the hit, before or after the attached effects. What
 * happened gathers in small reply objects, which finish joins into one answer once the self-damage
 * and the end of the battle are settled.
 */
#include "battle/rules/skills/skill_cast.h"

#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/server_game_logic_basic.h"
#include "battle/rules/skills/special_skill.h"
#include "core/config/skill_model.h"

namespace vorn {

SkillCast::SkillCast(ServerGameLogicBasic& engine, int petId, const SkillModel& skill, int typeSkill)
    : SkillCaster(engine, petId, skill, typeSkill), buff(kNoHeal) {}

RealtimeObject SkillCast::Run() {
  pay();
  runHuyetQuy();
  runPhaGiap();
  runClean();

  const bool hitsLast = skill.AttackIsFinal();
  const float armorBonus = rollArmorBonus();
  const int firstHit = hitsLast ? 0 : computeFirstHit(armorBonus);
  runAbsorbMana();
  runOwnHeal();
  // The sword runs only in this order. With a final hit swordStruck therefore stays false, and
  // attachEffects skips the sword's entry.
  if (!hitsLast) {
    const int64_t main = completeHit(firstHit, skillBonus());
    dealHit(main + runThanhKiem() + damageHuyetQuy + damagePhaGiap);
  }

  attachEffects();
  runKichNo();
  runSpecialSkills();
  // Without any heal buff keeps kNoHeal, so the reply can tell "no heal" from a heal that gained
  // 0.
  if (healed) buff = attacker.Hp - healReference;
  if (hitsLast) {
    const int finalHit = computeFinalHit(armorBonus);
    dealHit(completeHit(finalHit, bonusFromSpecialResults(skillBonus())) + damageDetonated + damagePhaGiap);
  }

  healAfterHit();
  explode();
  return finish();
}

bool SkillCast::isUltimate() const { return typeSkill == GameConstants::SKILL_ULTIMATE; }

void SkillCast::pay() {
  attacker.ResetCooldown(skill.Id);
  // A fire spirit leaves when a pet of the right element uses a skill.
  const Shared<ServerDataEffect> spirit = attacker.Status.GetActive(Fx::HOA_LINH);
  if (spirit && ListsBranch(spirit->DataEffect.GetList(Param::DEBUFF_BY_BRANCH), attacker.BranchOfPet(petId))) {
    spirit->Turn = 0;
  }
  // An ultimate takes no rage or mana here, but its cooldown and the fire spirit are already dealt
  // with above.
  if (isUltimate()) return;
  attacker.UpdateAngry(-skill.AngryCost);
  attacker.UpdateMana(-skill.ManaCost);
}

void SkillCast::runSpecialSkills() {
  for (const auto& [key, value] : skill.SpecialEffect()) {
    const JsonMap entry = value.AsMap();
    const RealtimeObject result = RealtimeObject::New();
    for (const char* animKey : {Param::PRE_ANIM, Param::AFTER_ANIM}) {
      if (const std::string anim = entry.GetString(animKey); !anim.empty()) result.PutString(animKey, anim);
    }
    // With a final hit nothing has been dealt yet, so damage is still 0 here.
    SpecialSkill(engine, petId, skill, typeSkill, entry, result).actionSpecSkill(EffectIdOf(key), damage);
    dataSpecSkill.PutObject(key, result);
  }
  if (dataSpecSkill && engine.Context.Traces(LogLevel::Debug)) {
    engine.Context.Trace(LogLevel::Debug, "dataSpecSkill {}", dataSpecSkill.ToJson());
  }
}

RealtimeObject SkillCast::specialResult(int effectId) const {
  return dataSpecSkill.GetObject(std::to_string(effectId));
}

RealtimeObject SkillCast::createResSkill() const {
  // Works on a copy: the duel's heal goes into the reply, while the member buff stays as it was.
  int64_t totalBuff = buff;
  const RealtimeObject duel = specialResult(Fx::DAU_PHAP);
  if (duel.ContainsKey(Wire::BUFF) && duel.GetLong(Wire::BUFF) != kNoHeal) {
    AddHeal(totalBuff, duel.GetLong(Wire::BUFF).Value());
  }
  return {{Wire::PET_ID, petId},   {Wire::SKILL_ID, skill.Id}, {Wire::DAMAGE, damage},
          {Wire::BUFF, totalBuff}, {Wire::IS_CRIT, isCrit},    {Wire::ANIMATION, skill.Anim}};
}

RealtimeObject SkillCast::finish() {
  // The reply must exist first, because the self-damage, the undying check and the end of the
  // battle are given it to write into. The fighters' status is taken after them, so that it shows
  // their outcome.
  const RealtimeObject resSkill = createResSkill();
  const bool paidInBlood = hurtSelf(resSkill);
  engine.checkBothUndying(resSkill);
  if (paidInBlood) engine.endIfDecided(resSkill);
  attacker.CountAttack();

  resSkill.PutObject(Wire::LIST_USER_STATUS, engine.getStatusAllUser());
  resSkill.PutObject(Wire::ATTACK_RESPONSE, attRes).PutObject(Wire::BUFF_RESPONSE, buffRes);
  resSkill.PutBool(Wire::IS_ULTIMATE, isUltimate());
  if (dataVisual) resSkill.PutObject(Wire::DATA_VISUAL, dataVisual);
  if (dataSpecSkill) resSkill.PutObject(Wire::DATA_SPEC_SKILL, dataSpecSkill);
  return resSkill;
}

int64_t SkillCast::healAttacker(int64_t amount) {
  // Makes Run measure buff from the reference, even if the gain turns out to be 0.
  healed = true;
  return attacker.Heal(amount, petId, buffRes);
}

void SkillCast::drainMana(int mana) {
  engine.Context.Trace(LogLevel::Debug, "destroyMana {}", mana);
  defender.UpdateMana(-mana);
  dataVisual.PutInt(Param::DECREASE_MANA, mana);
}

void SkillCast::drainRage(int rage) {
  engine.Context.Trace(LogLevel::Debug, "destroyAngry {}", rage);
  defender.UpdateAngry(-rage);
  dataVisual.PutInt(Param::DECREASE_ANGRY, rage);
}

}  // namespace vorn
