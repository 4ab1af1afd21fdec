// The two paid hero packages: a store package that features one pet or guardian, bought once in the store and then
// claimed. The featured-pet package opens by itself on the home screen, so in tests both run only for an account that
// asks for it: features.offers.<event> = true (`OfferRuns`).

#include "sandbox/feature.h"
#include "sandbox/features/store_products.h"

namespace vorn::sandbox {
namespace {

// Sells and hands out both packages through one set of functions that take the event name, which
// picks the table row and the player's record. A purchase reaches `credit`, which marks the record
// as bought and returns the gems and VIP points; `claim` then requires that mark and grants the
// gift. `describe` and `announce` only read the same record, to show the package and to list it
// among the running events.
constexpr const char* kTable = "hero_packages";
constexpr const char* kLethal = "instantly_pet";
constexpr const char* kSuper = "first_payment_v2";

JsonMap packageOf(const std::string& event) { return TableMap(kTable).GetDictionary(event); }

bool runsFor(const Account& player, const std::string& event) { return OfferRuns(player, event); }

/// A run of the event lasts its days; each run sells the package once.
int64_t endOf(const std::string& event) {
  // Runs are counted from day zero, not from the purchase: with 7 days, day 20 is in run 20 / 7 =
  // 2, which ends as day 21 begins.
  const auto days = packageOf(event).GetInt("days");
  return ((Today() / days + 1) * days * kDay).Value();
}

JsonMap stateOf(const Account& player, const std::string& event) {
  // The period is the same quotient that `endOf` uses, so the marks belong to the very run whose
  // end is shown.
  return player.StateFor("hero_package_" + event, (Today() / packageOf(event).GetInt("days")).Value());
}

const char* statusOf(const JsonMap& state) {
  // "claimed" is tested first because a claimed record still has "bought" set.
  return state.GetBool("claimed") ? "done" : state.GetBool("bought") ? "claim" : "none";
}

JsonValue describe(Request& request, const std::string& event) {
  const Account player = request.Player();
  Require(runsFor(player, event), "event_ended");
  const JsonMap package = packageOf(event);
  return JsonMap{{"status", statusOf(stateOf(player, event))},
                 {"id_purchase", package.Get("id_purchase")},
                 {"vip_point", package.Get("vip_point")},
                 {"popup_time", package.Get("popup_time")},
                 {"pet_event", package.Get("pet_event")},
                 {"name_texture", package.Get("name_texture")},
                 {"gift", package.Get("gift")},
                 {"end_time", endOf(event) - Now()}};
}

JsonValue claim(Request& request, const std::string& event) {
  const Account player = request.Player();
  // Asks only for the purchase, not `runsFor`, so a paid package can be claimed in its run even
  // when the offer is off for the account.
  const JsonMap state = stateOf(player, event);
  Require(state.GetBool("bought"), "not_bought");
  Require(!state.GetBool("claimed"), "already_claimed");
  state.Set("claimed", true);
  const JsonMap package = packageOf(event);
  const JsonMap gift = player.Grant(package.GetDictionary("gift"));
  const JsonList pets = JsonList::New();
  // Looked up after the grant, so that a pet from the gift is found; without a match the list
  // stays empty.
  if (const JsonMap pet = player.FindPet(package.GetInt("pet_event").Value())) pets.Add(pet.Clone());
  return JsonMap{{"gift", gift}, {"pet", pets}};
}

std::optional<std::string> eventSelling(const std::string& key) {
  for (const char* event : {kLethal, kSuper}) {
    if (packageOf(event).GetString("id_purchase") == key) return event;
  }
  return std::nullopt;
}

Credited credit(const Account& player, const std::string& key) {
  // Dereferenced unchecked: the key must be one that `eventSelling` knows, which the test in
  // `kPackages` establishes.
  const std::string event = *eventSelling(key);
  Require(runsFor(player, event), "event_ended");
  const JsonMap state = stateOf(player, event);
  Require(!state.GetBool("bought"), "already_bought");
  state.Set("bought", true);
  const JsonMap package = packageOf(event);
  return {.gems = package.GetLong("gems").Value(), .vipPoints = package.GetInt("vip_point").Value()};
}

void announce(const Account& player, const JsonMap& events) {
  for (const char* event : {kLethal, kSuper}) {
    // A package that is bought but not yet claimed stays listed.
    if (!runsFor(player, event) || stateOf(player, event).GetBool("claimed")) continue;
    // "end_date" is the moment of the end, while "end_time" in `describe` is the seconds left.
    events.Set(event, JsonMap{{"end_date", endOf(event)},
                              {"is_notify", 0},
                              {"config", JsonMap{{"pet_event", packageOf(event).Get("pet_event")}}}});
  }
}

const Routes kRoutes{
    Get(UrlConstant::GET_INFO_LETHAL_HEROES, [](Request& request) { return describe(request, kLethal); }),
    Signed(UrlConstant::RECEIVE_GIFT_LETHAL_HEROES, [](Request& request) { return claim(request, kLethal); }),
    Get(UrlConstant::GET_INFO_SUPER_HEROES, [](Request& request) { return describe(request, kSuper); }),
    Signed(UrlConstant::RECEIVE_GIFT_SUPER_HEROES, [](Request& request) { return claim(request, kSuper); }),
};

const StoreProduct kPackages{[](const std::string& key) { return eventSelling(key).has_value(); }, credit};
const Addition kEvents{UrlConstant::DATA_ALL_EVENT, announce};

}  // namespace
}  // namespace vorn::sandbox
