#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace vorn {

/// Where the bar of a mini-game's milestones ends: from the item of the last milestone reached toward the item of the
/// next, in proportion to the points between them. Each game places its items on its own bar, so it gives the offset
/// added to an item's x at both ends, the x of a milestone that has no item, and the bar's longest reach.
struct MilestoneTrack {
  float offset = 25;
  float missingX = 100;
  float cap = 515;

  /// The largest milestone not above the points; -1 when none is reached. `miles` ascend.
  static int Current(const std::vector<int>& miles, int points);
  /// The smallest milestone above the points; the largest when none is above, and 0 when there are none.
  static int Next(const std::vector<int>& miles, int points);
  /// How far from the current milestone toward the next, from 0 to 1; 1 when the two are one.
  static float Ratio(const std::vector<int>& miles, int points);

  /// The bar's x. `xOf` gives the x of a milestone's item, or nothing when none has it.
  float Position(const std::vector<int>& miles, int points, const std::function<std::optional<float>(int)>& xOf) const;
};

}  // namespace vorn
