#pragma once

#include <string>
#include <string_view>

namespace vorn {

/// The copies of the configuration tables and start-up files that are built into the application, for when the server
/// lets the client use its own. Each is the text that the table's command or the content host would deliver, in a file
/// that has the copy's name and the extension ".json".
struct CacheDataConfig {
  static constexpr const char* DataConfigPet = "config_pet";
  static constexpr const char* DataConfigCampaign = "config_campaign";
  static constexpr const char* DataConfigEquip = "config_equip";
  static constexpr const char* DataConfigSkill = "config_skill";
  static constexpr const char* DataConfigLevel = "config_level";
  static constexpr const char* DataConfigLineUpTeam = "config_lineup";
  static constexpr const char* DataConfigGuardian = "config_guardian";
  static constexpr const char* DataConfigPetStar = "config_pet_star";
  static constexpr const char* DataConfigVip = "config_vip";
  static constexpr const char* DataConfigExchangePet = "config_exchange_pet";
  static constexpr const char* DataConfigBranchSoul = "config_branch_soul";
  static constexpr const char* FileUpgradeConfig = "upgrade_config";
  static constexpr const char* FileTooltipConfig = "tooltip_config";
  static constexpr const char* FileStoryConfig = "story_config";
  static constexpr const char* FileHelpConfig = "help_config";
  static constexpr const char* FileBadWordConfig = "badword_config";
  static constexpr const char* FileLanguageConfig = "language_config";
  static constexpr const char* FileSkillDetailConfig = "skill_detail";

  static inline std::string Folder;

  /// Empty when the build has no copy of that name.
  static std::string Read(std::string_view name);
};

}  // namespace vorn
