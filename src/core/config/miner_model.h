#pragma once

#include "core/enums.h"
#include "core/json.h"

namespace vorn {

/// One level of a land-war mine, with its hourly yields.
struct MinerModel {
  explicit MinerModel(const JsonMap& data);

  /// The hourly yield of gold, elixir, evolve stones or gem soul; none of anything else.
  ClampedInt YieldOf(Enums::InfoUserView resource) const;

  ClampedInt EvoStone;
  ClampedInt Elixir;
  ClampedInt Gold;
  ClampedInt GemSoul;
  /// The gems that the upgrade to this level costs.
  ClampedInt GemRquired;
  ClampedInt TimeUpdate;
  ClampedInt Level;
};

}  // namespace vorn
