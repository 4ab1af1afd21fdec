/*
 * Answers what an upgrade needs and how far a pet can grow. Costs of pets, souls and equipment
 * bonuses are looked up in JSON tables that must have been loaded beforehand, whereas rune and
 * guardian prices are computed from a level by formula. The computed prices share two helpers,
 * RuneCost for exponential growth and GuardianCost for linear growth, and ClampedInt carries
 * levels and results through the arithmetic.
 */
#include "core/config/data_upgrade_config.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "core/constants/server_key.h"
#include "core/whole_numbers.h"

namespace vorn {
namespace {

constexpr int kStarMaxWithoutTable = 14;
constexpr float kFirstRuneLevelGold = 200;
constexpr float kFirstRuneLevelGemSoul = 10;
/// Each passive starts its prices this many levels further up than the one before it.
constexpr int kLevelsBetweenPassives = 30;
// Evolving a guardian is priced as this many level steps for each level it currently has.
constexpr int kEvolvePriceInLevels = 4;
constexpr std::array kGuardianEvolvePieces = {50, 150, 500, 1200};

struct PetCaps {
  int level, star, evolve;
};

// The default also catches types below 1, so an unknown type gets the most generous caps.
PetCaps CapsOf(int petType) {
  switch (petType) {
    case 1:
      return {.level = 40, .star = 0, .evolve = 1};
    case 2:
      return {.level = 60, .star = 0, .evolve = 3};
    case 3:
      return {.level = 80, .star = 5, .evolve = 5};
    case 4:
      return {.level = 100, .star = 9, .evolve = 6};
    default:
      return {.level = 100, .star = 13, .evolve = 6};
  }
}

/// The first record that holds all the given numbers under their keys.
JsonMap Find(const JsonList& table, std::initializer_list<std::pair<std::string_view, int>> wanted) {
  for (const JsonValue& row : table) {
    JsonMap record = row.AsMap();
    const auto holds = [&](const auto& field) { return record.GetInt(field.first) == field.second; };
    if (record && std::all_of(wanted.begin(), wanted.end(), holds)) return record;
  }
  return {};
}

// A cache below 1 means not yet computed. The table is scanned once and the result kept by
// reference in the caller's static; stars 1, 7 and 13 store 13, and later calls return it without
// a scan.
int CachedMaximum(int& cache, const JsonList& table, std::string_view key) {
  if (cache < 1) {
    for (const JsonMap& record : table.Maps()) cache = std::max(cache, record.GetInt(key).Value());
  }
  return cache;
}

// The price is multiplied by the factor plus 1 for each level after the first, then rounded down.
// With factor 0.5, level 3 costs 1.5 squared times 200, or 450 gold, and 22 gem souls from 22.5.
// Level 1 costs exactly the base amount.
ClampedInt RuneCost(float firstLevelCost, ClampedInt level, std::string_view runeKind) {
  const float growth = DataUpgradeConfig::getRuneFactorByType(runeKind) + 1;
  return ClampedInt(std::floor(std::pow(growth, static_cast<float>(level - 1)) * firstLevelCost));
}

// Each step costs the factor squared: 900 for the gold factor 30 and 25 for the fruit or flower
// factor 5. Multiplying as floats keeps a huge step count from overflowing an int before the
// result is clamped.
ClampedInt GuardianCost(int factor, ClampedInt steps) {
  return ClampedInt(static_cast<float>(factor * factor) * static_cast<float>(steps));
}

// Passives count from 1, so the first adds no offset. Level 5 of passive 3 gives 4 + 30 * 2 = 64
// steps, which is 57600 gold and 1600 flowers.
ClampedInt PassiveSteps(ClampedInt level, int passive) {
  return level - 1 + kLevelsBetweenPassives * (ClampedInt(passive) - 1);
}

}  // namespace

JsonMap DataUpgradeConfig::getRequiredUpgradeLevel(int level) {
  return Find(LevelUpConfig, {{ServerKey::LEVEL, level}});
}
// Indexes by position instead of searching, as the enhance lookup below does, so both tables must
// list their records in order from 0.
JsonMap DataUpgradeConfig::getRequiredUpgradeEvolve(int evolve) { return EvolveConfig[evolve].AsMap(); }
JsonMap DataUpgradeConfig::getRequiredUpgradeEnhance(int enhance) { return EnhanceConfig[enhance].AsMap(); }

JsonMap DataUpgradeConfig::getRequiredUpgradeLevelSKillPet(int skillIndex, int level) {
  return Find(LevelSKillPetConfig, {{ServerKey::SKILL, skillIndex}, {ServerKey::LEVEL, level}});
}

JsonMap DataUpgradeConfig::getRequiredUpgradeStar(int typeRarity, int star) {
  return Find(StarConfig, {{ServerKey::TYPE_RANDOM, typeRarity}, {ServerKey::STAR, star}});
}

ClampedInt DataUpgradeConfig::GetQuantityPieceNeedByType(int typeRarity, int star) {
  return getRequiredUpgradeStar(typeRarity, star).GetInt(ServerKey::PIECE);
}

int DataUpgradeConfig::GetStarMax() {
  // The fallback leaves the cache untouched, so a table that arrives later is still scanned.
  return StarConfig.IsNullOrEmpty() ? kStarMaxWithoutTable : CachedMaximum(maxStarConfig, StarConfig, ServerKey::STAR);
}

int DataUpgradeConfig::GetLevelMaxByType(int petType) { return CapsOf(petType).level; }
int DataUpgradeConfig::GetMaxStarPetByType(int petType) { return CapsOf(petType).star; }
int DataUpgradeConfig::GetMaxEvolveByType(int petType) { return CapsOf(petType).evolve; }

JsonMap DataUpgradeConfig::GetBonusEquip(int quality, int star) {
  return Find(BonusEquipConfig, {{ServerKey::QUALITY, quality}, {ServerKey::STAR, star}});
}

JsonMap DataUpgradeConfig::GetConfigBranchSoul(int level) { return Find(BranchSoul, {{ServerKey::LEVEL, level}}); }

int DataUpgradeConfig::GetLevelMaxBranchSoul() {
  return BranchSoul.IsNullOrEmpty() ? 0 : CachedMaximum(maxLevelBranchSoul, BranchSoul, ServerKey::LEVEL);
}

// The search uses star and rarity together; no level takes part.
ClampedInt DataUpgradeConfig::GetPointSoulByLevel(int star, int typeRarity) {
  const JsonMap record = Find(BranchSoulPointConfig, {{ServerKey::STAR, star}, {ServerKey::TYPE_RANDOM, typeRarity}});
  return record.GetInt("point_soul");
}

JsonMap DataUpgradeConfig::GetRuneConfigByType(std::string_view runeKind) { return RuneFactor.GetDictionary(runeKind); }

float DataUpgradeConfig::getRuneFactorByType(std::string_view runeKind) {
  return GetRuneConfigByType(runeKind).GetFloat("factor");
}

ClampedInt DataUpgradeConfig::getGoldRequiredUpgradeRune(ClampedInt level, std::string_view runeKind) {
  return RuneCost(kFirstRuneLevelGold, level, runeKind);
}

ClampedInt DataUpgradeConfig::getGemSoulRequiredUpgradeRune(ClampedInt level, std::string_view runeKind) {
  return RuneCost(kFirstRuneLevelGemSoul, level, runeKind);
}

int DataUpgradeConfig::getRequiredPieceEvolveGuardian(int index) {
  // An index outside the array takes the nearest end: -1 gives 50 and 9 gives 1200. The explicit
  // int is needed because size() is unsigned and the argument types would not agree.
  return kGuardianEvolvePieces[std::clamp<int>(index, 0, kGuardianEvolvePieces.size() - 1)];
}

// The level is the one to be reached, so level 10 pays for nine steps, 8100 gold, and level 1
// costs nothing.
ClampedInt DataUpgradeConfig::GetRequireGoldUpLevelGuardian(ClampedInt level) {
  return GuardianCost(CONFIG_FACTOR_GOLD_GUARDIAN, level - 1);
}

ClampedInt DataUpgradeConfig::GetRequireFruitUpLevelGuardian(ClampedInt level) {
  return GuardianCost(CONFIG_FACTOR_FRUIT_GUARDIAN, level - 1);
}

ClampedInt DataUpgradeConfig::GetRequireGoldUpSkillGuardian(ClampedInt level, int passive) {
  return GuardianCost(CONFIG_FACTOR_GOLD_GUARDIAN, PassiveSteps(level, passive));
}

ClampedInt DataUpgradeConfig::GetRequireFlowerUpSkillGuardian(ClampedInt level, int passive) {
  return GuardianCost(CONFIG_FACTOR_FLOWER_GUARDIAN, PassiveSteps(level, passive));
}

// Here the current level counts in full, with no step taken off: level 10 makes 40 steps, or 36000
// gold and, in the method below, 1000 fruit.
ClampedInt DataUpgradeConfig::GetRequireGoldUpEvolveGuardian(ClampedInt currentLevel) {
  return GuardianCost(CONFIG_FACTOR_GOLD_GUARDIAN, kEvolvePriceInLevels * currentLevel);
}

ClampedInt DataUpgradeConfig::GetRequireFruitUpEvolveGuardian(ClampedInt currentLevel) {
  return GuardianCost(CONFIG_FACTOR_FRUIT_GUARDIAN, kEvolvePriceInLevels * currentLevel);
}

JsonList DataUpgradeConfig::GetListConfigExchangeSuperPet() { return ExchangePet.GetList("list"); }
ClampedInt DataUpgradeConfig::GetRequiredElixirExchangeSuperPet() { return ExchangePet.GetInt("elixir_cost"); }

}  // namespace vorn
