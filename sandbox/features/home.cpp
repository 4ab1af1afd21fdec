// What the home screen asks for: its banners and the state behind its red dots.

#include "sandbox/feature.h"

namespace vorn::sandbox {
namespace {

constexpr int kLiveBattlesADay = 10;

int64_t secondsLeftToday() { return EndOfToday() - Now(); }

JsonValue banners(Request& request) {
  const JsonMap taken = request.Player().DailyState("banners");
  const JsonList list = TableList("banner").Clone();
  for (const JsonMap& banner : list.Maps()) {
    banner.Set("bought", taken.ContainsKey(banner.GetString("type_event"))).Set("next_time", secondsLeftToday());
  }
  return list;
}

JsonValue claimBanner(Request& request) {
  const Account player = request.Player();
  const std::string& event = request.Text("type_event");
  const JsonMap banner = RequireRow(TableList("banner"), "type_event", event);
  Require(Increase(player.DailyState("banners"), event) == 1, "already_received");
  if (banner.GetInt("price_sale") > 0) player.Charge(banner.GetString("type_buy"), banner.GetInt("price_sale"));
  return JsonMap{{"gift", player.Grant(banner.GetDictionary("gift"))}};
}

JsonValue arenaStatus(Request& request) {
  return JsonMap{{"pve", JsonMap{{"ticket_arena", request.Player().Count("ticket_arena")}}},
                 {"pvp", JsonMap{{"battle", 0}, {"max_battle", kLiveBattlesADay}}}};
}

const Routes kRoutes{
    Get(UrlConstant::EVENT_BANNER_INFO, banners),
    Signed(UrlConstant::EVENT_BANNER_BUY, claimBanner),
    Get(UrlConstant::GET_ARENA_STATUS, arenaStatus),
};

}  // namespace
}  // namespace vorn::sandbox
