#pragma once

#include <string>
#include <vector>

#include "engine/base/shared.h"
#include "rewards/goal.h"

namespace vorn {

/// The time-limited first goals of a new player.
struct NewbieMissionHelper {
  /// Shared with the screen's rows. Its `Key` is the mission's type, and a `Max` of 0 means that it has no counter.
  using MissionData = Goal;

  static constexpr const char* WIN_PVE = "win_pve";
  static constexpr const char* WIN_PVP = "win_pvp";
  static constexpr const char* SUMMON_BALL_3 = "summon_ball_3";
  static constexpr const char* WIN_TOWER = "win_tower";
  static constexpr const char* JOIN_GUILD = "join_guild";
  static constexpr const char* WIN_CAMPAIGN_3 = "win_campaign_3";
  static constexpr const char* SIGN_UP = "sign_up";

  static inline std::vector<Shared<MissionData>> ListMissionData;
  /// In server seconds.
  static inline int64_t TimeEnd = 0;

  static void InitMission(const JsonMap& dataInit);
  static void ClearData() { ListMissionData.clear(); }
  /// See `Goal::Advance`.
  static void UpdateMission(const std::string& typeMission, int count, int valueMax);
  static void UpdateStatusAfterReceive(int id);

  static Shared<MissionData> GetMissionDataByID(int id);
  static Shared<MissionData> GetMissionDataByTypeItem(const std::string& type);
  static bool HaveUnfinishedMission();
  /// The red dot stays lit while any mission is unfinished, not only while one can be claimed.
  static bool checkNotifyMission() { return HaveUnfinishedMission(); }
};

}  // namespace vorn
