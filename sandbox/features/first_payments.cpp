// The first-payment gifts: the tiers by the gems paid for, and the global build's single gift. Every store purchase is
// a payment, whatever it counts as in gems: a package that gives no gems of its own still reaches the first tier. The
// two are builds of one offer, and an account is offered one of them: the tiers, or the global gift when the account
// asks for that one by name. Both open by themselves on the home screen, so in tests they run only for an account
// that asks for it: features.offers.<event> = true (`OfferRuns`).

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kTiers = "first_payment";
constexpr const char* kGlobal = "first_payment_global";

bool globalRuns(const Account& player) { return player.State("offers").GetBool(kGlobal); }

bool runsFor(const Account& player, const std::string& event) {
  if (event == kGlobal) return globalRuns(player);
  return !globalRuns(player) && OfferRuns(player, event);
}

/// "payments": store purchases credited; "paid": the gems that they count as; "received": the tiers claimed.
JsonMap paymentState(const Account& player) { return player.State(kTiers); }

/// An account from before purchases were counted has only its gems.
bool hasPaid(const Account& player) {
  const JsonMap state = paymentState(player);
  return state.GetLong("payments") > 0 || state.GetLong("paid") > 0;
}

/// A tier's key is the gems that must have been paid for. Its state is 1 when received, 0 when waiting, -1 when ahead.
JsonMap tiers(const Account& player) {
  const JsonMap state = paymentState(player);
  const JsonMap table = TableMap(kTiers);
  const auto paid = state.GetLong("paid");
  const JsonMap progress = JsonMap::New();
  for (const auto& [tier, gift] : table) {
    const bool isReached = hasPaid(player) && paid >= std::stoi(tier);
    progress.Set(tier, state.GetDictionary("received").ContainsKey(tier) ? 1 : isReached ? 0 : -1);
  }
  return {{"progress", progress}, {"payment", paid}, {"gift_config", table}};
}

JsonValue claimTier(Request& request) {
  const Account player = request.Player();
  const std::string& tier = request.Text("id");
  Require(tiers(player).GetDictionary("progress").Get(tier) == 0);
  ChildMap(paymentState(player), "received").Set(tier, true);
  const JsonMap gift = player.Grant(TableMap(kTiers).GetDictionary(tier));
  return tiers(player).Set("gift", gift);
}

void countPayment(const Account& player, const Signal& payment) {
  const JsonMap state = paymentState(player);
  Increase(state, "payments");
  Increase(state, "paid", payment.amount);
}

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
    Get(UrlConstant::GET_DATA_FIRST_PAYMENT, [](Request& request) { return tiers(request.Player()); }),
    Signed(UrlConstant::GET_GIFT_FIRST_PAYMENT, claimTier),
    Get(UrlConstant::GET_DATA_FIRST_PAYMENT_GLOBAL, globalInfo),
    Signed(UrlConstant::GET_GIFT_FIRST_PAYMENT_GLOBAL, claimGlobal),
};
const Listener kPayments{Signal::kPaid, countPayment};

const Addition kEvents{UrlConstant::DATA_ALL_EVENT, announce};

}  // namespace
}  // namespace vorn::sandbox
