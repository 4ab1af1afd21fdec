#pragma once

#include <map>

#include "core/enums.h"
#include "core/json.h"

namespace vorn {

/// Which of the tournament's chests have been claimed, so that its red dot can follow the player's star coins.
struct EventTournamentHelper {
  /// By the star coins that open the chest.
  static inline std::map<int, Enums::StatusReceive> DataStatus;
  static inline bool IsInit = false;

  static void InitData(const JsonMap& data);
  /// Nothing happens before the tracker has been loaded.
  static void UpdateStatus(int mile, Enums::StatusReceive status);
  static bool CheckNotify();
};

}  // namespace vorn
