#pragma once

#include <map>
#include <vector>

#include "core/enums.h"
#include "core/json.h"
#include "engine/base/shared.h"

namespace vorn {

/// The player's VIP points and level, and the reward of each level. Levels count from 1; 0 is none.
/// Defined in rewards/, beside the reward ladders that it reads.
struct VipHelper {
  struct VipData {
    int Id = 0;
    int PointRequest = 0;
    Enums::StatusReceive Status = Enums::StatusReceive::None;
    JsonMap Gift;
    /// The level's standing benefits, such as "explore_gift".
    JsonMap BenefitModule;
  };

  /// A level's second reward, while the VIP event runs.
  struct VipDataEvent {
    int Id = 0;
    Enums::StatusReceive Status = Enums::StatusReceive::None;
    JsonMap Gift;
  };

  static inline JsonList VipDataConfig;
  static inline std::map<int, Shared<VipData>> VipDataUser;
  static inline std::map<int, Shared<VipDataEvent>> VipDataUserEvent;
  /// Ascending.
  static inline std::vector<int> listRequiredVip;
  static inline int VipPoint = 0;
  static inline int vipLevel = 0;
  static inline int MAX_LEVEL_VIP = 0;
  static inline int MAX_POINT_VIP = 0;
  static inline bool IsEvent = false;
  /// The event's remaining seconds, as received.
  static inline int TimeEndEvent = 0;

  /// Takes the server's level as it is.
  static void InitData(const JsonMap& dataInit);
  /// Leaves `IsEvent` to the caller.
  static void InitDataEvent(const JsonMap& dataInit);
  static void AddVipPoint(int point);

  static int VipLevel() { return vipLevel; }
  /// The level that the points reach.
  static int currentLevelVip();
  static bool IsMax() { return vipLevel >= MAX_LEVEL_VIP; }
  static int GetNextVipPoint();
  static int GetPreVipPoint();
  /// The share of the next requirement, measured from no points.
  static float ProgressPercent();
  /// 0 outside the table.
  static int MileVipPointByIndex(int index);
  static Shared<VipData> GetVipDataByLevel(int level);
  static Shared<VipDataEvent> GetVipDataEvent(int level);
  /// The level whose page the VIP screen opens on.
  static int getIndexVipPriority();
  static bool CheckNotify();
};

}  // namespace vorn
