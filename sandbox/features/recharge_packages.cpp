// The cash shop's recharge packages: bought in the store, or free, a few times in each day, week or month, and then
// received one claim at a time.

#include "sandbox/feature.h"
#include "sandbox/features/store_products.h"

namespace vorn::sandbox {
namespace {

// Keeps two kinds of counter: how often a package was bought or taken free in its current period,
// and how many paid claims still wait. A store purchase raises both, and receiving a paid package
// lowers the waiting one. A free package never enters the store; receiving it raises its period
// counter until the limit is reached. The info, the claim and the event list's notification share
// one calculation of what can be received now.
constexpr const char* kTable = "recharge_package";
constexpr const char* kEvent = "cashshop_event";
constexpr int kDaysAMonth = 30;

// Months are blocks of 30 days, not calendar months: day 65 is in month 2, which ends as day 90
// begins.
int thisMonth() { return Today() / kDaysAMonth; }
int64_t endOfThisMonth() { return int64_t{thisMonth() + 1} * kDaysAMonth * kDay; }

/// The purchases and free claims of the package's current period.
JsonMap periodState(const Account& player, const JsonMap& package) {
  // A package flagged for both week and month counts by week; one with neither flag counts by day.
  if (package.GetInt("is_week") == 1) return player.StateFor("recharge_package_week", ThisWeek());
  if (package.GetInt("is_month") == 1) return player.StateFor("recharge_package_month", thisMonth());
  return player.DailyState("recharge_package_day");
}

/// Paid claims wait through the period's end.
JsonMap waitingClaims(const Account& player) { return ChildMap(player.State("recharge_package"), "waiting"); }

int64_t quantity(const Account& player, const JsonMap& package) {
  const std::string id = package.GetString("id");
  if (package.GetInt("is_free") == 1) {
    // With a limit of 3 and one taken, 2 remain; the floor of 0 covers a count above the limit.
    return std::max<int64_t>(0,
                             static_cast<int64_t>(package.GetInt("limit") - periodState(player, package).GetLong(id)));
  }
  return waitingClaims(player).GetLong(id).Value();
}

JsonMap findPackage(const std::string& id) { return FindRow(TableList(kTable), "id", id); }

JsonValue info(Request& request) {
  const Account player = request.Player();
  const JsonMap packages = JsonMap::New();
  for (const JsonMap& package : TableList(kTable).Maps()) {
    const std::string id = package.GetString("id");
    // A free package's period counter holds claims, not purchases, so it reports 0 bought.
    const int64_t bought = package.GetInt("is_free") == 1 ? 0 : periodState(player, package).GetLong(id).Value();
    packages.Set(id, package.Clone().Set("bought", bought).Set("quantity", quantity(player, package)));
  }
  return JsonMap{{"info", packages},
                 {"reset_day", EndOfToday() - Now()},
                 {"reset_week", EndOfThisWeek() - Now()},
                 {"reset_month", endOfThisMonth() - Now()}};
}

JsonValue receive(Request& request) {
  const Account player = request.Player();
  const JsonMap package = findPackage(request.Text("id"));
  Require(!package.IsNullOrEmpty() && quantity(player, package) > 0, "nothing_to_receive");
  const std::string id = package.GetString("id");
  // The free counter climbs toward the limit while the paid one falls; the check above keeps the
  // latter from going below 0.
  Increase(package.GetInt("is_free") == 1 ? periodState(player, package) : waitingClaims(player), id,
           package.GetInt("is_free") == 1 ? 1 : -1);
  return JsonMap{{"gift", player.Grant(package.GetDictionary("gift"))}};
}

Credited credit(const Account& player, const std::string& key) {
  const JsonMap package = findPackage(key);
  // The purchase is counted first and then compared: with a limit of 2, the third makes 3 and is
  // refused before a claim is added. Unlike a limit meaning "unlimited", 0 sells none.
  Require(Increase(periodState(player, package), key) <= package.GetInt("limit"), "sold_out");
  Increase(waitingClaims(player), key);
  return {.vipPoints = package.GetInt("vip_point").Value()};
}

bool sells(const std::string& key) {
  const JsonMap package = findPackage(key);
  return !package.IsNullOrEmpty() && package.GetInt("is_free") != 1;
}

void announce(const Account& player, const JsonMap& events) {
  bool waits = false;
  for (const JsonMap& package : TableList(kTable).Maps()) waits = waits || quantity(player, package) > 0;
  events.Set(kEvent, JsonMap{{"is_notify", waits ? 1 : 0}, {"end_date", endOfThisMonth()}, {"config", JsonMap::New()}});
}

const Routes kRoutes{
    Get(UrlConstant::GET_DATA_RECHARGE_PACKAGE, info),
    Signed(UrlConstant::GET_GIFT_RECHARGE_PACKAGE, receive),
};
const StoreProduct kPackages{sells, credit};
const Addition kEventRuns{UrlConstant::DATA_ALL_EVENT, announce};

}  // namespace
}  // namespace vorn::sandbox
