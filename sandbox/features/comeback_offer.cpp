// The offer for a player who has been away: free packages that open day by day, and a package bought in the store and
// then claimed. Like the other offers that the home screen opens by itself, in tests it runs only for an account that
// asks for it: features.offers.gift_comeback = true (`OfferRuns`); features.offers.comeback_day is the day on which it
// began.

#include "sandbox/feature.h"
#include "sandbox/features/store_products.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kTable = "comeback_offer";
constexpr const char* kEvent = "gift_comeback";

bool runsFor(const Account& player) { return OfferRuns(player, kEvent); }

/// The day on which the offer began for the player: the first day on which it was asked for.
int firstDay(const Account& player) {
  const JsonMap offers = player.State("offers");
  if (!offers.ContainsKey("comeback_day")) offers.Set("comeback_day", Today());
  return offers.GetInt("comeback_day");
}

int64_t endOf(const Account& player) { return int64_t{firstDay(player) + TableMap(kTable).GetInt("days")} * kDay; }

JsonMap claims(const Account& player) { return player.State("comeback_offer"); }

std::string status(const Account& player, const JsonMap& package) {
  const std::string id = package.GetString("id");
  const std::string state = claims(player).GetString(id);
  if (!state.empty()) return state;
  const bool isOpen = package.GetString("type") == "free" && Today() - firstDay(player) + 1 >= package.GetInt("day");
  return isOpen ? "claim" : "none";
}

JsonValue info(Request& request) {
  const Account player = request.Player();
  Require(runsFor(player), "event_ended");
  const JsonList packages = JsonList::New();
  for (const JsonMap& package : TableMap(kTable).GetList("list_package").Maps()) {
    packages.Add(package.Clone().Set("status", status(player, package)));
  }
  return JsonMap{{"list_package", packages}, {"end_time", endOf(player) - Now()}};
}

JsonValue claim(Request& request) {
  const Account player = request.Player();
  Require(runsFor(player), "event_ended");
  const JsonMap package = RequireRow(TableMap(kTable).GetList("list_package"), "id", request.Int("id"));
  Require(status(player, package) == "claim", "nothing_to_receive");
  claims(player).Set(package.GetString("id"), "done");
  return JsonMap{{"gift", player.Grant(package.GetDictionary("gift"))}};
}

JsonMap findProduct(const std::string& key) {
  return key.empty() ? JsonMap() : FindRow(TableMap(kTable).GetList("list_package"), "package_id", key);
}

Credited credit(const Account& player, const std::string& key) {
  const JsonMap package = findProduct(key);
  Require(runsFor(player) && status(player, package) == "none", "sold_out");
  claims(player).Set(package.GetString("id"), "claim");
  return {.vipPoints = package.GetInt("vip_point")};
}

void announce(const Account& player, const JsonMap& events) {
  if (!runsFor(player)) return;
  bool waits = false;
  for (const JsonMap& package : TableMap(kTable).GetList("list_package").Maps()) {
    waits = waits || status(player, package) == "claim";
  }
  events.Set(kEvent, JsonMap{{"is_notify", waits ? 1 : 0}, {"end_date", endOf(player)}, {"config", JsonMap::New()}});
}

const Routes kRoutes{
    Get(UrlConstant::GET_INFO_COMEBACK_OFFER, info),
    Signed(UrlConstant::RECEIVE_GIFT_COMEBACK_OFFER, claim),
};
const StoreProduct kPackage{[](const std::string& key) { return !findProduct(key).IsNullOrEmpty(); }, credit};
const Addition kEventRuns{UrlConstant::DATA_ALL_EVENT, announce};

}  // namespace
}  // namespace vorn::sandbox
