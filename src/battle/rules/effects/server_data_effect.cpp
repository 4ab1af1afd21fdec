/*
 * Builds effect records from parameter maps, places them on a fighter, and reads a record's
 * numbers back at the strength of whoever placed it. An EffectOrigin holds the source fighter, pet
 * and skill, and stamps them on each record it makes. The record keeps only the ids of pet and
 * skill, so stars and levels are looked up through the source fighter on each call and are not
 * frozen at the time of placing.
 */
#include "battle/rules/effects/server_data_effect.h"

#include <algorithm>
#include <cmath>

#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "core/config/skill_model.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"

namespace vorn {

Shared<ServerDataEffect> EffectOrigin::Make(const JsonMap& data, int turn) const {
  return MakeShared<ServerDataEffect>(turn, *source, petId, skillId, data);
}

Shared<ServerDataEffect> EffectOrigin::Make(const JsonMap& data) const {
  return Make(data, data.GetInt(Param::TURN).Value());
}

void EffectOrigin::Attach(ServerUserData& target, int effectId, const JsonMap& data) const {
  target.Status.AttachEffect(effectId, Make(data));
}

// The keys are effect ids written as text. Each entry's own turns are lengthened by extraTurns, so
// an entry of 2 turns with 1 extra is stored with 3.
void EffectOrigin::AttachAll(ServerUserData& target, const JsonMap& entries, int extraTurns) const {
  for (const auto& [key, value] : entries) {
    const JsonMap entry = value.AsMap();
    target.Status.AttachEffect(EffectIdOf(key), Make(entry, (entry.GetInt(Param::TURN) + extraTurns).Value()));
  }
}

ServerDataEffect::ServerDataEffect(int turn, ServerUserData& source, int petId, int skillId, JsonMap dataEffect)
    : Turn(turn),
      ServerUserDataSource(&source),
      PetIdSource(petId),
      SkillIdSource(skillId),
      DataEffect(std::move(dataEffect)) {}

JsonMap ServerDataEffect::FollowUps() const { return DataEffect.GetDictionary(Param::ATTACH_EFFECT); }

Shared<UserPet> ServerDataEffect::SourcePet() const { return ServerUserDataSource->SmartGetUserPet(PetIdSource); }

ClampedInt ServerDataEffect::GetStarSource() const {
  const Shared<UserPet> pet = SourcePet();
  return pet ? pet->Star : ClampedInt();
}

// Both the pet and the skill have to be found. The kind of skill then decides which of the pet's
// two skill levels counts.
int ServerDataEffect::GetLevelSource() const {
  const Shared<UserPet> pet = SourcePet();
  const Shared<SkillModel> skill = GameUtilities::GetSkillModelById(SkillIdSource);
  if (!pet || !skill) return 0;
  return GameUtilities::GetLevelSkillUserPet(
      pet, skill->IsAutoSkill() ? GameConstants::SKILL_MANA : GameConstants::SKILL_ANGRY);
}

ClampedInt ServerDataEffect::GetLevelSkillGuardian() const { return ServerUserDataSource->GetLevelSkillGuardian(); }

float ServerDataEffect::PercentByStar(std::string_view base, std::string_view growth) const {
  return GrownPercent(DataEffect, base, growth, GetStarSource());
}

float ServerDataEffect::FractionByStar(std::string_view base, std::string_view growth) const {
  return GrownFraction(DataEffect, base, growth, GetStarSource());
}

float ServerDataEffect::PercentByGuardianLevel(std::string_view base, std::string_view growth) const {
  return GrownPercent(DataEffect, base, growth, GetLevelSkillGuardian());
}

int ServerDataEffect::LossInPlaceOfHeal(int64_t heal) const {
  // Rounded down before the cap is applied: at a fraction of 0.25 a heal of 1001 gives 250.25, so
  // a loss of 250, or the cap if that is lower.
  const float loss = std::floor(FractionByStar(Param::BASE_ON_MAX_HP, Param::INCREASE_BY_STAR_2) * heal);
  return TruncToInt(std::min<float>(loss, GameConstants::MAX_BUFF_HP_3));
}

}  // namespace vorn
