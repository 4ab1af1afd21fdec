#pragma once

#include "core/json.h"

namespace vorn {

class UserPet;

/// The currency that a star costs: gem souls or, when its record asks for none, legend stones.
struct AwakenPrice {
  explicit AwakenPrice(const JsonMap& starRecord);
  bool IsAffordable() const;

  bool inLegendStones;
  int amount;
};

/// The element-soul points that the pet's next star adds.
ClampedInt SoulPointsOfNextStar(const UserPet& pet);

}  // namespace vorn
