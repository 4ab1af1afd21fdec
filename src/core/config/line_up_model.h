#pragma once

#include <string>

#include "core/json.h"

namespace vorn {

/// The bonus, in per cent, that a team gets for one mix of elements.
struct LineUpModel {
  /// Throws std::invalid_argument for a record without an id.
  explicit LineUpModel(const JsonMap& data);

  /// "full", an element letter, or a mix such as "3e3f" or "2e2w2l".
  std::string Id;
  float BonusDamage = 0;
  float BonusHp = 0;
  float BonusArmor = 0;
  float BonusCritical = 0;
  float BonusResist = 0;
};

}  // namespace vorn
