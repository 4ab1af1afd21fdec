#pragma once

#include <string>

#include "engine/base/action.h"
#include "rewards/goal.h"

namespace vorn {

/// The current tier of each of the player's long-running goals.
struct AchievementHelper {
  using AchievementData = Goal;

  static constexpr const char* USER_LEVEL = "achievement_level";
  static constexpr const char* PURPLE_PET = "achievement_purple_pet";
  static constexpr const char* ORANGE_PET = "achievement_orange_pet";
  static constexpr const char* RED_PET = "achievement_red_pet";
  static constexpr const char* CAMPAIGN = "achievement_campaign";
  static constexpr const char* TOWER = "achievement_tower";
  static constexpr const char* ELO_PVE = "achievement_elo_pve";
  static constexpr const char* ELO_PVP = "achievement_elo_pvp";
  static constexpr const char* ALTAR = "achievement_altar";

  static inline JsonList DataAchievement;
  static inline GoalTable DicAchievementData;
  /// What waits for the next answer with the list.
  static inline Action<> OnGetDataComplete;

  /// Rebuilds the table from its data.
  static void InitQuest();
  static void ClearData();
  /// See `Goal::Advance`.
  static void UpdateQuest(const std::string& questKey, int count, int valueMax);
  /// Puts the next tier in the place of a claimed one.
  static void AddNextQuest(const std::string& key, const JsonMap& dataQuest);
  static bool HaveAchivementClaim();
};

}  // namespace vorn
