#pragma once

// Quests, achievements and missions are rows of a table with "id", "key", "target" and "gift". A row either counts a
// "signal" (of one "subject" if given; with "once", one for each signal whatever its amount) or takes a "measure" of
// the account. Counts and claims are kept in a state record that the feature chooses, which decides when they reset.

#include "sandbox/feature.h"

namespace vorn::sandbox {

/// Counts the signal for every row that listens to it.
void CountForGoals(const JsonList& rows, const JsonMap& state, const Signal& signal);
/// The row as the client reads it: "id", "key", "progress", "gift" and "status". A measured progress stops at the
/// target unless `whole`: an achievement's row shows the whole count, to which the client adds what it sees happen.
JsonMap DescribeGoal(const Account& player, const JsonMap& row, const JsonMap& state, bool whole = false);
bool IsGoalClaimed(const JsonMap& row, const JsonMap& state);
/// Marks the row claimed and gives its gift, not yet granted; refuses one that is unreached or already claimed.
JsonMap ClaimGoal(const Account& player, const JsonMap& row, const JsonMap& state);

/// "done", "claim" or "none".
const char* ClaimStatus(bool reached, bool claimed);

/// A ladder's rows have "id", the points that reach them, and a gift under `giftKey`. This gives "gift" and "status" by
/// id for the rows with such a gift; `claimed` holds the ids that have been taken.
JsonMap DescribeLadder(const JsonList& rows, int64_t points, const JsonMap& claimed, const char* giftKey = "gift");
template <WholeNumber T>
JsonMap DescribeLadder(const JsonList& rows, Clamped<T> points, const JsonMap& claimed, const char* giftKey = "gift") {
  return DescribeLadder(rows, static_cast<int64_t>(points), claimed, giftKey);
}

}  // namespace vorn::sandbox
