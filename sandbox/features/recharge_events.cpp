// The recharge events: ladders of the gems recharged in a day, a week or an event, the ladder of wins, and the claims
// of the accumulation events' milestones. Each ladder starts again at the end of its day or week.

#include "sandbox/feature.h"
#include "sandbox/features/goals.h"
#include "sandbox/features/store_products.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kTable = "recharge_events";
/// The modes whose wins count toward the glory ladder.
constexpr const char* kGloryModes[] = {"campaign", "arena", "arena_pvp", "arena_skill"};

JsonMap eventTable(const std::string& event) { return TableMap(kTable).GetDictionary(event); }

bool isDaily(const std::string& event) { return eventTable(event).GetString("period") == "day"; }

/// "paid" or "win", and "claimed" by milestone.
JsonMap ladderState(const Account& player, const std::string& event) {
  return isDaily(event) ? player.DailyState(event) : player.StateFor(event, ThisWeek());
}

int64_t secondsLeft(const std::string& event) { return (isDaily(event) ? EndOfToday() : EndOfThisWeek()) - Now(); }

int64_t amountOf(const Account& player, const std::string& event) {
  return ladderState(player, event).GetLong(eventTable(event).GetString("counts")).Value();
}

JsonMap describe(const Account& player, const std::string& event) {
  const JsonMap state = ladderState(player, event);
  return JsonMap{{"progress", DescribeLadder(eventTable(event).GetList("milestones"), amountOf(player, event),
                                             state.GetDictionary("claimed"))}};
}

/// The answer names its end and its amount as each event's screen reads them.
Route info(const char* path, std::string event, const char* endField, const char* amountField) {
  return Get(path, [event = std::move(event), endField, amountField](Request& request) {
    const Account player = request.Player();
    return describe(player, event).Set(endField, secondsLeft(event)).Set(amountField, amountOf(player, event));
  });
}

Route claim(const char* path, std::string event, const char* idField) {
  return Signed(path, [event = std::move(event), idField](Request& request) {
    const Account player = request.Player();
    const JsonMap row = RequireRow(eventTable(event).GetList("milestones"), "id", request.Int(idField));
    Require(amountOf(player, event) >= row.GetInt("id"), "not_reached");
    Require(Increase(ChildMap(ladderState(player, event), "claimed"), row.GetString("id")) == 1, "already_received");
    return JsonMap{{"gift", player.Grant(row.GetDictionary("gift").Clone())}};
  });
}

bool waits(const Account& player, const std::string& event) {
  for (const auto& [id, milestone] : describe(player, event).GetDictionary("progress")) {
    if (milestone.AsMap().GetString("status") == "claim") return true;
  }
  return false;
}

void announce(const Account& player, const JsonMap& events) {
  for (const auto& [event, table] : TableMap(kTable)) {
    events.Set(event, JsonMap{{"is_notify", waits(player, event) ? 1 : 0},
                              {"end_date", EndOfThisWeek()},
                              {"config", JsonMap::New()}});
  }
  for (const JsonMap& accumulation : TableList("accumulation").Maps()) {
    if (accumulation.GetBool("announced")) {
      events.Set(accumulation.GetString("key"), JsonMap{{"end_date", EndOfThisWeek()}, {"config", JsonMap::New()}});
    }
  }
}

void countPayment(const Account& player, const Signal& payment) {
  for (const auto& [event, table] : TableMap(kTable)) {
    if (table.AsMap().GetString("counts") == "paid") Increase(ladderState(player, event), "paid", payment.amount);
  }
}

void countWin(const Account& player, const Signal& won) {
  for (const char* mode : kGloryModes) {
    if (won.subject == mode) Increase(ladderState(player, "win_pvp_pve"), "win", 1);
  }
}

/// The accumulation events keep their points and claims by week, as their ladder's info does.
JsonValue claimAccumulation(Request& request) {
  const Account player = request.Player();
  const JsonMap event = RequireRow(TableList("accumulation"), "key", request.Text("type"));
  const JsonMap row = RequireRow(event.GetList("milestones"), "id", request.Int("id"));
  const bool bonus = request.Text("type_gift") == "bonus";
  const JsonMap state = player.StateFor(event.GetString("key"), ThisWeek());
  Require(state.GetLong("point") >= row.GetInt("id"), "not_reached");
  Require(!bonus || (state.GetBool("package_bought") && row.ContainsKey("bonus")), "not_eligible");
  const JsonMap claimed = ChildMap(state, bonus ? "bonus_claimed" : "claimed");
  Require(Increase(claimed, row.GetString("id")) == 1, "already_received");
  return JsonMap{{"gift", player.Grant(row.GetDictionary(bonus ? "bonus" : "gift").Clone())}};
}

JsonMap arenaEvent(const std::string& packageKey) { return FindRow(TableList("accumulation"), "package", packageKey); }

/// The arena's package opens the bonus track of its event for the rest of the week.
Credited creditArenaPackage(const Account& player, const std::string& key) {
  const JsonMap event = arenaEvent(key);
  const JsonMap state = player.StateFor(event.GetString("key"), ThisWeek());
  Require(!state.GetBool("package_bought"), "already_bought");
  state.Set("package_bought", true);
  return {.gems = event.GetInt("package_gems").Value(), .vipPoints = event.GetInt("vip_point").Value()};
}

const Routes kRoutes{
    info(UrlConstant::INFO_RECHARGE_DAILY, "payment_everyday", "time_reset", "payment"),
    claim(UrlConstant::GET_GIFT_RECHARGE_DAILY, "payment_everyday", "type"),
    info(UrlConstant::INFO_RECHARGE_DAILY_VER2, "payment_everyday_v2", "time_reset", "payment"),
    claim(UrlConstant::GET_GIFT_RECHARGE_DAILY_VER2, "payment_everyday_v2", "type"),
    info(UrlConstant::INFO_HOARD_LIMIT, "payment_accumulate", "end_time", "payment"),
    claim(UrlConstant::GET_GIFT_HOARD_LIMIT, "payment_accumulate", "type"),
    info(UrlConstant::INFO_HOARD_LIMIT_VER2, "payment_accumulate_v2", "end_time", "payment"),
    claim(UrlConstant::GET_GIFT_HOARD_LIMIT_VER2, "payment_accumulate_v2", "type"),
    info(UrlConstant::INFO_REVOLVE_WEEKLY, "revolve_weekly", "time_reset", "gem_pay"),
    claim(UrlConstant::GET_GIFT_REVOLVE_WEEKLY, "revolve_weekly", "id"),
    info(UrlConstant::INFO_ACCUMULATE_GLORY, "win_pvp_pve", "time_reset", "win"),
    claim(UrlConstant::RECEIVE_GIFT_ACCUMULATE_GLORY, "win_pvp_pve", "id"),
    Signed(UrlConstant::GET_GIFT_ACCUMULATE_GENERAL, claimAccumulation),
};

const StoreProduct kArenaPackage{[](const std::string& key) { return !arenaEvent(key).IsNullOrEmpty(); },
                                 creditArenaPackage};
const Listener kListeners[] = {{Signal::kPaid, countPayment}, {Signal::kBattleWon, countWin}};
const Addition kEvents{UrlConstant::DATA_ALL_EVENT, announce};

/// The points that a veteran starts an accumulation event with: the table's, or else its first milestone's.
int64_t veteranPoints(const JsonMap& event) {
  if (event.ContainsKey("veteran_point")) return event.GetInt("veteran_point").Value();
  for (const JsonMap& milestone : event.GetList("milestones").Maps()) return milestone.GetInt("id").Value();
  return 0;
}

/// A veteran has recharged a little this week, won a few battles and collected points, so that each ladder has a rung
/// to claim.
const Preset kVeteran{AccountKind::Veteran, [](const Account& player) {
                        countPayment(player, {Signal::kPaid, "", 400});
                        Increase(ladderState(player, "win_pvp_pve"), "win", 6);
                        for (const JsonMap& event : TableList("accumulation").Maps()) {
                          if (!event.GetBool("announced")) continue;
                          Increase(player.StateFor(event.GetString("key"), ThisWeek()), "point", veteranPoints(event));
                        }
                      }};

}  // namespace
}  // namespace vorn::sandbox
