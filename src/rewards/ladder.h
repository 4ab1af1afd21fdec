#pragma once

#include <vector>

#include "core/enums.h"
#include "core/json.h"

namespace vorn {

/// One rung of a ladder: a gift, and perhaps a second one on a paid track.
struct Milestone {
  /// The points that reach it, and its id in a claim.
  int Id = 0;
  Enums::StatusReceive Status = Enums::StatusReceive::None;
  JsonMap Gift;
  Enums::StatusReceive StatusBonus = Enums::StatusReceive::None;
  JsonMap GiftBonus;
  /// Of the bonus, in gems.
  int Price = 0;
};

/// Numbered milestones, each ahead, claimable or claimed. On an empty ladder every figure is 0.
class Ladder {
 public:
  /// From maps keyed by the points in decimal; other keys are skipped. The order is that of first appearance.
  static Ladder FromTracks(const JsonMap& progress, const JsonMap& progressBonus = {});
  /// From records with "id", "gift" and "status".
  static Ladder FromList(const JsonList& progress);

  void SortAscending();
  bool Empty() const { return Milestones.empty(); }
  /// Ascending.
  std::vector<int> Points() const;
  /// Null when there is none.
  Milestone* Find(int id);
  /// A blank one when there is none.
  Milestone Get(int id) const;

  // These make the gifts that the points reach claimable, and say whether any was new.
  bool Reach(int points);
  bool ReachBonus(int points);
  // These act on a claimable gift only.
  void MarkClaimed(int id);
  void MarkBonusClaimed(int id);
  bool HasClaim() const;
  bool HasBonusClaim() const;

  int Lowest() const;
  int Highest() const;
  /// The first above the points; the highest when none is.
  int Above(int points) const;
  /// The last that the points reach; 0 when none.
  int AtOrBelow(int64_t points) const;

  std::vector<Milestone> Milestones;
};

/// How far `value` has come from `from` to `to`, in per cent cut to hundredths; 0 when the two are equal.
float PercentBetween(int value, int from, int to);

}  // namespace vorn
