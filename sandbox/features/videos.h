#pragma once

// Gifts for a rewarded video. The sandbox never sees the video: a client that says it watched one is believed, so every
// such gift counts against a day's bound of its kind, the one that the client shows or, where it shows none, one that a
// player who watches every video offered stays under.

#include "sandbox/feature.h"

namespace vorn::sandbox {

/// Counts one more video of the kind today and raises `Signal::kVideoWatched` with it; refuses with "no_turn_left"
/// once the day has had `mostADay` of them.
void WatchVideo(const Account& player, const std::string& kind, int mostADay);
/// The videos of the kind watched today.
int VideosWatched(const Account& player, const std::string& kind);

}  // namespace vorn::sandbox
