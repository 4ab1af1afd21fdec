/*
 * Predicts a pet's four stats at a given star, and the difference between two such predictions.
 * Each base value from the pet's model is grown by level, evolution, star, enhancement and star
 * milestone, then raised by runes, and equipment is added last. The star is passed apart from the
 * pet, so a star not yet reached can be shown without changing the pet.
 */
#include "pets/awaken/awaken_stats.h"

#include <cmath>

#include "core/player/stat_elements.h"
#include "core/player/user_pet.h"
#include "core/utilities/elements.h"
#include "core/utilities/records.h"
#include "core/whole_numbers.h"

namespace vorn {
namespace {

constexpr float kPerLevel = 1.01f;
constexpr float kPerEvolve = 1.05f;
constexpr float kPerStar = 1.2f;
constexpr float kPerEnhance = 1.4f;
constexpr float kPerMilestone = 1.2f;

ClampedInt grown(const UserPet& pet, ClampedInt star, float value, const char* rune) {
  const std::pair<float, float> growths[] = {{kPerLevel, pet.LevelSteps()},
                                             {kPerEvolve, static_cast<float>(pet.Evolve)},
                                             {kPerStar, static_cast<float>(star)},
                                             {kPerEnhance, static_cast<float>(pet.Enhance)},
                                             {kPerMilestone, static_cast<float>(GameUtilities::GetMileByStar(star))}};
  // The factors compound. A base of 100 at star 2, with the other steps at 0, becomes 100 × 1.2 ×
  // 1.2 = 144; a rune bonus of 100 percent then doubles it to 288.
  for (const auto& [factor, steps] : growths) value *= std::pow(factor, steps);
  return ClampedInt(std::floor((pet.getBonusRuneByType(rune) / 100 + 1) * std::floor(value)));
}

/// Against the element that the pet beats. A resistance with a fraction counts 0.
int resistOf(const UserPet& pet, const ObscuredFloatMap& resists) {
  for (const char* element : kStatElements) {
    // The first element in the list that the pet's Branch counters decides the result; if there is
    // none, the resistance is 0.
    if (!GameUtilities::CheckCounterBranch(pet.PetMod->Branch, element)) continue;
    const float resist = resists.Get(element);
    return resist == std::trunc(resist) ? TruncToInt(resist) : 0;
  }
  return 0;
}

}  // namespace

AwakenStats AwakenStats::At(const UserPet& pet, ClampedInt star) {
  const PetModel& model = *pet.PetMod;
  const EquipBonus& worn = *pet.equipBonus;
  // Worn bonuses are added after growth, so they weigh the same at each star. The base resistance
  // is cut to a whole number before it grows.
  return {.hp = grown(pet, star, model.Hp, "hp") + worn.Hp,
          .damage = grown(pet, star, model.Damage, "damage") + worn.Damage,
          .armor = grown(pet, star, model.Armor, "armor") + TruncToInt(worn.Armor),
          .resist =
              grown(pet, star, resistOf(pet, model.ResistBranch), "resist_branch") + resistOf(pet, worn.ResistBranch)};
}

// Called on the later stats with the earlier ones as argument: 288 hp after 240 gives a gain of
// 48.
JsonMap AwakenStats::GainsSince(const AwakenStats& before) const {
  return {{"hp", (hp - before.hp).Value()},
          {"damage", (damage - before.damage).Value()},
          {"armor", (armor - before.armor).Value()},
          {"resist", (resist - before.resist).Value()}};
}

}  // namespace vorn
