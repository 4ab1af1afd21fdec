// The two treasure wheels: spins paid in gems, a sector drawn by its weight, and bonuses for the week's spin total.

#include "sandbox/feature.h"
#include "sandbox/features/goals.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kTable = "treasure_wheel";

// The event name picks the wheel's table here and its state in wheelState, so the two wheels share
// this code but keep separate prices, sectors, spins and claims.
JsonMap wheelTable(const std::string& event) { return TableMap(kTable).GetDictionary(event); }

/// "turn", the spins of the week, and "claimed" by milestone.
JsonMap wheelState(const Account& player, const std::string& event) { return player.StateFor(event, ThisWeek()); }

// Joins the table's milestones with the week's spins and claims. info shows the result and
// announce searches it for a "claim" status, so the screen and the notification agree.
JsonMap progress(const Account& player, const std::string& event) {
  const JsonMap state = wheelState(player, event);
  return DescribeLadder(wheelTable(event).GetList("milestones"), state.GetLong("turn"), state.GetDictionary("claimed"));
}

Route info(const char* path, std::string event) {
  return Get(path, [event = std::move(event)](Request& request) {
    const Account player = request.Player();
    const JsonMap table = wheelTable(event);
    const JsonList sectors = JsonList::New();
    for (const JsonMap& sector : table.GetList("sectors").Maps()) {
      // Rows are rebuilt with these two fields, so whatever else a sector row holds, such as its
      // weight, is not sent.
      sectors.Add(JsonMap{{"index", sector.Get("index")}, {"gift", sector.Get("gift")}});
    }
    return JsonMap{{"turn", wheelState(player, event).GetLong("turn")},
                   {"end_time", EndOfThisWeek() - Now()},
                   {"turn_fee_1", table.Get("fee_1")},
                   {"turn_fee_10", table.Get("fee_10")},
                   {"gift_turn", sectors},
                   {"progress", progress(player, event)}};
  });
}

Route spin(const char* path, std::string event) {
  return Signed(path, [event = std::move(event)](Request& request) {
    const Account player = request.Player();
    const int turns = request.Int("type");
    Require(turns == 1 || turns == 10, "bad_type");
    const JsonMap table = wheelTable(event);
    // The price comes before the count and the gifts, so a refused charge leaves both untouched.
    // Ten spins have a price of their own, not ten times "fee_1".
    player.Charge("gem", table.GetInt(turns == 1 ? "fee_1" : "fee_10"));
    // All the turns count at once: a week at 25 stands at 35 after a ten-spin.
    Increase(wheelState(player, event), "turn", turns);
    const JsonList won = JsonList::New();
    for (int turn = 0; turn < turns; ++turn) {
      // Each draw uses the full list again, so one ten-spin can win the same sector more than
      // once.
      const JsonMap sector = PickWeighted(table.GetList("sectors"));
      // Grant receives a copy, which keeps the table's own row out of its reach.
      won.Add(JsonMap{{"index", sector.Get("index")}, {"gift", player.Grant(sector.GetDictionary("gift").Clone())}});
    }
    return JsonMap{{"gift", won}};
  });
}

Route claimBonus(const char* path, std::string event) {
  return Signed(path, [event = std::move(event)](Request& request) {
    const Account player = request.Player();
    // A milestone's id is also the number of spins it needs: "type" 30 finds the row with id 30
    // and then asks for at least 30 turns this week.
    const JsonMap row = RequireRow(wheelTable(event).GetList("milestones"), "id", request.Int("type"));
    const JsonMap state = wheelState(player, event);
    Require(state.GetLong("turn") >= row.GetInt("id"), "not_reached");
    // Increase returns the new count, so the first claim gives 1 and passes, while a repeat gives
    // 2 and is refused. Checking and marking are one step.
    Require(Increase(ChildMap(state, "claimed"), row.GetString("id")) == 1, "already_received");
    return JsonMap{{"gift", player.Grant(row.GetDictionary("gift").Clone())}};
  });
}

void announce(const Account& player, const JsonMap& events) {
  for (const auto& [event, table] : TableMap(kTable)) {
    bool waits = false;
    for (const auto& [id, milestone] : progress(player, event))
      waits = waits || milestone.AsMap().GetString("status") == "claim";
    // The wheel is listed even when no bonus waits. "end_date" is a point in time, unlike the
    // "end_time" of info, which is the time left.
    events.Set(event, JsonMap{{"is_notify", waits ? 1 : 0}, {"end_date", EndOfThisWeek()}, {"config", JsonMap::New()}});
  }
}

const Routes kRoutes{
    info(UrlConstant::INFO_TREASURE_WHEEL, "turn_basic"),
    spin(UrlConstant::GET_GIFT_TREASURE_WHEEL, "turn_basic").Spends({{"type", 1}}),
    claimBonus(UrlConstant::GET_GIFT_BONUS_TREASURE_WHEEL, "turn_basic"),
    info(UrlConstant::INFO_TREASURE_WHEEL_VER2, "turn_basic_v2"),
    spin(UrlConstant::GET_GIFT_TREASURE_WHEEL_VER2, "turn_basic_v2").Spends({{"type", 1}}),
    claimBonus(UrlConstant::GET_GIFT_BONUS_TREASURE_WHEEL_VER2, "turn_basic_v2"),
};
const Addition kEvents{UrlConstant::DATA_ALL_EVENT, announce};

/// A veteran has spun each wheel enough for its first bonus.
const Preset kVeteran{AccountKind::Veteran, [](const Account& player) {
                        for (const auto& [event, table] : TableMap(kTable)) {
                          // The spins go into the current week's state, so this head start belongs
                          // to that week alone.
                          Increase(wheelState(player, event), "turn", table.AsMap().GetInt("veteran_turns"));
                        }
                      }};

}  // namespace
}  // namespace vorn::sandbox
