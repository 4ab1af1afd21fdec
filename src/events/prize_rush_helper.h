#pragma once

#include <string>
#include <vector>

#include "rewards/ladder.h"

namespace vorn {

/// The event that turns spending into points toward a ladder of prizes.
struct PrizeRushHelper {
  using DataHelperMile = Milestone;

  static constexpr const char* TYPE_FAME_COIN = "fame_coin";
  static constexpr const char* TYPE_GEM = "gem";
  static constexpr const char* TYPE_GOLD_COIN = "gold_coin";
  static constexpr const char* TYPE_SILVER_COIN = "silver_coin";
  static constexpr const char* TYPE_SUMMON_BALL = "summon_ball";

  static inline Ladder DataMile;
  static inline int64_t TimeEnd = 0;
  static inline ClampedInt Point{};
  /// Points for one unit, by type; for summon balls, by the ball's id within that.
  static inline JsonMap dataPointRatio;
  static inline std::vector<std::string> TypesPoint;
  /// The state is loaded and the event runs.
  static inline bool IsInit = false;
  /// The state has been asked for.
  static inline bool IsFirstInit = false;
  /// That request has not been answered yet.
  static inline bool IsLoading = false;

  static void InitData(const JsonMap& data);
  static void ClearData();
  /// Counts a spending; `idMaterial` names the summon ball.
  static void AddPoint(const std::string& typePoint, int value, int idMaterial);
  static bool Counts(const std::string& typePoint);
  static bool CheckNotify();
  /// Null when there is none.
  static DataHelperMile* GetDataMileByID(int id) { return DataMile.Find(id); }
  static void UpdateStatus(int mile, Enums::StatusReceive status);
};

/// Shows the event's window, once the tracker has been loaded.
void OpenPrizeRushWindow();

}  // namespace vorn
