#pragma once

#include <string_view>

#include "core/clamped.h"
#include "core/json.h"

namespace vorn {

/// The pet and guardian progression: the downloaded cost tables and the fixed rules. A lookup gives the first matching
/// record, or an absent map. A count or a price comes clamped, and a price is worked out of a level clamped, so that
/// one of a level at an end of its range stops at the end rather than wrapping.
struct DataUpgradeConfig {
  static constexpr int CONFIG_FACTOR_GOLD_GUARDIAN = 30;
  static constexpr int CONFIG_FACTOR_FRUIT_GUARDIAN = 5;
  static constexpr int CONFIG_FACTOR_FLOWER_GUARDIAN = 5;
  static constexpr int LEVEL_MAX_GUARDIAN = 150;
  /// The level cap of a guardian's passive.
  static constexpr int MAX_LEVEL_SKILL = 40;

  static inline JsonList LevelUpConfig;
  static inline JsonList EvolveConfig;
  static inline JsonList EnhanceConfig;
  static inline JsonList LevelSKillPetConfig;
  static inline JsonMap RuneFactor;
  static inline JsonList StarConfig;
  static inline JsonList BonusEquipConfig;
  static inline JsonList BranchSoul;
  static inline JsonList BranchSoulPointConfig;
  static inline JsonMap ExchangePet;

  // Found once per run; replacing the tables does not clear them.
  static inline int maxLevelBranchSoul = 0;
  static inline int maxStarConfig = 0;

  // Pets. A level or star argument is the one to be reached; evolve and enhance are the current ones.
  static JsonMap getRequiredUpgradeLevel(int level);
  static JsonMap getRequiredUpgradeEvolve(int evolve);
  static JsonMap getRequiredUpgradeEnhance(int enhance);
  static JsonMap getRequiredUpgradeLevelSKillPet(int skillIndex, int level);
  /// Star 0 prices combining the pet from its pieces.
  static JsonMap getRequiredUpgradeStar(int typeRarity, int star);
  static ClampedInt GetQuantityPieceNeedByType(int typeRarity, int star);
  static int GetStarMax();
  static int GetLevelMaxByType(int petType);
  static int GetMaxStarPetByType(int petType);
  static int GetMaxEvolveByType(int petType);
  static JsonMap GetBonusEquip(int quality, int star);

  // Element souls.
  static JsonMap GetConfigBranchSoul(int level);
  static int GetLevelMaxBranchSoul();
  static ClampedInt GetPointSoulByLevel(int star, int typeRarity);

  // Runes.
  static JsonMap GetRuneConfigByType(std::string_view runeKind);
  static float getRuneFactorByType(std::string_view runeKind);
  static ClampedInt getGoldRequiredUpgradeRune(ClampedInt level, std::string_view runeKind);
  static ClampedInt getGemSoulRequiredUpgradeRune(ClampedInt level, std::string_view runeKind);

  // Guardians. Passives are numbered 1 to 4.
  static int getRequiredPieceEvolveGuardian(int index);
  static ClampedInt GetRequireGoldUpLevelGuardian(ClampedInt level);
  static ClampedInt GetRequireFruitUpLevelGuardian(ClampedInt level);
  static ClampedInt GetRequireGoldUpSkillGuardian(ClampedInt level, int passive);
  static ClampedInt GetRequireFlowerUpSkillGuardian(ClampedInt level, int passive);
  static ClampedInt GetRequireGoldUpEvolveGuardian(ClampedInt currentLevel);
  static ClampedInt GetRequireFruitUpEvolveGuardian(ClampedInt currentLevel);

  // The super-pet exchange.
  static JsonList GetListConfigExchangeSuperPet();
  static ClampedInt GetRequiredElixirExchangeSuperPet();
};

}  // namespace vorn
