// The offer for a player who has been away: free packages that open day by day, and a package bought in the store and
// then claimed. It begins on the day of a start-up that follows at least "away_days" without one, and the veteran
// comes back on its first start-up; a new account is not offered it. Like the other offers that the home screen opens
// by itself, in tests it runs only for an account that asks for it: features.offers.gift_comeback = true (`OfferRuns`)
// stands for a return, and features.offers.comeback_day is the day on which the offer began.

#include "sandbox/feature.h"
#include "sandbox/features/store_products.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kTable = "comeback_offer";
constexpr const char* kEvent = "gift_comeback";

constexpr const char* kBegan = "comeback_day";

/// "last_visit": the day of the latest start-up.
JsonMap visits(const Account& player) { return player.State("comeback_visits"); }

JsonMap claims(const Account& player) { return player.State("comeback_offer"); }

/// The day on which the offer began for the player; an account that asks for the offer without having been away
/// begins it on the first day that it asks.
int firstDay(const Account& player) {
  const JsonMap offers = player.State("offers");
  if (!offers.ContainsKey(kBegan)) offers.Set(kBegan, Today());
  return offers.GetInt(kBegan).Value();
}

int64_t endOf(const Account& player) { return int64_t{firstDay(player) + TableMap(kTable).GetInt("days")} * kDay; }

bool hasComeBack(const Account& player) {
  const JsonMap offers = player.State("offers");
  return offers.ContainsKey(kBegan) && Today() < offers.GetInt(kBegan) + TableMap(kTable).GetInt("days");
}

bool runsFor(const Account& player) {
  if (player.State("offers").ContainsKey(kEvent)) return OfferRuns(player, kEvent);
  return hasComeBack(player) && OfferRuns(player, kEvent);
}

/// A start-up after a long absence begins the offer afresh.
void countVisit(const Account& player, const Signal&) {
  const JsonMap seen = visits(player);
  const auto away = TableMap(kTable).GetInt("away_days");
  if (seen.ContainsKey("last_visit") && Today() - seen.GetInt("last_visit") >= away) {
    player.State("offers").Set(kBegan, Today());
    claims(player).Clear();
  }
  seen.Set("last_visit", Today());
}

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
  return {.vipPoints = package.GetInt("vip_point").Value()};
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
const Listener kVisits{Signal::kLoggedIn, countVisit};
/// The veteran was last seen long enough ago to be welcomed back.
const Preset kVeteran{AccountKind::Veteran, [](const Account& player) {
                        visits(player).Set("last_visit", Today() - TableMap(kTable).GetInt("away_days"));
                      }};

}  // namespace
}  // namespace vorn::sandbox
