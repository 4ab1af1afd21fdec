/*
 * Computes the displayed stats of a pet and sums them up as its power. A base value from PetMod is
 * grown by calculationValue; percentageStat then adds the rune, flat and percentage bonuses for
 * health, damage, armor and resistance, while the other stats add their bonuses directly. GetPower
 * weighs the results, and TeamPowerOf adds up the powers of several pets. Nothing is cached here,
 * so each call reflects the current fields, but equipBonus must have been refreshed after a change
 * of Equip.
 */
#include <algorithm>
#include <cmath>

#include "core/constants/properties_key.h"
#include "core/constants/server_key.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/hooks.h"
#include "core/player/bounded_stat.h"
#include "core/player/stat_elements.h"
#include "core/player/user_pet.h"
#include "core/utilities/formatting.h"
#include "core/utilities/records.h"
#include "core/whole_numbers.h"

namespace vorn {
namespace {

using Key = PropertiesKey;

// The factors compound: each is raised to its number of steps and the results are multiplied. Zero
// steps give 1 and leave the base unchanged.
constexpr float kGrowthPerLevel = 1.01f;
constexpr float kGrowthPerEvolve = 1.05f;
constexpr float kGrowthPerStar = 1.2f;
constexpr float kGrowthPerMilestone = 1.2f;

/// Steps are counted in floats: a record's counts may lie anywhere in an int's range.
float Grown(float growth, float steps) { return std::pow(growth, steps); }

/// A percentage as a fraction of at most 1.
float CappedShare(float percent) { return std::min(percent / 100, 1.0f); }

// Logs the sizes of both config tables with the id, which tells an empty table from a single
// absent pet.
void ReportMissingRecord(const std::string& event, int petId) {
  Hooks::LogEvent(event, {{"GameStatic.ConfigCampaignModel", std::ssize(GameStatic::ConfigCampaignModel)},
                          {"GameStatic.ConfigPetModel", std::ssize(GameStatic::ConfigPetModel)},
                          {ServerKey::PET_ID, petId}});
}

}  // namespace

// Level 11 is 10 steps, so with one star, no evolve and no milestone a base of 1000 becomes 1000 *
// 1.1046 * 1.2, about 1325.5. Huge counts can push the powers to infinity, hence the bound on the
// result.
float UserPet::calculationValue(float value) const {
  const float growth = Grown(kGrowthPerLevel, LevelSteps()) * Grown(kGrowthPerEvolve, static_cast<float>(Evolve)) *
                       Grown(kGrowthPerStar, static_cast<float>(Star)) *
                       Grown(kGrowthPerMilestone, static_cast<float>(GameUtilities::GetMileByStar(Star)));
  return BoundedStat(growth * value);
}

float UserPet::getBonusRuneByType(std::string_view typeRune) const {
  if (!Rune) return 0;
  // A configured 50 at rune level 10 gives 5. The callers decide whether that means 5 percent or 5
  // points.
  return GameConfig::RuneBonusConfig().GetFloat(typeRune) * static_cast<float>(Rune.Get(typeRune)) / 100;
}

float UserPet::percentageStat(float base, std::string_view runeKind, float flatBonus, float percentBonus) const {
  const float grown = calculationValue(base);
  // Both percentages apply to the grown value, not to each other or to the flat bonus. With grown
  // 1000, rune 5, flat 30 and percent 10 the result is 1000 + 50 + 30 + 100 = 1180.
  return BoundedStat(grown + grown * (getBonusRuneByType(runeKind) / 100) + flatBonus + grown * (percentBonus / 100));
}

float UserPet::resistOf(std::string_view branch) const {
  if (!hasStats()) return 0;
  return percentageStat(PetMod->ResistBranch.Get(branch), Key::RESIST_BRANCH, equipBonus->GetResistByBranch(branch),
                        static_cast<float>(equipBonus->PercentResistBranch));
}

int UserPet::GetBloodAfterBonus() const {
  // Both checks run before the return, so a pet that lacks both records logs two events.
  if (!PetMod) ReportMissingRecord("GetBloodAfterBonus_petmodul_null", Id);
  if (!equipBonus) ReportMissingRecord("GetBloodAfterBonus_EquipBonus_null", Id);
  if (!hasStats()) return 0;
  return FloorToInt(percentageStat(static_cast<float>(PetMod->Hp), Key::HP, static_cast<float>(equipBonus->Hp),
                                   equipBonus->PercentHp));
}

int UserPet::GetDamageAfterBonus() const {
  if (!hasStats()) return 0;
  return FloorToInt(percentageStat(static_cast<float>(PetMod->Damage), Key::DAMAGE,
                                   static_cast<float>(equipBonus->Damage), equipBonus->PercentDamage));
}

float UserPet::GetArmorAfterBonus() const {
  if (!hasStats()) return 0;
  return std::floor(percentageStat(PetMod->Armor, Key::ARMOR, equipBonus->Armor, equipBonus->PercentArmor));
}

float UserPet::GetCriticalAfterBonus() const {
  if (!hasStats()) return 0;
  // The rune bonus is added as points here, not as a percentage of the grown value.
  const float critical = calculationValue(PetMod->Critical) + getBonusRuneByType(Key::CRITICAL) + equipBonus->Critical;
  return GameUtilities::TrimNumber(critical, 1);
}

float UserPet::GetArmorPenetrationAfterBonus() const {
  if (!hasStats()) return 0;
  return std::floor(calculationValue(PetMod->ArmorPenetration) + getBonusRuneByType(Key::ARMOR_PENETRATION) +
                    equipBonus->ArmorPenetration);
}

float UserPet::GetPointArmorPenetrationAfterBonus() const {
  if (!hasStats()) return 0;
  return calculationValue(PetMod->PointArmorPenetration) + equipBonus->PointArmorPenetration;
}

ObscuredIntMap UserPet::GetResistAfterBonus() const {
  const ObscuredIntMap resist = ObscuredIntMap::New();
  // A pet without stats still gets an entry for each element, with the value 0.
  for (const char* branch : kStatElements) resist.Set(branch, FloorToInt(resistOf(branch)));
  return resist;
}

float UserPet::GetTotalResistAfterBonus() const {
  float total = 0;
  // Adds the unrounded values, so the total can exceed the sum of the map above: two elements of
  // 10.6 show as 10 each but count 21.2 here.
  for (const char* branch : kStatElements) total += resistOf(branch);
  return total;
}

int UserPet::GetPower() const {
  // Called ahead of the check because it is the one stat that reports a missing record.
  const int hp = GetBloodAfterBonus();
  if (!hasStats()) return 0;
  const int damage = GetDamageAfterBonus();
  // Multiplied in 64 bits, since four times a damage above 536,870,911 does not fit an int.
  const auto attack = static_cast<float>(int64_t{4} * damage);
  const float armor = GetArmorAfterBonus();

  float power = 0.1f * static_cast<float>(hp) + attack;
  power += 4 * armor;
  power += 3 * GetTotalResistAfterBonus();
  power += 4 * GetPointArmorPenetrationAfterBonus();
  // Penetration counts as a share of armor: 50 adds half of it, and 100 or more adds all of it.
  power += armor * CappedShare(GetArmorPenetrationAfterBonus());
  power += CappedShare(GetCriticalAfterBonus()) * attack;
  // Health 1000, damage 100, armor 50, resistance 20, critical 25, no penetration and grade 5 add
  // up as 100 + 400 + 200 + 60 + 100 + 300 = 1160.
  power += (0.4f * static_cast<float>(PetMod->Type) + 1) * static_cast<float>(damage);
  return FloorToInt(power);
}

int TeamPowerOf(const std::vector<UserPet>& pets) {
  int power = 0;
  // Recomputes each pet instead of reading powerValue, which may be stale. An empty team gives 0.
  for (const UserPet& pet : pets) power = SaturatedSum(power, pet.GetPower());
  return power;
}

}  // namespace vorn
