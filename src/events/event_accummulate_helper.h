#pragma once

#include <string>
#include <vector>

#include "engine/base/shared.h"
#include "rewards/ladder.h"

namespace vorn {

/// The four events in which the player collects points toward a ladder of rewards. The server sends their state once;
/// from then on the screens add points where the counted action happens.
struct EventAccummulateHelper {
  using EventDataItem = Milestone;

  struct DataAccummulate {
    std::string KeyEvent;
    int64_t TimeEnd = 0;
    /// Something can be claimed, on either track.
    bool IsNotify = false;
    /// Ascending.
    Ladder ListDataAccum;
    ClampedInt CurPointAccum{};
    ClampedInt PointToday{};
    /// Negative for no cap.
    ClampedInt MaxPointDaily{-1};
    ClampedLong EndDay{};
    // The arena event caps each mode by itself, and sells a package that opens the bonus track.
    JsonMap PointTodayPVP;
    JsonMap MaxPointDailyPVP;
    ClampedInt VipPoint{};
    std::string Package;
    bool IsActive = false;
  };

  static constexpr const char* TYPE_ARENA = "arena";
  static constexpr const char* TYPE_ARENA_PVP = "arena_pvp";
  static constexpr const char* TYPE_SKILL = "skill";
  static constexpr const char* TYPE_CLUB_WAR = "club_war";

  static inline Shared<DataAccummulate> AccummulatePvp;
  static inline Shared<DataAccummulate> AccummulateRechargeGem;
  static inline Shared<DataAccummulate> AccummulateWheelCoin;
  static inline Shared<DataAccummulate> AccummulateSummon;
  /// An answer has arrived, whatever it held.
  static inline bool IsHaveData = false;

  static void InitAccumulate(const std::string& text);
  static void ClearData(const std::string& keyEvent);
  static void ClearData();

  /// `type` is the mode for the arena event, and empty for the others. One call may pass the daily cap.
  static void AddPoint(const std::string& keyEvent, int point, const std::string& type = "");
  static void UpdateStatusAfterReceive(const std::string& keyEvent, int id);
  static void UpdateStatusBonusAfterReceive(const std::string& keyEvent, int id);
  static void UpdateStatusBonusAfterActivePackage(const std::string& keyEvent);

  // An event that is not loaded reads as one without milestones.
  static Shared<DataAccummulate> GetDataEventbyKey(const std::string& keyEvent);
  static std::vector<int> GetListMile(const std::string& keyEvent);
  static EventDataItem GetChallengeDataByID(const std::string& keyEvent, int id);
  static bool haveGiftClaim(const std::string& keyEvent);
  static int MinPoint(const std::string& keyEvent);
  static int MaxPoint(const std::string& keyEvent);
  static int GetNextElo(const std::string& keyEvent);
  static int GetPreElo(const std::string& keyEvent);
  static float ProgressPercent(const std::string& keyEvent);

  /// The row that the event's tab scrolls to.
  static int GetIndexToShow(const std::string& keyEvent);
  static int GetIndexNextTarget(const DataAccummulate& record);
  static int GetIndexHaveGift(const DataAccummulate& record);
};

}  // namespace vorn
