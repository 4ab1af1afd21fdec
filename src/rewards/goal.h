#pragma once

#include <string>
#include <vector>

#include "core/enums.h"
#include "core/json.h"

namespace vorn {

/// Reads "none", "claim" or "done"; anything else is `None`.
Enums::StatusReceive ReadStatus(const std::string& text);

/// Something counted toward a target, with a reward at its end: a quest, an achievement or a mission.
struct Goal {
  /// For `Advance`: add the count rather than raise the progress to a value.
  static constexpr int kAddCount = -1;

  /// From the server's record, in which `keyName` holds the key.
  static Goal Read(const JsonMap& record, const char* keyName = "key");

  /// Adds `count`, or else raises the progress to `valueMax`. A goal that is reached becomes claimable.
  void Advance(int count, int valueMax = kAddCount);
  /// Lists sort by this: what can be claimed first, then what is under way, then what has been claimed.
  int Priority() const;
  bool IsClaimable() const { return Status == Enums::StatusReceive::Claim; }
  bool IsDone() const { return Status == Enums::StatusReceive::Done; }

  int Id = 0;
  std::string Key;
  /// May run past `Max`.
  ClampedInt Current{};
  ClampedInt Max{};
  Enums::StatusReceive Status = Enums::StatusReceive::None;
  JsonMap Gift;
  /// The server's own ordering, within one status.
  int _priority = 0;
  /// An achievement without a further tier.
  bool Complete = false;
};

/// Goals by key, in the server's order.
class GoalTable {
 public:
  /// Replaces one with the same key where it stands.
  void Put(Goal goal);
  /// Null when there is none; good until the next `Put`.
  Goal* Find(const std::string& key);
  /// `None` for a missing key.
  Enums::StatusReceive StatusOf(const std::string& key) const;
  int Count(Enums::StatusReceive status) const;
  int CountUnclaimed() const;

  const std::vector<Goal>& All() const { return goals; }
  /// By priority; equal ones keep their order.
  std::vector<Goal> Sorted() const;

 private:
  std::vector<Goal> goals;
};

}  // namespace vorn
