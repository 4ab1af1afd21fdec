#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorn {

/// Where each kind of item can be had. A module's name is also the text key of its label.
struct TooltipConfigWayOfObtaining {
  static constexpr const char* MODULE_CAMPAIGN = "campaign";
  static constexpr const char* MODULE_TOWER = "tower";
  static constexpr const char* MODULE_SUMMON = "summon";
  static constexpr const char* MODULE_ARENA_PVE = "arena_pve";
  static constexpr const char* MODULE_ARENA_PVP = "arena_pvp";
  static constexpr const char* MODULE_PAYMENT = "payment";
  static constexpr const char* MODULE_FORGE = "forge";
  static constexpr const char* HUNT_GUARDIAN = "guardian";
  static constexpr const char* MODULE_ALTAR = "altar";
  static constexpr const char* MODULE_MARKET = "cs_market";
  static constexpr const char* MODULE_FAME_WHEEL = "fame_wheel";
  static constexpr const char* MODULE_GOLD_WHEEL = "gold_wheel";
  static constexpr const char* MODULE_LAND_WAR = "land_war";
  static constexpr const char* MODULE_DAILY_QUEST = "quest_daily_1";

  /// The id matters only for stones, where it is the element.
  static std::vector<std::string> GetModuleNameByItemType(std::string_view type, std::string_view id = "");
  /// Does nothing for an unknown name.
  static void OpenModuleByName(std::string_view module);
};

}  // namespace vorn
