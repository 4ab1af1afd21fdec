// Gold for gems: three packs a day, the free one again for each rewarded video while its turns last.

#include "sandbox/features/videos.h"

namespace vorn::sandbox {
namespace {

// Lists the day's gold packs and sells them. Both handlers work on the same daily state, a count
// of purchases by pack id, and on the count of videos watched for that pack. The first purchase of
// a day costs the pack's price; after that only a pack priced at zero can be had again, by way of
// a video.
constexpr const char* kTable = "buy_gold";

/// "bought" by pack.
JsonMap today(const Account& player) { return player.DailyState("buy_gold"); }
// describe and buy must use the same kind, or the turns shown would not fall as videos are used.
std::string videoKind(const std::string& pack) { return "buy_gold_" + pack; }

JsonMap describe(const Account& player) {
  const JsonMap items = JsonMap::New();
  const JsonMap state = today(player);
  for (const auto& [id, value] : TableMap(kTable)) {
    const JsonMap pack = value.AsMap();
    // Listing only reads the state; buy uses ChildMap, since it writes the new count there.
    const JsonMap taken = state.GetDictionary(id);
    items.Set(id, JsonMap{{"price", pack.Get("price")},
                          {"gift", pack.Get("gift")},
                          {"bought", taken.GetInt("bought")},
                          {"ads", std::max<int>(0, static_cast<int>(pack.GetInt("ads") -
                                                                    VideosWatched(player, videoKind(id))))}});
  }
  return {{"item", items}, {"time_reset", EndOfToday() - Now()}};
}

JsonValue buy(Request& request) {
  const Account player = request.Player();
  const std::string id = std::to_string(request.Int("id"));
  const JsonMap pack = TableMap(kTable).GetDictionary(id);
  Require(!pack.IsNullOrEmpty());
  const JsonMap taken = ChildMap(today(player), id);
  // A free pack's first turn of the day needs neither gems nor a video.
  if (taken.GetInt("bought") == 0) {
    if (pack.GetInt("price") > 0) player.Charge("gem", pack.GetInt("price"));
  } else {
    // Only the free pack comes again, once for each video.
    Require(pack.GetInt("price") == 0, "already_received");
    WatchVideo(player, videoKind(id));
  }
  Increase(taken, "bought");
  Raise(player, {Signal::kBought, "gold"});
  return JsonMap{{"gift", player.Grant(pack.GetDictionary("gift"))}};
}

const Routes kRoutes{
    Get(UrlConstant::GET_DATA_BUY_GOLD, [](Request& request) { return describe(request.Player()); }),
    Signed(UrlConstant::RECEIVE_GIFT_BUY_GOLD, buy).Spends({{"id", 2}}),
};

}  // namespace
}  // namespace vorn::sandbox
