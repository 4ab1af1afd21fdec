/*
 * Turns table rows and an account's state into progress, status and gifts. Signals raise counts
 * under "counts" in the state record that the caller passes, while measured rows are worked out
 * from the account each time they are described. DescribeGoal joins either figure with the
 * "claimed" ids into a status, and ClaimGoal relies on that status before it marks the id and
 * hands back the gift for the caller to grant.
 */
#include "sandbox/features/goals.h"

namespace vorn::sandbox {
namespace {

int ownedPetsOfType(const Account& player, int type) {
  int count = 0;
  for (const JsonMap& pet : TableList("pet").Maps()) {
    if (pet.GetInt("type") == type && player.FindPet(pet.GetInt("id").Value()).GetInt("stat") == 1) ++count;
  }
  return count;
}

// "campaign_node" is the stage to play next, so on its own map node 5 means 4 stages won, or 5
// with "is_last" set. A map already left behind counts as the largest int, which meets any target,
// and one not yet reached as 0.
int stagesWonOnMap(const Account& player, int map) {
  const JsonMap next = player.Document().GetDictionary("campaign_node");
  if (next.GetInt("map_id") != map) return next.GetInt("map_id") > map ? std::numeric_limits<int>::max() : 0;
  return (next.GetInt("node") - (next.GetBool("is_last") ? 0 : 1)).Value();
}

int64_t measure(const Account& player, const std::string& what) {
  if (what == "level") return player.Level();
  if (what == "in_guild") return player.ClubId().empty() ? 0 : 1;
  if (what == "maps_passed") return (player.Document().GetDictionary("campaign_node").GetInt("map_id") - 1).Value();
  if (what == "map_3_stages") return stagesWonOnMap(player, 3);
  // The type is the last character alone, so it must be a single digit: "pets_of_type_3" gives 3.
  if (what.starts_with("pets_of_type_")) return ownedPetsOfType(player, what.back() - '0');
  return player.State("records").GetLong(what).Value();
}

}  // namespace

void CountForGoals(const JsonList& rows, const JsonMap& state, const Signal& signal) {
  for (const JsonMap& row : rows.Maps()) {
    if (row.GetString("signal") != signal.name) continue;
    if (row.ContainsKey("subject") && row.GetString("subject") != signal.subject) continue;
    // Counts go on past the target, so a counted row may show 7 of 5.
    Increase(ChildMap(state, "counts"), row.GetString("id"), row.GetBool("once") ? 1 : signal.amount);
  }
}

JsonMap DescribeGoal(const Account& player, const JsonMap& row, const JsonMap& state, bool whole) {
  const auto target = row.GetInt("target");
  // A goal without a counter is reached by doing its thing once.
  const int64_t needed = std::max(target.Value(), 1);
  const int64_t measured = row.ContainsKey("measure") ? measure(player, row.GetString("measure")) : 0;
  const int64_t progress = !row.ContainsKey("measure")
                               ? state.GetDictionary("counts").GetLong(row.GetString("id")).Value()
                           : whole ? measured
                                   : std::min(measured, needed);
  return {{"id", row.Get("id")},
          {"key", row.Get("key")},
          {"progress", JsonList{progress, target}},
          {"gift", row.Get("gift")},
          {"status", ClaimStatus(progress >= needed, IsGoalClaimed(row, state))}};
}

bool IsGoalClaimed(const JsonMap& row, const JsonMap& state) {
  return state.GetDictionary("claimed").ContainsKey(row.GetString("id"));
}

JsonMap ClaimGoal(const Account& player, const JsonMap& row, const JsonMap& state) {
  Require(DescribeGoal(player, row, state).GetString("status") == "claim", "not_claimable");
  ChildMap(state, "claimed").Set(row.GetString("id"), true);
  return row.GetDictionary("gift");
}

const char* ClaimStatus(bool reached, bool claimed) {
  // Tested first, so a claimed goal stays done even if its measure falls again, as "in_guild" does
  // on leaving.
  if (claimed) return "done";
  return reached ? "claim" : "none";
}

JsonMap DescribeLadder(const JsonList& rows, int64_t points, const JsonMap& claimed, const char* giftKey) {
  const JsonMap track = JsonMap::New();
  for (const JsonMap& row : rows.Maps()) {
    if (!row.ContainsKey(giftKey)) continue;
    // A row's "id" is both its threshold and its key in `claimed`: with 60 points, row 50 can be
    // claimed and row 70 reads "none".
    const char* status = ClaimStatus(points >= row.GetInt("id"), claimed.ContainsKey(row.GetString("id")));
    track.Set(row.GetString("id"), JsonMap{{"gift", row.Get(giftKey)}, {"status", status}});
  }
  return track;
}

}  // namespace vorn::sandbox
