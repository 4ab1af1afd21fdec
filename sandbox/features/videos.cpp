#include "sandbox/features/videos.h"

#include "sandbox/frame/test_orders.h"

namespace vorn::sandbox {
namespace {

JsonMap today(const Account& player) { return player.DailyState("videos"); }

/// The bound of a kind, or 0 when it has none.
int boundOf(const std::string& kind) { return VideoBounds().GetInt(kind).Value(); }

const TestOrder kBounds{"video_bounds", [](const RealtimeObject&, const RealtimeObject& reply) {
                          reply.PutObject("bounds", RealtimeObject::FromJson(VideoBounds()));
                        }};

}  // namespace

JsonMap VideoBounds() {
  const JsonMap bounds = JsonMap::New();
  // The stored arena's lobby sells a ticket for each.
  bounds.Set("arena_ticket", TableMap("arena").GetInt("video_tickets_a_day"));
  // The video screen shows the turns of each ad type.
  for (const auto& [type, kind] : TableMap("video_gifts").GetDictionary("types")) {
    bounds.Set("gift_" + type, kind.AsMap().GetInt("turns"));
  }
  // The gold screen counts down the videos that bring a pack again.
  for (const auto& [pack, row] : TableMap("buy_gold")) {
    if (const auto most = row.AsMap().GetInt("ads"); most > 0) bounds.Set("buy_gold_" + pack, most);
  }
  // A banner bought with a video is bought once a day.
  for (const JsonMap& banner : TableList("banner").Maps()) {
    if (banner.GetString("type_buy") == "ads") bounds.Set("banner_" + banner.GetString("type_event"), 1);
  }
  // The daily quests offer one for each quest's gift and one for the big gift.
  bounds.Set("daily_quest", TableMap("daily_quest").GetList("missions").Count() + 1);
  // One for each stretch of exploring as long as a video needs, and one more for a client a beat ahead.
  bounds.Set("explore", kDay / TableMap("explore").GetInt("ads_time") + 1);
  // The tower offers one for each floor won; the table bounds a day's.
  bounds.Set("tower", TableMap("tower").GetInt("videos_a_day"));
  return bounds;
}

void WatchVideo(const Account& player, const std::string& kind) {
  Require(VideosWatched(player, kind) < boundOf(kind), "no_turn_left");
  Increase(today(player), kind);
  Raise(player, {Signal::kVideoWatched, kind});
}

int VideosWatched(const Account& player, const std::string& kind) { return today(player).GetInt(kind).Value(); }

}  // namespace vorn::sandbox
