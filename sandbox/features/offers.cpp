// The timed offers of packages: the special offer, the newbie special offer and the sequential offer, whose packages
// open one after another. A package is free, bought with gems or bought in the store, and then received unit by unit.
// They make the home screen open them by themselves, so in tests they run only for an account that asks for it:
// features.offers.<event> = true (`OfferRuns`).

#include "sandbox/feature.h"
#include "sandbox/features/store_products.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kTable = "offers";
constexpr const char* kSequential = "sequential_offer";

JsonMap offerOf(const std::string& event) { return TableMap(kTable).GetDictionary(event); }

/// What the offer's announcement and its own answer show of it alike: its title, which names the home's icon.
JsonMap presentationOf(const std::string& event) { return JsonMap{{"name_event", offerOf(event).Get("name_event")}}; }

bool runsFor(const Account& player, const std::string& event) { return OfferRuns(player, event); }

int64_t endOf(const std::string& event) {
  const auto days = offerOf(event).GetInt("days");
  return ((Today() / days + 1) * days * kDay).Value();
}

/// "bought" and "waiting" (paid units not yet received) by package id, and "received" for free ones.
JsonMap stateOf(const Account& player, const std::string& event) {
  return player.StateFor("offer_" + event, (Today() / offerOf(event).GetInt("days")).Value());
}

int64_t quantity(const JsonMap& state, const JsonMap& package) {
  const std::string id = package.GetString("id");
  if (package.GetString("type") == "free") {
    return std::max<int64_t>(
        0, static_cast<int64_t>(package.GetInt("limit") - state.GetDictionary("received").GetLong(id)));
  }
  return state.GetDictionary("waiting").GetLong(id).Value();
}

JsonMap describe(const Account& player, const std::string& event) {
  const JsonMap offer = offerOf(event);
  const JsonMap state = stateOf(player, event);
  const JsonList packages = JsonList::New();
  for (const JsonMap& package : offer.GetList("list_package").Maps()) {
    const std::string id = package.GetString("id");
    packages.Add(package.Clone()
                     .Set("bought", state.GetDictionary("bought").GetLong(id))
                     .Set("quantity", quantity(state, package)));
  }
  return presentationOf(event).Set("list_package", packages).Set("end_time", endOf(event) - Now());
}

/// In the sequential offer a package opens once those before it have been bought out; a free one, which costs
/// nothing, opens the next at once.
void requireOpen(const JsonMap& state, const std::string& event, const JsonMap& package) {
  if (event != kSequential) return;
  for (const JsonMap& earlier : offerOf(event).GetList("list_package").Maps()) {
    if (earlier.GetString("id") == package.GetString("id")) return;
    const bool opensNext = earlier.GetString("type") == "free" ||
                           state.GetDictionary("bought").GetLong(earlier.GetString("id")) >= earlier.GetInt("limit");
    Require(opensNext, "locked");
  }
}

JsonValue receive(Request& request, const std::string& event) {
  const Account player = request.Player();
  Require(runsFor(player, event), "event_ended");
  const JsonMap package = RequireRow(offerOf(event).GetList("list_package"), "id", request.Text("id"));
  const JsonMap state = stateOf(player, event);
  const std::string id = package.GetString("id");
  const std::string type = package.GetString("type");
  if (type == "free") {
    Require(quantity(state, package) > 0, "already_received");
    Increase(ChildMap(state, "received"), id);
  } else if (type == "gem" && quantity(state, package) < 1) {
    requireOpen(state, event, package);
    Require(Increase(ChildMap(state, "bought"), id) <= package.GetInt("limit"), "sold_out");
    player.Charge("gem", package.GetInt("price"));
  } else {
    Require(quantity(state, package) > 0, "nothing_to_receive");
    Increase(ChildMap(state, "waiting"), id, -1);
  }
  const JsonMap gift = player.Grant(package.GetDictionary("gift"));
  return JsonMap{{"gift", gift}, {"gem", player.Count("gem")}};
}

/// The event and the package that a store product buys.
std::optional<std::pair<std::string, JsonMap>> findProduct(const std::string& key) {
  for (const auto& [event, offer] : TableMap(kTable)) {
    const JsonMap package = FindRow(offer.AsMap().GetList("list_package"), "id_purchase", key);
    if (!package.IsNullOrEmpty()) return std::pair{event, package};
  }
  return std::nullopt;
}

Credited credit(const Account& player, const std::string& key) {
  const auto [event, package] = *findProduct(key);
  Require(runsFor(player, event), "event_ended");
  const JsonMap state = stateOf(player, event);
  requireOpen(state, event, package);
  Require(Increase(ChildMap(state, "bought"), package.GetString("id")) <= package.GetInt("limit"), "sold_out");
  Increase(ChildMap(state, "waiting"), package.GetString("id"));
  return {.vipPoints = package.GetInt("vip_point").Value()};
}

void announce(const Account& player, const JsonMap& events) {
  for (const auto& [event, offer] : TableMap(kTable)) {
    if (!runsFor(player, event)) continue;
    const JsonMap state = stateOf(player, event);
    bool waits = false;
    for (const JsonMap& package : offer.AsMap().GetList("list_package").Maps()) {
      waits = waits || quantity(state, package) > 0;
    }
    events.Set(event,
               JsonMap{{"is_notify", waits ? 1 : 0}, {"end_date", endOf(event)}, {"config", presentationOf(event)}});
  }
}

Route getOffer(const char* path, const char* event) {
  return Get(path, [event](Request& request) {
    Require(runsFor(request.Player(), event), "event_ended");
    return describe(request.Player(), event);
  });
}

Route receiveFrom(const char* path, const char* event) {
  return Signed(path, [event](Request& request) { return receive(request, event); });
}

const Routes kRoutes{
    getOffer(UrlConstant::GET_INFO_SPECIAL_OFFER, "special_offer"),
    getOffer(UrlConstant::GET_INFO_SPECIAL_OFFER_NEWBIE, "special_offer_v2"),
    getOffer(UrlConstant::GET_INFO_SEQUENTIAL_OFFER, kSequential),
    receiveFrom(UrlConstant::GET_GIFT_SPECIAL_OFFER, "special_offer")
        .Spends({{"id", "2"}}, {{"op", "merge"}, {"json", R"({"features": {"offers": {"special_offer": true}}})"}}),
    receiveFrom(UrlConstant::GET_GIFT_SPECIAL_OFFER_NEWBIE, "special_offer_v2")
        .SpendsWithoutExample("charges only for a package sold for gems, which its offer's table has none of"),
    receiveFrom(UrlConstant::GET_GIFT_SEQUENTIAL_OFFER, kSequential)
        .Spends({{"id", "2"}}, {{"op", "merge"}, {"json", R"({"features": {"offers": {"sequential_offer": true}}})"}}),
};
const StoreProduct kPackages{[](const std::string& key) { return findProduct(key).has_value(); }, credit};
const Addition kEventsRun{UrlConstant::DATA_ALL_EVENT, announce};

}  // namespace
}  // namespace vorn::sandbox
