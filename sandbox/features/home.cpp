// What the home screen asks for: its banners and the state behind its red dots.

#include "sandbox/features/arenas.h"
#include "sandbox/features/videos.h"

namespace vorn::sandbox {
namespace {

int64_t secondsLeftToday() { return EndOfToday() - Now(); }

/// A banner of the kind "open" leads to the screen of its event, so it is shown only while that event runs.
bool isOpenBanner(const JsonMap& banner) { return banner.GetString("type_buy") == "open"; }

JsonValue banners(Request& request) {
  const Account player = request.Player();
  const JsonMap taken = player.DailyState("banners");
  const JsonList list = JsonList::New();
  for (const JsonMap& row : TableList("banner").Maps()) {
    if (isOpenBanner(row) && !OfferRuns(player, row.GetString("type_event"))) continue;
    const JsonMap banner = row.Clone();
    list.Add(
        banner.Set("bought", taken.ContainsKey(banner.GetString("type_event"))).Set("next_time", secondsLeftToday()));
  }
  return list;
}

JsonValue claimBanner(Request& request) {
  const Account player = request.Player();
  const std::string& event = request.Text("type_event");
  const JsonMap banner = RequireRow(TableList("banner"), "type_event", event);
  Require(!isOpenBanner(banner));
  Require(Increase(player.DailyState("banners"), event) == 1, "already_received");
  if (banner.GetString("type_buy") == "ads") {
    WatchVideo(player, "banner_" + event);
  } else if (banner.GetInt("price_sale") > 0) {
    player.Charge(banner.GetString("type_buy"), banner.GetInt("price_sale"));
  }
  return JsonMap{{"gift", player.Grant(banner.GetDictionary("gift"))}};
}

JsonValue arenaStatus(Request& request) {
  const Account player = request.Player();
  return JsonMap{{"pve", JsonMap{{"ticket_arena", player.Count("ticket_arena")}}},
                 {"pvp", LiveArenaBattleCount(player)}};
}

const Routes kRoutes{
    Get(UrlConstant::EVENT_BANNER_INFO, banners),
    Signed(UrlConstant::EVENT_BANNER_BUY, claimBanner).Spends({{"type_event", "growth_pack"}}),
    Get(UrlConstant::GET_ARENA_STATUS, arenaStatus),
};

}  // namespace
}  // namespace vorn::sandbox
