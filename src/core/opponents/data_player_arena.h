#pragma once

#include <string>

#include "core/config/boss_stats.h"

namespace vorn {

/// An arena rival: a computer-built boss when IsBoss, otherwise another player's stored team.
struct DataPlayerArena : BossStats {
  explicit DataPlayerArena(const JsonMap& data);

  bool IsBoss = false;
  /// Owned-pet records under "main" and "1" to "5", an owned guardian under "guardian".
  JsonMap LineUp;
  std::string UserName;
  std::string UserId;
};

}  // namespace vorn
