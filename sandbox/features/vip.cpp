// The VIP levels' one-time rewards and the VIP event's second reward for each level.

#include "sandbox/features/goals.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kEvent = "vip_event";
constexpr const char* kOpen = "open";
// In seconds, 259200 in all, to match the values of Now() that it is added to.
constexpr int64_t kEventLength = 3 * 24 * 60 * 60;

JsonValue claimLevelReward(Request& request) {
  const Account player = request.Player();
  const int level = request.Int("level");
  const JsonMap row = RequireRow(TableMap("vip").GetList("config"), "vip", level);
  // "progress_now" holds a status for each level. Only "claim" can be taken, and it turns to
  // "done" before the grant, so a second request for the level is refused.
  const JsonMap reached = ChildMap(ChildMap(player.Info(), "vip_data"), "progress_now");
  const std::string key = std::to_string(level);
  Require(reached.GetString(key) == "claim", "not_claimable");
  reached.Set(key, "done");
  return JsonMap{{"gift", player.Grant(row.GetDictionary("benefit_now"))}};
}

/// The event runs for three days from its first showing.
int64_t eventEnd(const JsonMap& state) {
  // The first call writes the end and later calls read it back, so asking for the end is also what
  // starts the event for this player.
  if (!state.ContainsKey("end")) state.Set("end", Now() + kEventLength);
  return state.GetLong("end").Value();
}

JsonValue eventRewards(Request& request) {
  const Account player = request.Player();
  const JsonMap state = player.State(kEvent);
  const JsonMap claimed = ChildMap(state, "claimed");
  const JsonList rewards = JsonList::New();
  for (const JsonMap& row : TableList(kEvent).Maps()) {
    const auto level = row.GetInt("vip");
    rewards.Add(JsonMap{
        {"vip", level},
        {"status", ClaimStatus(player.VipLevel() >= level, claimed.GetBool(std::to_string(static_cast<int>(level))))},
        {"gift", row.Get("gift")}});
  }
  // Once the event is over the time stays at 0 and the rewards are still listed; claimEventReward
  // is what refuses them.
  return JsonMap{{"end_time", std::max<int64_t>(eventEnd(state) - Now(), 0)}, {"vips", rewards}};
}

JsonValue claimEventReward(Request& request) {
  const Account player = request.Player();
  const int level = request.Int("vip");
  const JsonMap row = RequireRow(TableList(kEvent), "vip", level);
  const JsonMap state = player.State(kEvent);
  // If nothing has shown the event yet, this call starts its three days.
  Require(eventEnd(state) > Now(), "event_time_has_expired");
  Require(player.VipLevel() >= level, "not_claimable");
  const JsonMap claimed = ChildMap(state, "claimed");
  Require(!claimed.GetBool(std::to_string(level)), "already_claimed");
  claimed.Set(std::to_string(level), true);
  return JsonMap{{"gift", player.Grant(row.GetDictionary("gift"))}};
}

void announce(const Account& player, const JsonMap& events) {
  const JsonMap state = player.State(kEvent);
  // The open flag is tested first, so announcing does not start the clock of an event that is not
  // open.
  if (state.GetBool(kOpen) && eventEnd(state) > Now())
    events.Set("vip", JsonMap{{"end_time", eventEnd(state) - Now()}});
}

const Routes kRoutes{
    Signed(UrlConstant::GET_GIFT_VIP, claimLevelReward),
    Get(UrlConstant::EVENT_REWARD_VIP, eventRewards),
    Signed(UrlConstant::EVENT_REWARD_VIP_RECEIVE, claimEventReward),
};

const Addition kVipEvent{UrlConstant::DATA_ALL_EVENT, announce};

// Only the flag is set here. The three days begin when the event is first announced, viewed or
// claimed from, not when the account is prepared.
const Preset kVeteran{AccountKind::Veteran, [](const Account& player) { player.State(kEvent).Set(kOpen, true); }};

}  // namespace
}  // namespace vorn::sandbox
