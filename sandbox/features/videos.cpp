#include "sandbox/features/videos.h"

namespace vorn::sandbox {
namespace {

JsonMap today(const Account& player) { return player.DailyState("videos"); }

}  // namespace

void WatchVideo(const Account& player, const std::string& kind, int mostADay) {
  Require(VideosWatched(player, kind) < mostADay, "no_turn_left");
  Increase(today(player), kind);
  Raise(player, {Signal::kVideoWatched, kind});
}

int VideosWatched(const Account& player, const std::string& kind) { return today(player).GetInt(kind); }

}  // namespace vorn::sandbox
