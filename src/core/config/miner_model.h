#pragma once

#include "core/json.h"

namespace vorn {

/// One level of a land-war mine, with its hourly yields.
struct MinerModel {
  explicit MinerModel(const JsonMap& data);

  int EvoStone = 0;
  int Elixir = 0;
  int Gold = 0;
  int GemSoul = 0;
  /// The gems that the upgrade to this level costs.
  int GemRquired = 0;
  int TimeUpdate = 0;
  int Level = 0;
};

}  // namespace vorn
