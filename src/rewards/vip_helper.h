#pragma once

#include "core/json.h"

namespace vorn {

/// The player's VIP level and the table of VIP rewards.
struct VipHelper {
  static inline JsonList VipDataConfig;
  static inline int vipLevel = 0;

  static void InitData(const JsonMap& vipData);
};

}  // namespace vorn
