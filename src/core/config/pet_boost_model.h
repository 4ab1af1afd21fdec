#pragma once

#include <cstdint>
#include <string>

#include "core/json.h"

namespace vorn {

/// A timed boost of one pet type.
struct PetBoostModel {
  explicit PetBoostModel(const JsonMap& data);

  /// Whether the boost is active at that server second; both ends count.
  bool ApproveBoost(int64_t serverTime) const { return StartTime <= serverTime && serverTime <= ExpiredTime; }
  /// The same by the client's game clock.
  bool ApproveBoost() const;

  int PetId = 0;
  /// The percentage shown to the player.
  int Boost = 0;
  /// The multiplier that the battle applies.
  float GameBoost = 1;
  int64_t StartTime = 0;
  int64_t ExpiredTime = 0;
  std::string BgName;
};

}  // namespace vorn
