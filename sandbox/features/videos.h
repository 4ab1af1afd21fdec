#pragma once

// Gifts for a rewarded video. The sandbox never sees the video: a client that says it watched one is believed, so every
// such gift counts against a day's bound of its kind, the one that the client shows or, where it shows none, one that a
// player who watches every video offered stays under.

#include "sandbox/feature.h"

namespace vorn::sandbox {

/// Counts one more video of the kind today and raises `Signal::kVideoWatched` with it; refuses with "no_turn_left"
/// once the day has had as many as the kind's bound, and a kind that has no bound.
void WatchVideo(const Account& player, const std::string& kind);
/// The videos of the kind watched today.
int VideosWatched(const Account& player, const std::string& kind);
/// Every kind of video that pays a gift, with its bound for a day, as the game's tables give it.
JsonMap VideoBounds();

}  // namespace vorn::sandbox
