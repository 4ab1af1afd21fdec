// The customizable bundle: one store product made of fixed gifts and of slots in which the player picks one gift of
// several, offered from the level that its own text names ("level_event"). It opens by itself at home, so in tests it
// runs only for an account that asks for it: features.offers.payment_super_sale = true (`OfferRuns`).

#include "sandbox/feature.h"
#include "sandbox/features/store_products.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kTable = "customizable_bundle";
constexpr const char* kEvent = "payment_super_sale";

JsonMap bundle() { return TableMap(kTable); }

bool runsFor(const Account& player) {
  return OfferRuns(player, kEvent) && player.Level() >= bundle().GetInt("level_event");
}

int thisRound() { return (Today() / bundle().GetInt("days")).Value(); }

int64_t endOfRound() { return (int64_t{thisRound() + 1} * bundle().GetInt("days") * kDay).Value(); }

/// "status": "none", "claim" once bought, "done" once received.
JsonMap stateOf(const Account& player) { return player.StateFor(kEvent, thisRound()); }

std::string status(const Account& player) {
  const std::string stored = stateOf(player).GetString("status");
  return stored.empty() ? "none" : stored;
}

JsonValue info(Request& request) {
  const Account player = request.Player();
  Require(runsFor(player), "event_ended");
  const JsonMap data = bundle().Clone();
  data.Remove("days");
  return data.Set("status", status(player)).Set("popup_time", endOfRound() - Now());
}

JsonValue receive(Request& request) {
  const Account player = request.Player();
  Require(runsFor(player) && status(player) == "claim", "nothing_to_receive");
  const std::vector<int> chosen = request.Ints("choose_ids");
  const JsonMap total = JsonMap::New();
  size_t next = 0;
  for (const JsonMap& slot : bundle().GetList("gift").Maps()) {
    if (!slot.ContainsKey("gift_choose")) {
      AddToGift(total, slot);
      continue;
    }
    Require(next < chosen.size(), kWrongData);
    const JsonMap choice = slot.GetDictionary("gift_choose").GetDictionary(std::to_string(chosen[next++]));
    Require(!choice.IsNullOrEmpty(), kWrongData);
    AddToGift(total, choice);
  }
  Require(next == chosen.size(), kWrongData);
  stateOf(player).Set("status", "done");
  return JsonMap{{"gift", player.Grant(total)}};
}

Credited credit(const Account& player, const std::string&) {
  Require(runsFor(player) && status(player) == "none", "sold_out");
  stateOf(player).Set("status", "claim");
  return {.vipPoints = bundle().GetInt("vip_point").Value()};
}

void announce(const Account& player, const JsonMap& events) {
  if (!runsFor(player) || status(player) == "done") return;
  events.Set(kEvent, JsonMap{{"is_notify", status(player) == "claim" ? 1 : 0},
                             {"end_date", endOfRound()},
                             {"config", JsonMap::New()}});
}

const Routes kRoutes{
    Get(UrlConstant::GET_INFO_CUSTOMIZABLE_BUNDLE, info),
    Signed(UrlConstant::RECEIVE_GIFT_CUSTOMIZABLE_BUNDLE, receive).Within(BodyBytes::kText),
};
const StoreProduct kBundle{[](const std::string& key) { return key == bundle().GetString("id_purchase"); }, credit};
const Addition kEventRuns{UrlConstant::DATA_ALL_EVENT, announce};

}  // namespace
}  // namespace vorn::sandbox
