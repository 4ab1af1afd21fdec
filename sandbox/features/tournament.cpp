// The weekly tournament: chests that open at star-coin totals, and a ranking of the week's star coins whose reward is
// handed out once the week is over. It adds a button to the home screen, so in tests it runs only for an account that
// asks for it: features.offers.tournament = true (`OfferRuns`).

#include "sandbox/features/goals.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kEvent = "tournament";
constexpr const char* kRanking = "tournament_ranking";

JsonMap chestsState(const Account& player) { return player.StateFor(kEvent, ThisWeek()); }

/// The week that the player's standing was last taken in, its star coins, and the last week whose reward was paid.
JsonMap standing(const Account& player) { return player.State("tournament_standing"); }

/// Takes the standing of this week, and keeps that of a week gone by as the one to be rewarded.
void takeStanding(const Account& player) {
  const JsonMap state = standing(player);
  if (state.ContainsKey("week") && state.GetInt("week") < ThisWeek()) {
    state.Set("finished_week", state.Get("week")).Set("finished_coins", state.Get("coins"));
  }
  state.Set("week", ThisWeek()).Set("coins", player.Count("star_coin"));
}

int rankAmongRivals(int64_t coins) {
  int rank = 1;
  for (const JsonMap& rival : TableMap(kRanking).GetList("rivals").Maps()) {
    if (rival.GetLong("star_coin") > coins) ++rank;
  }
  return rank;
}

bool rankRewardWaits(const Account& player) {
  const JsonMap state = standing(player);
  return state.ContainsKey("finished_week") &&
         (!state.ContainsKey("paid_week") || state.GetInt("finished_week") != state.GetInt("paid_week"));
}

JsonList ranking(const Account& player) {
  std::vector<JsonMap> rows;
  for (const JsonMap& rival : TableMap(kRanking).GetList("rivals").Maps()) rows.push_back(rival.Clone());
  rows.push_back(JsonMap{{"full_name", player.Name()},
                         {"star_coin", player.Count("star_coin")},
                         {"avatar_id", player.Info().GetInt("avatar_id")}});
  std::stable_sort(rows.begin(), rows.end(),
                   [](const JsonMap& a, const JsonMap& b) { return a.GetLong("star_coin") > b.GetLong("star_coin"); });
  const JsonList list = JsonList::New();
  for (size_t place = 0; place < rows.size(); ++place) list.Add(rows[place].Set("top", static_cast<int>(place + 1)));
  return list;
}

JsonValue info(Request& request) {
  const Account player = request.Player();
  takeStanding(player);
  const JsonList rows = TableList(kEvent);
  const int64_t coins = player.Count("star_coin");
  const JsonMap chests = DescribeLadder(rows, coins, chestsState(player).GetDictionary("claimed"));
  for (const JsonMap& row : rows.Maps()) chests.GetDictionary(row.GetString("id")).Set("chest", row.Get("chest"));
  const JsonMap table = TableMap(kRanking);
  return JsonMap{{"progress", chests},
                 {"star_coin", coins},
                 {"end_time", EndOfThisWeek() - Now()},
                 {"texture_background", table.Get("texture_background")},
                 {"texture_event", table.Get("texture_event")},
                 {"top", ranking(player)},
                 {"top_config", table.Get("top_config")},
                 {"top_gift", rankRewardWaits(player) ? 1 : 0}};
}

JsonValue claimChest(Request& request) {
  const Account player = request.Player();
  const JsonMap row = RequireRow(TableList(kEvent), "id", request.Int("id"));
  const JsonMap claimed = ChildMap(chestsState(player), "claimed");
  const std::string id = row.GetString("id");
  Require(player.Count("star_coin") >= row.GetInt("id"), "not_reached");
  Require(!claimed.ContainsKey(id), "already_claimed");
  claimed.Set(id, true);
  return JsonMap{{"gift", player.Grant(row.GetDictionary("gift"))}};
}

/// A rank between configured ranks takes the reward of the one below it.
JsonMap rewardOfRank(int rank) {
  JsonMap reward;
  int best = 0;
  for (const JsonMap& entry : TableMap(kRanking).GetList("top_config").Maps()) {
    if (entry.GetInt("rank") <= rank && entry.GetInt("rank") > best) {
      best = entry.GetInt("rank").Value();
      reward = entry.GetDictionary("gift");
    }
  }
  return reward;
}

JsonValue claimRankReward(Request& request) {
  const Account player = request.Player();
  Require(rankRewardWaits(player), "already_claimed");
  const JsonMap state = standing(player);
  state.Set("paid_week", state.Get("finished_week"));
  const JsonMap reward = rewardOfRank(rankAmongRivals(state.GetLong("finished_coins").Value()));
  Require(static_cast<bool>(reward), "no_reward");
  return JsonMap{{"gift", player.Grant(reward)}};
}

void announce(const Account& player, const JsonMap& events) {
  if (!OfferRuns(player, kEvent)) return;
  events.Set(kEvent, JsonMap{{"end_date", EndOfThisWeek()}, {"is_notify", rankRewardWaits(player) ? 1 : 0}});
}

const Routes kRoutes{
    Get(UrlConstant::INFO_EVENT_TOURNAMENT, info),
    Signed(UrlConstant::BONUS_GIFT_TOURNAMENT, claimChest),
    Signed(UrlConstant::TOP_GIFT_TOURNAMENT, claimRankReward),
};

const Addition kSchedule{UrlConstant::DATA_ALL_EVENT, announce};

}  // namespace
}  // namespace vorn::sandbox
