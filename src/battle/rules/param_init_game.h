#pragma once

#include <string>
#include <vector>

#include "core/json.h"

namespace vorn {

/// The player's side as an "InitGame" request names it.
struct ParamInitGame {
  /// An item bought for this battle.
  struct DataBonusValue {
    /// The key in the request.
    std::string Key;
    /// The stat that it raises: "hp", "damage" or none.
    std::string GameKey;
    float Value = 0;
  };

  // The campaign stage.
  int MapDiff = 0;
  int MapId = 0;
  int Node = 0;
  int PetId = 0;
  /// Pet records under "main" and "1" to "5", a guardian record under "guardian".
  JsonMap DicPetSupport;
  std::vector<DataBonusValue> DicBoostFromItem;
  /// Where a fighter that goes on from an earlier battle starts: "hp", "mp" and "ap", each optional. Empty for a fresh
  /// one, which has full health and no mana.
  JsonMap Standing;
};

}  // namespace vorn
