// Ladders of milestones: the arenas' elo tracks, the prize rush and the accumulation events. The events
// start over each week. The prize rush adds an icon to the home's row, so in tests it runs only for an account that
// asks for it: features.offers.prizes_rush = true (`OfferRuns`).

#include "sandbox/features/goals.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kPrizeRush = "prizes_rush";

int64_t secondsLeft() { return EndOfThisWeek() - Now(); }

// Points and claims live under the pair of event name and week, so a reader and a writer meet only
// when both come through here with the same event name.
JsonMap weeklyState(const Account& player, const std::string& event) { return player.StateFor(event, ThisWeek()); }

// The arena name picks both the claim state and the record: "arena_pvp" reads
// "elo_ladder_arena_pvp" and "best_elo_arena_pvp", while the rows are shared by both arenas. The
// handler captures the name by value because it runs long after this call has returned.
Route getEloLadder(const char* path, const std::string& arena) {
  return Get(path, [arena](Request& request) {
    const Account player = request.Player();
    const JsonList rows = TableList("elo_ladder");
    const JsonMap state = player.State("elo_ladder_" + arena);
    const auto best = player.State("records").GetInt("best_elo_" + arena);
    const JsonMap bonuses = DescribeLadder(rows, best, state.GetDictionary("bought"), "bonus");
    // The looked-up entry shares its contents with `bonuses`, so setting the price on it changes
    // the answer. Entries are found by the row's id as text.
    for (const JsonMap& row : rows.Maps()) bonuses.GetDictionary(row.GetString("id")).Set("price", row.Get("price"));
    return JsonMap{{"elo_max", best},
                   {"progress", DescribeLadder(rows, best, state.GetDictionary("claimed"))},
                   {"progress_bonus", bonuses}};
  });
}

JsonValue prizeRush(Request& request) {
  const JsonMap table = TableMap("prize_rush");
  const JsonMap state = weeklyState(request.Player(), "prize_rush");
  const JsonList progress = JsonList::New();
  // The ladder comes back keyed by id as text, while this answer is a list with numeric ids. A
  // milestone id must therefore be a whole number, or `std::stoi` throws.
  for (const auto& [id, milestone] :
       DescribeLadder(table.GetList("milestones"), state.GetLong("point"), state.GetDictionary("claimed"))) {
    progress.Add(milestone.AsMap().Set("id", std::stoi(id)));
  }
  return JsonMap{{"progress", progress},
                 {"point", state.GetLong("point")},
                 {"point_ratio", table.Get("point_ratio")},
                 {"types", JsonList::From(table.GetDictionary("point_ratio").ListKey())},
                 {"end_time", secondsLeft()}};
}

JsonValue claimPrizeRush(Request& request) {
  const Account player = request.Player();
  const JsonMap row = RequireRow(TableMap("prize_rush").GetList("milestones"), "id", request.Int("id"));
  const JsonMap state = weeklyState(player, "prize_rush");
  const JsonMap claimed = ChildMap(state, "claimed");
  const std::string id = row.GetString("id");
  // A milestone's id is also the points it needs: id 500 is refused at 499 points and granted at
  // 500. A second claim is refused by the mark set below, which is also what `prizeRush` shows as
  // claimed.
  Require(state.GetLong("point") >= row.GetInt("id") && !claimed.ContainsKey(id));
  claimed.Set(id, true);
  return JsonMap{{"gift", player.Grant(row.GetDictionary("gift").Clone())}};
}

void countSpending(const Account& player, const Signal& spent) {
  const JsonMap ratios = TableMap("prize_rush").GetDictionary("point_ratio");
  const JsonMap byId = ratios.GetDictionary(spent.subject);
  // A subject's ratio is either one number or a map by the "key" detail of the spending. With a
  // ratio of 2, spending 30 adds 60 points; a subject without a ratio adds none.
  const auto ratio = byId ? byId.GetInt(spent.details.GetString("key")) : ratios.GetInt(spent.subject);
  if (ratio > 0) Increase(weeklyState(player, "prize_rush"), "point", spent.amount * ratio);
}

JsonMap describeAccumulation(const Account& player, const JsonMap& event) {
  const JsonMap state = weeklyState(player, event.GetString("key"));
  const JsonMap today = player.DailyState(event.GetString("key") + "_today");
  const JsonList rows = event.GetList("milestones");
  const auto points = state.GetLong("point");
  const JsonMap data{{"rest_time", secondsLeft()},
                     {"end_day", EndOfToday() - Now()},
                     {"point", points},
                     {"progress", DescribeLadder(rows, points, state.GetDictionary("claimed"))},
                     {"point_today", today.GetLong("all")},
                     {"daily_max_point", event.Get("daily_max_point")}};
  // An event without modes has one daily count, kept under "all", so its plain numbers are already
  // the whole answer.
  if (!event.ContainsKey("modes")) return data;

  const JsonMap caps;
  for (const auto& [subject, mode] : event.GetDictionary("modes"))
    caps.Set(mode.ToString(), event.Get("daily_max_point"));
  const bool bought = state.GetBool("package_bought");
  MergeMaps(data,
            {{"package", event.Get("package")}, {"is_active", bought ? 1 : 0}, {"vip_point", event.Get("vip_point")}});
  // The bonus track has its own claims and counts the points only once the package is bought: 300
  // points without it are measured as 0.
  data.Set("progress_bonus",
           DescribeLadder(rows, bought ? points.Value() : 0, state.GetDictionary("bonus_claimed"), "bonus"));
  return data.Set("point_today", today).Set("daily_max_point", caps);
}

JsonValue accumulation(Request& request) {
  for (const JsonMap& event : TableList("accumulation").Maps()) {
    // Each event travels as an attachment under its own key, so the handler itself returns an
    // empty value.
    request.Attach(event.GetString("key"),
                   JsonMap{{"code", Code::kOk}, {"data", describeAccumulation(request.Player(), event)}});
  }
  return {};
}

void accumulate(const Account& player, const Signal& signal) {
  for (const JsonMap& event : TableList("accumulation").Maps()) {
    if (event.GetString("signal") != signal.name) continue;
    if (event.ContainsKey("subjects") && !event.GetList("subjects").Contains(signal.subject)) continue;
    // An event with modes counts each mode's day apart. A subject that its modes don't list gives
    // an empty name and is dropped below.
    const std::string mode =
        event.ContainsKey("modes") ? event.GetDictionary("modes").GetString(signal.subject) : "all";
    const JsonMap today = player.DailyState(event.GetString("key") + "_today");
    const auto cap = event.GetInt("daily_max_point");
    // A negative cap means no daily limit, while a cap of 0 lets nothing count.
    if (mode.empty() || (cap >= 0 && today.GetLong(mode) >= cap)) continue;

    const JsonMap bySubject = event.GetDictionary("points");
    const int64_t units =
        event.ContainsKey("detail") ? signal.details.GetLong(event.GetString("detail")).Value() : signal.amount;
    // Points are per unit, by subject or flat: 3 units at 5 points make 15. The units are the
    // signal's amount unless the event names a detail to read instead.
    const auto points = units * (bySubject ? bySubject.GetInt(signal.subject) : event.GetInt("points"));
    // The same points go to two counters: the daily one serves the cap, and the weekly one moves
    // the ladder.
    Increase(today, mode, points);
    Increase(weeklyState(player, event.GetString("key")), "point", points);
  }
}

void announcePrizeRush(const Account& player, const JsonMap& events) {
  // The end is given here as a point in time, unlike the seconds left in `prizeRush`.
  if (OfferRuns(player, kPrizeRush)) events.Set(kPrizeRush, JsonMap{{"end_date", EndOfThisWeek()}, {"is_notify", 0}});
}

const Addition kPrizeRushRuns{UrlConstant::DATA_ALL_EVENT, announcePrizeRush};

const Routes kRoutes{
    getEloLadder(UrlConstant::GET_DATA_ARENA_CHALLENGE, "arena"),
    getEloLadder(UrlConstant::GET_DATA_ARENA_CHALLENGE_PVP, "arena_pvp"),
    Get(UrlConstant::GET_DATA_PRIZE_RUSH, prizeRush),
    Signed(UrlConstant::RECEIVE_GIFT_PRIZE_RUSH, claimPrizeRush),
    Post(UrlConstant::GET_INFO_ACCUMULATE_GENERAL, accumulation),
};

// Spending feeds only the prize rush. `accumulate` hears the other four signals and sorts them by
// each event's "signal", so a table event that names a signal not listed here gains no points.
const Listener kListeners[] = {
    {Signal::kSpent, countSpending}, {Signal::kBattleWon, accumulate}, {Signal::kWheelSpun, accumulate},
    {Signal::kPaid, accumulate},     {Signal::kSummoned, accumulate},
};

}  // namespace
}  // namespace vorn::sandbox
