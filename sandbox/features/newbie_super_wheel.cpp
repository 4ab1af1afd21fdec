// The newbie super wheel: each store purchase of its package buys one spin, up to the event's limit. It adds a button
// to the home screen, so in tests it runs only for an account that asks for it: features.offers.newbie_super_wheel =
// true (`OfferRuns`).

#include "sandbox/feature.h"
#include "sandbox/features/store_products.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kEvent = "newbie_super_wheel";

JsonMap wheel() { return TableMap(kEvent); }

bool runsFor(const Account& player) { return OfferRuns(player, kEvent); }

int64_t endOfRun() {
  const auto days = wheel().GetInt("days");
  return ((Today() / days + 1) * days * kDay).Value();
}

/// "bought" spins not used yet and "made" spins.
JsonMap stateOf(const Account& player) { return player.StateFor(kEvent, (Today() / wheel().GetInt("days")).Value()); }

JsonValue info(Request& request) {
  const Account player = request.Player();
  Require(runsFor(player), "event_ended");
  const JsonMap state = stateOf(player);
  const JsonMap table = wheel();
  return JsonMap{{"id_purchase", table.Get("id_purchase")}, {"random", table.Get("random")},
                 {"vip_point", table.Get("vip_point")},     {"limit_spin", table.Get("limit_spin")},
                 {"total_spin", state.GetLong("bought")},   {"spin_total", state.GetLong("made")},
                 {"gift_now", table.Get("gift_now")},       {"time_end", endOfRun() - Now()}};
}

JsonValue turn(Request& request) {
  const Account player = request.Player();
  const JsonMap state = stateOf(player);
  Require(state.GetLong("bought") > 0, "no_spin");
  Increase(state, "bought", -1);
  Increase(state, "made");
  const JsonMap sector = PickWeighted(wheel().GetList("random"), "percent");
  return JsonMap{{"index", sector.Get("index")}, {"gift", player.Grant(sector.GetDictionary("gift"))}};
}

Credited credit(const Account& player, const std::string&) {
  Require(runsFor(player), "event_ended");
  const JsonMap state = stateOf(player);
  Require(state.GetLong("bought") + state.GetLong("made") < wheel().GetInt("limit_spin"), "limit_reached");
  Increase(state, "bought");
  // The package holds its gems as well as the spin; they are also what the purchase counts as on the payment ladders.
  const auto gems = wheel().GetDictionary("gift_now").GetInt("gem");
  player.Grant({{"gem", gems}});
  return {.gems = gems.Value(), .vipPoints = wheel().GetInt("vip_point").Value(), .data = {{"gem", gems}}};
}

void announce(const Account& player, const JsonMap& events) {
  if (!runsFor(player)) return;
  const JsonMap state = stateOf(player);
  if (state.GetLong("made") >= wheel().GetInt("limit_spin")) return;
  events.Set(kEvent, JsonMap{{"end_date", endOfRun()}, {"is_notify", state.GetLong("bought") > 0 ? 1 : 0}});
}

const Routes kRoutes{
    Get(UrlConstant::GET_INFO_NEWBIE_SUPER_WHEEL, info),
    Signed(UrlConstant::GET_GIFT_NEWBIE_SUPER_WHEEL, turn),
};

const StoreProduct kPackage{[](const std::string& key) { return key == wheel().GetString("id_purchase"); }, credit};
const Addition kEvents{UrlConstant::DATA_ALL_EVENT, announce};

}  // namespace
}  // namespace vorn::sandbox
