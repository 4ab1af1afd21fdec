// The continuous-recharge event: a reward for each day on which the player paid a milestone's gems, and day bonuses
// for paying it on that many days.

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

// Adds each payment to the day's gem total in the player's state for the current round, and works
// out everything else from those totals. The info route returns the full picture of milestones and
// day bonuses, and the event list reduces the same picture to one notification flag. The two claim
// handlers trust neither: they count the qualifying days again, mark the claim in the round's
// state and only then grant the gift.
constexpr const char* kTable = "recharge_continuously";
constexpr const char* kEvent = "recharge_continuously";

/// The event runs in rounds of the table's "days"; the state is that of the round.
int thisRound() { return (Today() / TableMap(kTable).GetInt("days")).Value(); }
// With 7 days to a round, day 20 falls in round 2, which ends as day 21 begins.
int64_t endOfRound() { return (int64_t{thisRound() + 1} * TableMap(kTable).GetInt("days") * kDay).Value(); }

/// "paid": gems by day; "claimed" and "bonus_claimed" by milestone (and day count).
JsonMap roundState(const Account& player) { return player.StateFor(kEvent, thisRound()); }

/// The days of the round on which at least the milestone's gems were paid.
int64_t daysReaching(const Account& player, int64_t milestone) {
  int64_t days = 0;
  // The days need not be consecutive, and one day counts toward each milestone it reaches: totals
  // of 100, 250 and 40 give two days for milestone 100 and one for 200.
  for (const auto& [day, gems] : roundState(player).GetDictionary("paid")) days += gems.ToLong() >= milestone ? 1 : 0;
  return days;
}

// A claim outranks reaching, so a claimed gift shows "done" and not "claim".
std::string status(bool reached, bool claimed) { return claimed ? "done" : reached ? "claim" : "none"; }

JsonMap describe(const Account& player) {
  const JsonMap state = roundState(player);
  const JsonMap progress = JsonMap::New();
  const JsonMap bonuses = JsonMap::New();
  for (const auto& [key, value] : TableMap(kTable).GetDictionary("milestones")) {
    const JsonMap milestone = value.AsMap();
    // The milestone's key is itself the gem amount, so the table's keys must be numbers:
    // std::stoll throws on other text.
    const int64_t days = daysReaching(player, std::stoll(key));
    progress.Set(key, JsonMap{{"status", status(days >= 1, state.GetDictionary("claimed").ContainsKey(key))},
                              {"gift", milestone.Get("gift")}});
    for (const auto& [day, gift] : milestone.GetDictionary("bonus")) {
      const bool claimed = state.GetDictionary("bonus_claimed").GetDictionary(key).ContainsKey(day);
      // Grouped by day count and then milestone, the reverse of the table and of "bonus_claimed".
      ChildMap(bonuses, day).Set(key, JsonMap{{"status", status(days >= std::stoll(day), claimed)}, {"gift", gift}});
    }
  }
  return JsonMap{{"progress", progress}, {"progress_bonus", bonuses}, {"time_reset", endOfRound() - Now()}};
}

bool isClaimable(const JsonMap& record) { return record.GetString("status") == "claim"; }

JsonValue info(Request& request) { return describe(request.Player()); }

JsonValue claim(Request& request) {
  const Account player = request.Player();
  const std::string key = std::to_string(request.Int("id"));
  const JsonMap milestone = TableMap(kTable).GetDictionary("milestones").GetDictionary(key);
  Require(!milestone.IsNullOrEmpty() && daysReaching(player, request.Int("id")) >= 1, "not_reached");
  // The increased count is 1 only for the first claim; a repeat gets 2 and is refused before the
  // grant.
  Require(Increase(ChildMap(roundState(player), "claimed"), key) == 1, "already_received");
  return JsonMap{{"gift", player.Grant(milestone.GetDictionary("gift"))}};
}

JsonValue claimBonus(Request& request) {
  const Account player = request.Player();
  const std::string key = std::to_string(request.Int("id"));
  const std::string day = std::to_string(request.Int("day"));
  const JsonMap gift =
      TableMap(kTable).GetDictionary("milestones").GetDictionary(key).GetDictionary("bonus").GetDictionary(day);
  Require(!gift.IsNullOrEmpty() && daysReaching(player, request.Int("id")) >= request.Int("day"), "not_reached");
  // Counted under both milestone and day, so the 3-day bonuses of two milestones are claimed
  // separately.
  Require(Increase(ChildMap(ChildMap(roundState(player), "bonus_claimed"), key), day) == 1, "already_received");
  return JsonMap{{"gift", player.Grant(gift)}};
}

void count(const Account& player, const Signal& payment) {
  // Payments of one day add up: 60 and then 40 gems reach a milestone of 100.
  Increase(ChildMap(roundState(player), "paid"), std::to_string(Today()), payment.amount);
}

void announce(const Account& player, const JsonMap& events) {
  const JsonMap data = describe(player);
  bool waits = false;
  for (const auto& [key, record] : data.GetDictionary("progress")) waits = waits || isClaimable(record.AsMap());
  for (const auto& [day, byMilestone] : data.GetDictionary("progress_bonus")) {
    for (const auto& [key, record] : byMilestone.AsMap()) waits = waits || isClaimable(record.AsMap());
  }
  events.Set(kEvent, JsonMap{{"is_notify", waits ? 1 : 0}, {"end_date", endOfRound()}, {"config", JsonMap::New()}});
}

const Routes kRoutes{
    Get(UrlConstant::INFO_RECHARGE_CONTINUOUSLY, info),
    Signed(UrlConstant::GET_GIFT_RECHARGE_CONTINUOUSLY, claim),
    Signed(UrlConstant::GET_BONUS_RECHARGE_CONTINUOUSLY, claimBonus),
};
const Listener kPayments{Signal::kPaid, count};
const Addition kEventRuns{UrlConstant::DATA_ALL_EVENT, announce};

}  // namespace
}  // namespace vorn::sandbox
