// The global build of the first-payment gift, and the schedule of both builds. Both open by themselves on the home
// screen, so in tests they run only for an account that asks for it: features.offers.<event> = true (`OfferRuns`).

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kTiers = "first_payment";
constexpr const char* kGlobal = "first_payment_global";

bool runsFor(const Account& player, const std::string& event) { return OfferRuns(player, event); }

bool hasPaid(const Account& player) { return player.State(kTiers).GetLong("paid") > 0; }

JsonValue globalInfo(Request& request) {
  Require(runsFor(request.Player(), kGlobal), "event_ended");
  return JsonMap{{"gift_config", TableMap(kGlobal).GetDictionary("gift")}};
}

JsonValue claimGlobal(Request& request) {
  const Account player = request.Player();
  Require(runsFor(player, kGlobal), "event_ended");
  Require(hasPaid(player), "not_paid");
  const JsonMap state = player.State(kGlobal);
  Require(!state.GetBool("received"), "already_received");
  state.Set("received", true);
  return JsonMap{{"gift", player.Grant(TableMap(kGlobal).GetDictionary("gift"))}};
}

void announce(const Account& player, const JsonMap& events) {
  if (runsFor(player, kTiers)) events.Set(kTiers, JsonMap{{"is_notify", 0}});
  if (runsFor(player, kGlobal) && !player.State(kGlobal).GetBool("received")) {
    events.Set(kGlobal, JsonMap{{"is_notify", hasPaid(player) ? 1 : 0}});
  }
}

const Routes kRoutes{
    Get(UrlConstant::GET_DATA_FIRST_PAYMENT_GLOBAL, globalInfo),
    Signed(UrlConstant::GET_GIFT_FIRST_PAYMENT_GLOBAL, claimGlobal),
};

const Addition kEvents{UrlConstant::DATA_ALL_EVENT, announce};

}  // namespace
}  // namespace vorn::sandbox
