// A fighter's stats. Each source is rounded down on its own, and the sources are summed as integers.

#include <algorithm>
#include <cmath>

#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/server_game_logic_basic.h"
#include "core/config/pet_boost_model.h"
#include "core/config/pet_model.h"
#include "core/game_config.h"
#include "core/player/equip_bonus.h"
#include "core/player/user_guardian.h"
#include "core/player/user_pet.h"
#include "core/utilities/formatting.h"
#include "core/utilities/records.h"

namespace vorn {
namespace {

// Applies to the summed stat of a fighter with pets. A boss's own figure is returned as it stands.
constexpr int kMaxArmorPenetration = 100;

/// The stronger of two values plus half the weaker. Against 0, it halves a negative value.
float getRecipeFusion(float a, float b = 0) { return std::max(a, b) + 0.5f * std::min(a, b); }

// No steps give a factor of 1, so an upgrade that has not begun leaves the stat unchanged.
float grownBy(float factor, float steps) { return std::pow(factor, steps); }

bool isGuardianId(int petId) { return GameConstants::IsGuardianPetId(petId); }

}  // namespace

// The grown level value is the one part still held as a fraction, and it is rounded here. A level
// of 105.7 and a team share of 10.57, already cut to 10, give 115, though their exact sum is above
// 116.
int64_t ServerUserData::StatParts::Sum() const {
  return support + FloorToInt(level) + team + guardian + rune + equip + equipPercent;
}

// The upgrades multiply each other. With no level steps, 2 stars and 1 evolve, the first three
// factors give 1.44 * 1.05 = 1.512, before the one for the star mile.
float ServerUserData::GetBonusAllUpgrade(const UserPet& pet) {
  const float growth = grownBy(1.01f, pet.LevelSteps()) * grownBy(1.2f, static_cast<float>(pet.Star)) *
                       grownBy(1.05f, static_cast<float>(pet.Evolve)) *
                       grownBy(1.2f, static_cast<float>(GameUtilities::GetMileByStar(pet.Star)));
  return GameUtilities::TrimNumber(growth, 3);
}

// The main pet may be asked for by its real id or by the main alias. An unknown pet gives a
// warning and default stats instead of an error.
const DataGameAI& ServerUserData::bossStats(int petId) const {
  if (const DataGameAI* stats = findDataGameAI(isMain(petId) ? MainPetId : petId)) return *stats;
  Engine.Context.Trace(LogLevel::Warning, "{} has no pet {}", UserName, petId);
  // Static, because the method returns a reference that must outlive the call.
  static const DataGameAI none(0);
  return none;
}

// Returns null for a pet that addUserPet has not added yet, and the callers then answer with zero
// stats.
const ServerUserData::FighterPet* ServerUserData::statsOwner(int petId) const {
  const int id = isMain(petId) ? MainPetId : petId;
  for (const FighterPet& own : dicUserPet) {
    if (own.id == id) return &own;
  }
  Engine.Context.Trace(LogLevel::Warning, "{} has no pet {}", UserName, petId);
  return nullptr;
}

// The boost is tested against the server's time at each call, so the same stat can differ between
// two calls.
bool ServerUserData::isBoosted(int petTypeId) const {
  const Shared<PetBoostModel> boost = GameUtilities::GetPetBoost(petTypeId);
  return boost && boost->ApproveBoost(Engine.Context.ServerTime());
}

float ServerUserData::boostOf(const PetModel& type) const {
  const float boost = isBoosted(type.Id) ? GameUtilities::GetPetBoost(type.Id)->GameBoost : 1;
  // The value 0 stands for no item.
  const bool hasItem = valueBoostPetMainFromItem != 0 && type.Id == MainPetId;
  return hasItem ? boost + (valueBoostPetMainFromItem - 1) : boost;
}

/// The boosted base of hit points, damage or armour. The first battle has fixed values and no boosts.
float ServerUserData::baseOf(const PetModel& type, std::string_view tutorialKey, float value) const {
  if (DataConstTutorial.empty()) return value * boostOf(type);
  // A pet that the fixed table does not list keeps its plain value, still without a boost.
  const auto fixed = DataConstTutorial.find(type.Id);
  return fixed == DataConstTutorial.end() ? value : static_cast<float>(fixed->second.GetInt(tutorialKey));
}

// A fighter without a guardian gets 0, which leaves the sums and factors built on it unchanged.
float ServerUserData::guardianBonus(GuardianBonus bonus) const { return userGuardian ? ((*userGuardian).*bonus)() : 0; }

/// In per cent of a grown stat, or in points of critical and penetration.
float ServerUserData::runeBonus(const UserPet& pet, std::string_view kind) {
  // A rune value of 4 with a configured 250 gives 10.
  return pet.Rune.Get(kind) * GameConfig::RuneBonusConfig().GetFloat(kind) / 100;
}

// The units differ: team, rune and equipPercent are per cent, while guardian is a fraction. With a
// grown stat of 1000, a team share of 10 adds 100 and a guardian share of 0.25 adds 250. Flat
// equipment is added without growth. The team share and the gift go to the main pet alone.
ServerUserData::StatParts ServerUserData::sharesOf(const FighterPet& owner, float base, StatShares shares, float equip,
                                                   int64_t gift) const {
  const float grown = base * GetBonusAllUpgrade(*owner.pet);
  const bool main = isMain(owner.id);
  return {.level = grown,
          .team = main ? FloorToInt(grown * shares.teamPercent / 100) : 0,
          .guardian = FloorToInt(grown * shares.guardian),
          .rune = FloorToInt(grown * (shares.rune / 100)),
          .support = main ? gift : 0,
          .equip = FloorToInt(equip),
          .equipPercent = FloorToInt(grown * shares.equipPercent / 100)};
}

ServerUserData::StatParts ServerUserData::hpParts(int petId) const {
  const FighterPet* owner = statsOwner(petId);
  if (!owner) return {};
  const EquipBonus& equip = *owner->pet->equipBonus;
  const StatShares shares{valueBonusTeamHp, guardianBonus(&UserGuardian::GetHpBonus),
                          runeBonus(*owner->pet, Property::HP), equip.PercentHp};
  // The gift is complete only after initDataBonusSupport has gone through the support pets.
  return sharesOf(*owner, baseOf(*owner->type, Property::HP, owner->type->Hp), shares, static_cast<float>(equip.Hp),
                  bonusHpSupport);
}

int64_t ServerUserData::GetMaxHitPoint(int petId) const {
  if (IsBoss) return bossStats(petId).MaxHp;
  const int64_t sum = hpParts(petId).Sum();
  // Item boosts multiply the finished sum and reach only the main pet: 0.25 on a sum of 1000 gives
  // 1250.
  return isMain(petId) ? FloorToLong((DicBoostItem.Get(Property::HP) + 1) * sum) : sum;
}

// A positive base damage passes getRecipeFusion unchanged, as its second value defaults to 0.
ServerUserData::StatParts ServerUserData::damageParts(int petId) const {
  const FighterPet* owner = statsOwner(petId);
  if (!owner) return {};
  const EquipBonus& equip = *owner->pet->equipBonus;
  const StatShares shares{valueBonusTeamDamage, guardianBonus(&UserGuardian::GetDamageBonus),
                          runeBonus(*owner->pet, Property::DAMAGE), equip.PercentDamage};
  const float base = baseOf(*owner->type, Property::DAMAGE, getRecipeFusion(owner->type->Damage));
  return sharesOf(*owner, base, shares, static_cast<float>(equip.Damage), bonusDamageSupport);
}

float ServerUserData::GetDamagePetOneTurn(int petId) const {
  // A guardian strikes with the main pet's damage. The id is replaced before the boss test, so
  // this holds for bosses too.
  if (isGuardianId(petId)) petId = kMainPet;
  if (IsBoss) return bossStats(petId).Damage;
  const int sum = WrapToInt(damageParts(petId).Sum());
  return isMain(petId) ? FloorToInt((DicBoostItem.Get(Property::DAMAGE) + 1) * sum) : sum;
}

// Built like damage, but the item boosts in DicBoostItem are not applied here.
float ServerUserData::GetArmorOneTurn(int petId) const {
  if (IsBoss) return bossStats(petId).Armor;
  const FighterPet* owner = statsOwner(petId);
  if (!owner) return 0;
  const EquipBonus& equip = *owner->pet->equipBonus;
  const StatShares shares{valueBonusTeamArmor, guardianBonus(&UserGuardian::GetArmorBonus),
                          runeBonus(*owner->pet, Property::ARMOR), equip.PercentArmor};
  const float base = baseOf(*owner->type, Property::ARMOR, getRecipeFusion(owner->type->Armor));
  return WrapToInt(sharesOf(*owner, base, shares, equip.Armor, bonusArmorSupport).Sum());
}

float ServerUserData::GetResistOneTurn(std::string_view branch, int petId) const {
  if (IsBoss) return bossStats(petId).GetResist(branch);
  const FighterPet* owner = statsOwner(petId);
  if (!owner) return 0;
  const EquipBonus& equip = *owner->pet->equipBonus;
  const StatShares shares{valueBonusTeamResist, guardianBonus(&UserGuardian::GetResistBranchBonus),
                          runeBonus(*owner->pet, Property::RESIST_BRANCH),
                          static_cast<float>(equip.PercentResistBranch)};
  // Uses boostOf directly, so the fixed values of the first battle do not replace resistance.
  // Support pets give no gift of it either, hence the 0 below.
  const float base = owner->type->ResistBranch.Get(branch) * boostOf(*owner->type);
  return WrapToInt(sharesOf(*owner, base, shares, equip.GetResistByBranch(branch), 0).Sum());
}

// The parts are points, not shares of a grown stat, and neither boosts nor the team bonus enter.
// The guardian's bonus is a fraction, so 0.25 becomes 25 points.
ServerUserData::StatParts ServerUserData::armorPenetrationParts(int petId) const {
  const FighterPet* owner = statsOwner(petId);
  if (!owner) return {};
  return {.level = getRecipeFusion(owner->type->ArmorPenetration) * GetBonusAllUpgrade(*owner->pet),
          .guardian = FloorToInt(guardianBonus(&UserGuardian::GetArmorPenetrationBonus) * 100),
          .rune = FloorToInt(runeBonus(*owner->pet, Property::ARMOR_PENETRATION)),
          .support = isMain(petId) ? bonusArmorPenetrationSupport : 0,
          .equip = FloorToInt(owner->pet->equipBonus->ArmorPenetration)};
}

float ServerUserData::GetArmorPenetrationOneTurn(int petId) const {
  // Guardian ids are answered before the boss test, so a guardian has no penetration on either
  // kind of fighter.
  if (isGuardianId(petId)) return 0;
  if (IsBoss) return bossStats(petId).ArmorPenetration;
  return std::min(WrapToInt(armorPenetrationParts(petId).Sum()), kMaxArmorPenetration);
}

// Unlike the percentage above, this sum has no upper limit and takes nothing from runes or the
// guardian.
float ServerUserData::GetPointArmorPenetrationOneTurn(int petId) const {
  if (isGuardianId(petId)) return 0;
  if (IsBoss) return bossStats(petId).PointArmorPenetration;
  const FighterPet* owner = statsOwner(petId);
  if (!owner) return 0;
  const StatParts parts{.level = getRecipeFusion(owner->type->PointArmorPenetration) * GetBonusAllUpgrade(*owner->pet),
                        .support = isMain(petId) ? bonusPointArmorPenetrationSupport : 0,
                        .equip = FloorToInt(owner->pet->equipBonus->PointArmorPenetration)};
  return WrapToInt(parts.Sum());
}

// Rune, team and guardian add plain points here. Only the base value grows with the upgrades.
ServerUserData::StatParts ServerUserData::criticalParts(int petId) const {
  const FighterPet* owner = statsOwner(petId);
  if (!owner) return {};
  return {.level = getRecipeFusion(owner->type->Critical) * GetBonusAllUpgrade(*owner->pet),
          .team = isMain(petId) ? FloorToInt(valueBonusTeamCritical) : 0,
          .guardian = FloorToInt(guardianBonus(&UserGuardian::GetCritBonus)),
          .rune = FloorToInt(runeBonus(*owner->pet, Property::CRITICAL)),
          .support = isMain(petId) ? bonusCriticalSupport : 0,
          .equip = FloorToInt(owner->pet->equipBonus->Critical)};
}

float ServerUserData::GetCriticalOneTurn(int petId) const {
  return IsBoss ? bossStats(petId).Critical : WrapToInt(criticalParts(petId).Sum());
}

// Returns the part of the damage that gets through, so 1 means no reduction, as for support pets.
// A boss's 30 gives 0.7.
float ServerUserData::GetReduceDamage(int petId) const {
  if (!isMain(petId)) return 1;
  if (IsBoss) return 1 - bossStats(petId).ReduceDamage / 100.0f;
  // The three sources multiply, and the pet's own value is already a factor. A soul fraction of
  // 0.2, a pet value of 0.9 and a guardian bonus of 0.25 let 0.8 * 0.9 * 0.75 = 0.54 through.
  return (1 - GetBranchSoulFraction(Property::REDUCE_DAMAGE)) * MainUserPet()->ReduceDamage *
         (1 - guardianBonus(&UserGuardian::GetReduceDamage));
}

float ServerUserData::GetBranchSoulFraction(std::string_view key) const {
  const int level = MainUserPet()->LevelBranchSoul;
  // Level 0 has no soul, so the model is not looked up.
  return level >= 1 ? Fraction(GameUtilities::GetBranchSoulModel(level), key) : 0;
}

// Returns 0 without working out the damage when neither factor is positive. The damage is cut to a
// whole number first and the heal rounded down after: 0.25 of 1001 gives 250.
int ServerUserData::GetHealByDamage(const JsonMap& config, int petId, int level) const {
  if (!EitherPositive(config, Param::BUFF_FACTOR, Param::BUFF_INCREASE_BY_LEVEL)) return 0;
  const int base = TruncToInt(ServerGameLogicBasic::DealDamgeBuffOneTurn(*this, petId));
  return FloorToInt(GrownFraction(config, Param::BUFF_FACTOR, Param::BUFF_INCREASE_BY_LEVEL, level) * base);
}

}  // namespace vorn
