// Gift codes, redeemed once per account, and the chain of timed free gifts on the home screen.

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kCodes = "gift_code";
constexpr const char* kChain = "gift_time";
constexpr const char* kOpen = "open";

JsonValue redeemCode(Request& request) {
  const Account player = request.Player();
  const std::string code = request.Text("code");
  JsonMap row;
  for (const JsonMap& entry : TableList(kCodes).Maps()) {
    // The match is exact, and the loop runs on, so of two rows with one code the later wins. With
    // no match the row stays empty, which the check below refuses.
    if (entry.GetString("code") == code) row = entry;
  }
  Require(static_cast<bool>(row), "gift_code_invalid");
  const JsonMap used = player.State("gift_code_used");
  Require(!used.GetBool(code), "gift_code_used");
  used.Set(code, true);
  return JsonMap{{"name", row.GetString("name")},
                 {"type_code", row.GetString("type_code")},
                 {"gift", player.Grant(row.GetDictionary("gift"))}};
}

/// The next gift of the chain and the seconds until it may be collected; the wait starts when it is first asked for.
JsonMap describeNextGift(const JsonMap& state) {
  const JsonList chain = TableList(kChain);
  const auto next = state.GetInt("next");
  // "next" is an index into the chain. With 5 gifts, 4 is the last, and 5 means that all have been
  // collected.
  if (next >= chain.Count()) Refuse("Out of gifts", -1);
  const JsonMap row = chain[next.Value()].AsMap();
  // Set only when absent, so asking again does not restart the wait. A gift with a "time" of 300
  // first asked for at 1000 is ready at 1300: asked again at 1200 it reports 100, and from 1300 on
  // it reports 0.
  if (!state.ContainsKey("ready_at")) state.Set("ready_at", Now() + row.GetInt("time"));
  return {{"next_gift", row.GetDictionary("gift")},
          {"time", std::max<int64_t>(static_cast<int64_t>(state.GetLong("ready_at") - Now()), 0)}};
}

JsonValue nextTimedGift(Request& request) { return describeNextGift(request.Player().State(kChain)); }

JsonValue collectTimedGift(Request& request) {
  const Account player = request.Player();
  const JsonMap state = player.State(kChain);
  // Goes through the same description as the query, so collecting without having asked first
  // starts the wait here and is refused, unless the gift's "time" is 0.
  const JsonMap next = describeNextGift(state);
  Require(next.GetInt("time") == 0, "not_have_gift");
  const JsonMap gift = player.Grant(next.GetDictionary("next_gift"));
  state.Set("next", state.GetInt("next") + 1);
  // Without this the next gift would inherit a moment already past and be ready at once. The
  // description below then starts its own wait.
  state.Remove("ready_at");
  // After the last gift the reply holds only what was granted, since describing a next one would
  // refuse.
  if (state.GetInt("next") >= TableList(kChain).Count()) return JsonMap{{"gift", gift}};
  return describeNextGift(state).Set("gift", gift);
}

// An event is listed only while "open" is set in its own state, which the veteran preset does for
// both.
void announce(const Account& player, const JsonMap& events) {
  for (const char* key : {kCodes, kChain}) {
    if (player.State(key).GetBool(kOpen)) events.Set(key, JsonMap{{"end_time", EndOfToday() - Now()}});
  }
}

const Routes kRoutes{
    Signed(UrlConstant::RECEIVE_GIFT_CODE, redeemCode).Within(BodyBytes::kText),
    Get(UrlConstant::GET_INFO_GIFT_TIME, nextTimedGift),
    Signed(UrlConstant::GET_GIFT_TIME, collectTimedGift),
};

const Addition kEvents{UrlConstant::DATA_ALL_EVENT, announce};

const Preset kVeteran{AccountKind::Veteran, [](const Account& player) {
                        player.State(kCodes).Set(kOpen, true);
                        player.State(kChain).Set(kOpen, true);
                      }};

}  // namespace
}  // namespace vorn::sandbox
