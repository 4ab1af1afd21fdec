// Secret shopping: a store package whose choice slots the player fills before buying; what was chosen is claimed after
// the purchase. It adds a button to the home screen, so in tests it runs only for an account that asks for it:
// features.offers.secret_gift = true (`OfferRuns`).

#include "sandbox/feature.h"
#include "sandbox/features/store_products.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kEvent = "secret_gift";
constexpr const char* kChoices = "gift_choose";

JsonMap offer() { return TableMap("secret_shopping"); }

bool runsFor(const Account& player) { return OfferRuns(player, kEvent); }

int64_t endOfRun() {
  const auto days = offer().GetInt("days");
  return ((Today() / days + 1) * days * kDay).Value();
}

JsonMap stateOf(const Account& player) { return player.StateFor(kEvent, (Today() / offer().GetInt("days")).Value()); }

JsonValue info(Request& request) {
  const Account player = request.Player();
  Require(runsFor(player), "event_ended");
  const JsonMap state = stateOf(player);
  const JsonMap table = offer();
  const char* status = state.GetBool("claimed") ? "done" : state.GetBool("bought") ? "claim" : "none";
  return JsonMap{{"status", status},
                 {"id_purchase", table.Get("id_purchase")},
                 {"popup_time", endOfRun() - Now()},
                 {"percent_value", table.Get("percent_value")},
                 {"vip_point", table.Get("vip_point")},
                 {"gift", table.Get("gift")}};
}

/// The package's fixed rewards and one choice for each choice slot, in slot order.
JsonMap composed(const JsonList& chosen) {
  const JsonMap gift = JsonMap::New();
  int next = 0;
  for (const JsonMap& slot : offer().GetList("gift").Maps()) {
    if (!slot.ContainsKey(kChoices)) {
      AddToGift(gift, slot);
      continue;
    }
    Require(next < chosen.Count(), "choose_ids");
    const std::string id = std::to_string(SentInt(chosen[next++]));
    const JsonMap choice = slot.GetDictionary(kChoices).GetDictionary(id);
    Require(static_cast<bool>(choice), "choose_ids");
    AddToGift(gift, choice);
  }
  Require(next == chosen.Count(), "choose_ids");
  return gift;
}

JsonValue claim(Request& request) {
  const Account player = request.Player();
  const JsonMap state = stateOf(player);
  Require(state.GetBool("bought"), "not_bought");
  Require(!state.GetBool("claimed"), "already_claimed");
  const JsonMap gift = composed(request.List("choose_ids"));
  state.Set("claimed", true);
  return JsonMap{{"gift", player.Grant(gift)}};
}

Credited credit(const Account& player, const std::string&) {
  Require(runsFor(player), "event_ended");
  const JsonMap state = stateOf(player);
  Require(!state.GetBool("bought"), "already_bought");
  state.Set("bought", true);
  return {.gems = offer().GetLong("gems").Value(), .vipPoints = offer().GetInt("vip_point").Value()};
}

void announce(const Account& player, const JsonMap& events) {
  if (!runsFor(player) || stateOf(player).GetBool("claimed")) return;
  events.Set(kEvent, JsonMap{{"end_date", endOfRun()}, {"is_notify", 0}});
}

const Routes kRoutes{
    Get(UrlConstant::GET_INFO_SECRET_SHOPPING, info),
    Signed(UrlConstant::RECEIVE_GIFT_SECRET_SHOPPING, claim).Within(BodyBytes::kText),
};

const StoreProduct kPackage{[](const std::string& key) { return key == offer().GetString("id_purchase"); }, credit};
const Addition kEvents{UrlConstant::DATA_ALL_EVENT, announce};

}  // namespace
}  // namespace vorn::sandbox
