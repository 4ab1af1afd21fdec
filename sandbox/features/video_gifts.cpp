// Rewarded videos: a few views a day for each ad type, and milestones of the week's views with gifts and VIP points.
// The milestones' track resets on a schedule of its own, so its views run across the days of the week: the day's few
// views of each type could never reach its last milestones.

#include "sandbox/feature.h"
#include "sandbox/features/store_products.h"
#include "sandbox/features/videos.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kFeature = "video_gifts";

JsonMap table() { return TableMap("video_gifts"); }
std::string videoKind(const std::string& type) { return "gift_" + type; }
/// The week's "views" and the milestones "claimed" in it.
JsonMap track(const Account& player) { return player.StateFor(kFeature, ThisWeek()); }

JsonValue info(Request& request) {
  const Account player = request.Player();
  const JsonMap week = track(player);
  const JsonMap data = JsonMap::New();
  for (const auto& [type, value] : table().GetDictionary("types")) {
    const JsonMap kind = value.AsMap();
    const int watched = VideosWatched(player, videoKind(type));
    data.Set(type, JsonMap{{"gift", kind.Get("gift")},
                           {"turn", std::max<int>(0, static_cast<int>(kind.GetInt("turns") - watched))},
                           {"time_reset", EndOfToday() - Now()},
                           {"total_receive", watched}});
  }
  const auto views = week.GetInt("views");
  const JsonMap bonus = JsonMap::New();
  for (const auto& [key, value] : table().GetDictionary("milestones")) {
    const JsonMap milestone = value.AsMap();
    const bool claimed = ChildMap(week, "claimed").ContainsKey(key);
    bonus.Set(key, JsonMap{{"status", claimed                   ? "done"
                                      : views >= std::stoi(key) ? "claim"
                                                                : "none"},
                           {"gift", milestone.Get("gift")},
                           {"vip_point", milestone.Get("vip_point")}});
  }
  return data.Set("bonus", bonus).Set("bonus_view", views).Set("bonus_reset_time", EndOfThisWeek() - Now());
}

JsonValue watch(Request& request) {
  const Account player = request.Player();
  const std::string& type = request.Text("type");
  const JsonMap kind = table().GetDictionary("types").GetDictionary(type);
  Require(!kind.IsNullOrEmpty(), "unknown_type");
  WatchVideo(player, videoKind(type));
  Increase(track(player), "views");
  return JsonMap{{"gift", player.Grant(kind.GetDictionary("gift"))}};
}

JsonValue claimMilestone(Request& request) {
  const Account player = request.Player();
  const std::string id = std::to_string(request.Int("id"));
  const JsonMap milestone = table().GetDictionary("milestones").GetDictionary(id);
  Require(!milestone.IsNullOrEmpty(), "unknown_milestone");
  const JsonMap week = track(player);
  Require(week.GetInt("views") >= std::stoi(id), "not_enough_views");
  Require(!ChildMap(week, "claimed").ContainsKey(id), "already_received");
  ChildMap(week, "claimed").Set(id, true);
  AddVipPoints(player, milestone.GetInt("vip_point"));
  return JsonMap{{"gift", player.Grant(milestone.GetDictionary("gift"))}};
}

const Routes kRoutes{
    Get(UrlConstant::GET_INFO_VIDEO_ADS, info),
    Signed(UrlConstant::RECEIVE_GIFT_VIDEO_ADS, watch),
    Signed(UrlConstant::RECEIVE_GIFT_BONUS_VIDEO_ADS, claimMilestone),
};

}  // namespace
}  // namespace vorn::sandbox
