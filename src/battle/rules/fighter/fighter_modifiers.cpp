// What a fighter's timed effects make of its armour, its damage and its chances. The tables are summed in their order.

#include <span>

#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"

namespace vorn {
namespace {

/// How a modifier's percentage grows.
enum class Growth {
  // The base alone; perStep is not read.
  None,
  ByStar,
  /// By star, with the growth read as a whole number.
  ByWholeStar,
  // By star, then times the stacks, where a count of 0 still works as one stack.
  ByStarTimesStacks,
  /// By star, and by "increase_per_count" for each attack made.
  ByStarAndAttacks,
  // The base times the raw count, so a count of 0 gives nothing, unlike ByStarTimesStacks.
  TimesCount,
  /// Times the count, read from "config_thor".
  ThorMark,
  // Grows with the guardian level of the fighter who placed the effect.
  BySourceGuardian,
  // Grows with the guardian level of the fighter who bears the effect.
  ByOwnGuardian,
};

// One row: while the effect is active on the fighter, its parameter changes the sum.
struct Modifier {
  int effectId;
  /// -1 subtracts. Some "decrease" parameters are added, because the tables give them as negative numbers.
  int sign;
  // Names of parameters in the effect's own map. The same effect may stand in several tables and
  // read another growth in each, as LOI_NO does for armour and damage.
  const char* base;
  Growth growth = Growth::None;
  const char* perStep = "";
};

constexpr const char* kMoreArmor = Param::PERCENT_INCREASE_ARMOR;
constexpr const char* kLessArmor = Param::PERCENT_DECREASE_ARMOR;
constexpr const char* kMoreDamage = Param::PERCENT_INCREASE_DAMAGE;
constexpr const char* kLessDamage = Param::PERCENT_DECREASE_DAMAGE;
constexpr const char* kStar1 = Param::INCREASE_BY_STAR;
constexpr const char* kStar2 = Param::INCREASE_BY_STAR_2;
constexpr const char* kStar3 = Param::INCREASE_BY_STAR_3;

constexpr Modifier kArmorModifiers[] = {
    {Fx::GUARDIAN_BONUS_ARMOR_DAMAGE, +1, kMoreArmor, Growth::ByOwnGuardian, Param::ARMOR_INCREASE_BY_LEVEL},
    {Fx::CUONG_HOA, +1, kMoreArmor, Growth::TimesCount},
    {Fx::GIAM_GIAP_1, +1, kLessArmor},
    {Fx::THUONG_SET, +1, kLessArmor, Growth::ByStar, kStar1},
    {Fx::LUOI_HAI, +1, kLessArmor, Growth::ByStar, kStar2},
    {Fx::XICH_HON, +1, kLessArmor, Growth::ByStar, kStar1},
    {Fx::XUYEN_THAU, +1, kLessArmor, Growth::ByStar, kStar1},
    {Fx::CHUOI_SET, +1, kLessArmor, Growth::ByStar, kStar2},
    {Fx::THANH_LOC, +1, kMoreArmor, Growth::ByStar, kStar1},
    {Fx::LOI_NO, +1, kMoreArmor, Growth::ByStar, kStar2},
    {Fx::QUANG_PHO, +1, kMoreArmor, Growth::ByStar, kStar2},
    {Fx::QUANG_KHAI, +1, kMoreArmor, Growth::ByStar, kStar2},
    {Fx::VIEN_HON, +1, kMoreArmor, Growth::ByStarTimesStacks, kStar3},
};

// GUARDIAN_PHAN_HUY is the one row here that adds a "decrease" parameter; the other such rows
// subtract it. A new row needs its sign chosen by how its configuration writes the number.
constexpr Modifier kDamageModifiers[] = {
    {Fx::BROKEN_BONE, -1, kLessDamage},
    {Fx::CHILL, -1, kLessDamage},
    {Fx::WEAK_1, -1, kLessDamage},
    {Fx::HAC_AN, -1, kLessDamage, Growth::ByWholeStar, kStar1},
    {Fx::KICH_NO_GIAM_DMG, -1, kLessDamage, Growth::ByWholeStar, kStar1},
    {Fx::MARK_THOR, +1, kMoreDamage, Growth::ThorMark},
    {Fx::TANG_DAMAGE, +1, kMoreDamage},
    {Fx::GUARDIAN_BONUS_ARMOR_DAMAGE, +1, kMoreDamage, Growth::BySourceGuardian, Param::INCREASE_BY_LEVEL},
    {Fx::GUARDIAN_PHAN_HUY, +1, kLessDamage, Growth::BySourceGuardian, Param::INCREASE_BY_LEVEL},
    {Fx::CUONG_HOA, +1, kMoreDamage, Growth::TimesCount},
    {Fx::THANH_AN, +1, kMoreDamage},
    {Fx::HOA_LINH, -1, kLessDamage, Growth::ByStar, kStar1},
    {Fx::THUONG_SET, -1, kLessDamage, Growth::ByStar, kStar2},
    {Fx::LOT_XAC, +1, kMoreDamage, Growth::ByStar, kStar1},
    {Fx::BAO_TRO, +1, kMoreDamage, Growth::ByStar, kStar1},
    {Fx::CUONG_LOI, +1, kMoreDamage, Growth::ByStar, kStar1},
    {Fx::LOI_NO, +1, kMoreDamage, Growth::ByStar, kStar1},
    {Fx::QUANG_PHO, +1, kMoreDamage, Growth::ByStar, kStar1},
    {Fx::VIEN_HON, +1, kMoreDamage, Growth::ByStarTimesStacks, kStar2},
    {Fx::HU_VO, +1, kMoreDamage, Growth::ByStarTimesStacks, kStar1},
    {Fx::THIEN_THAN, +1, kMoreDamage, Growth::ByStar, kStar2},
    {Fx::CHOI_MAT, -1, kLessDamage, Growth::ByStar, kStar1},
    {Fx::BOC_HUYET, -1, kLessDamage, Growth::ByStar, kStar1},
    {Fx::THUY_NGUC, -1, kLessDamage, Growth::ByStar, kStar1},
    {Fx::CHUOI_SET, -1, kLessDamage, Growth::ByStar, kStar1},
    {Fx::XUYEN_THAU, -1, kLessDamage, Growth::ByStar, kStar3},
    {Fx::XA_AN, -1, kLessDamage, Growth::ByStar, kStar1},
    {Fx::TANG_SAT_THUONG, +1, kMoreDamage, Growth::ByStarAndAttacks, kStar1},
};

constexpr Modifier kSupportDamageModifiers[] = {{Fx::BOC_HUYET, -1, kLessDamage, Growth::ByStar, kStar1}};

// Gives the change as a fraction without its sign, so 16 percent comes back as 0.16. The bearer
// matters only for ByOwnGuardian; the other growths draw on the record and its source.
float fractionOf(const Modifier& modifier, const ServerDataEffect& effect, const ServerUserData& bearer) {
  const JsonMap& data = effect.DataEffect;
  // A lambda, so that the source's pet is looked up only for the growths that need it.
  const auto byStar = [&] { return effect.PercentByStar(modifier.base, modifier.perStep); };
  switch (modifier.growth) {
    case Growth::None:
      return Fraction(data, modifier.base);
    case Growth::ByStar:
      return byStar() / 100;
    case Growth::ByWholeStar:
      // With a base of 10, a growth of 2 and 3 stars this is (10 + 2 * 3) / 100 = 0.16.
      return (data.GetFloat(modifier.base) +
              static_cast<float>(data.GetInt(modifier.perStep) * effect.GetStarSource())) /
             100;
    case Growth::ByStarTimesStacks:
      // At 5 percent, counts of 0 and 1 both give 0.05, and a count of 3 gives 0.15.
      return byStar() * effect.Stacks() / 100;
    case Growth::ByStarAndAttacks:
      // The attacks add to the percentage and do not multiply it: 10 by star, 2 for each attack
      // and 4 attacks give 0.18.
      return (byStar() + data.GetFloat(Param::INCREASE_PER_COUNT) * effect.Count) / 100;
    case Growth::TimesCount:
      return Fraction(data, modifier.base) * effect.Count;
    case Growth::ThorMark:
      // The parameter lies one level deeper, in the nested map, and is a percentage there.
      return data.GetDictionary(Param::CONFIG_THOR).GetFloat(modifier.base) * effect.Count / 100;
    case Growth::BySourceGuardian:
      return GrownFraction(data, modifier.base, modifier.perStep, effect.GetLevelSkillGuardian());
    case Growth::ByOwnGuardian:
      return GrownFraction(data, modifier.base, modifier.perStep, bearer.GetLevelSkillGuardian());
  }
  return 0;
}

// The changes add up and do not compound: from 1, a gain of 0.2 and a loss of 0.1 give 1.1, not
// 1.08. Effects that have ended are skipped.
float modified(float value, std::span<const Modifier> modifiers, const ServerUserData& bearer) {
  for (const Modifier& modifier : modifiers) {
    if (const auto effect = bearer.Status.GetActive(modifier.effectId)) {
      value += modifier.sign * fractionOf(modifier, *effect, bearer);
    }
  }
  return value;
}

}  // namespace

float ServerUserData::GetArmorOneTurnWrapper(int petId) const {
  // Starts from 0 and not 1, so the sum is the change alone and can be tested against a total
  // loss.
  const float change = modified(0, kArmorModifiers, *this);
  // Losses beyond 100 percent leave 0 armour, never a negative one. An armour of 150 with a change
  // of -0.25 gives 112.5, rounded down to 112.
  return FloorToInt(GetArmorOneTurn(petId) * (change < -1 ? 0 : 1 + change));
}

// A factor to multiply with: 1 when no listed effect is active.
float ServerUserData::GetFactorDamage() const { return modified(1, kDamageModifiers, *this); }

float ServerUserData::GetFactorDamagePetSupport() const { return modified(1, kSupportDamageModifiers, *this); }

int ServerUserData::GetCriticalBonus() const {
  const Shared<ServerDataEffect> frenzy = Status.GetActive(Fx::CUONG_BAO);
  // Rounded down to whole points, so 12.7 percent gives 12.
  return frenzy ? FloorToInt(frenzy->PercentByStar(Param::INCREASE_PERCENT, kStar1)) : 0;
}

int ServerUserData::GetCriticalReduction() const {
  const Shared<ServerDataEffect> prison = Status.GetActive(Fx::THUY_NGUC);
  // Given as a positive amount to take off, and read from the second star growth of the same
  // effect that lowers damage by the first.
  return prison ? FloorToInt(prison->PercentByStar(Param::DECREASE_PERCENT, kStar2)) : 0;
}

// Both effects work on the same starting 1: an upgrade of 0.3 and a seal of 0.1 give 1.2.
float ServerUserData::GetChanceMultiplier() const {
  float multiplier = 1;
  if (const auto upgrade = Status.GetActive(Fx::UPGRADE)) multiplier += Fraction(upgrade->DataEffect, Param::VALUE);
  if (const auto seal = Status.GetActive(Fx::THUY_AN)) multiplier -= seal->FractionByStar(Param::VALUE, kStar1);
  return multiplier;
}

void ServerUserData::CountAttack() {
  // This count feeds ByStarAndAttacks. An attack whose damage factor is read before this call does
  // not yet profit from itself.
  if (const auto momentum = Status.GetActive(Fx::TANG_SAT_THUONG)) ++momentum->Count;
}

}  // namespace vorn
