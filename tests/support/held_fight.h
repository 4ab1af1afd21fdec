#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "tests/support/game.h"

namespace vorn {

/// How long a player who has tapped Fight may find the server stopped.
constexpr double kFightHoldSeconds = 40;
/// Longer than the server waits for a battle's start to be paid, shorter than a request's time-out: the start's answer
/// comes late but in time.
constexpr double kStartHoldSeconds = 10;
/// Later than the server waits for a battle's start to be paid.
constexpr double kLateStartSeconds = 20;

/// Where the server stops under a fight: as soon as the client has sent `request`, for that long; or, with
/// `onlyTheRequest`, only that request is that much late to reach it.
struct HeldMoment {
  std::string request;
  double seconds = kFightHoldSeconds;
  bool onlyTheRequest = false;
};
void PrintTo(const HeldMoment& held, std::ostream* out);

/// Taps the fight with `fight`, stops the sandbox at the moment, and plays on: the player is either told once that the
/// connection failed and given no battle, and after the alert holds what `price` counts as before and is back on the
/// screens that were open as the fight was tapped, or given the battle, with no alert over it, to play. Gives whether
/// the player was told.
bool ExpectAHeldFightEndsOneWay(Game& game, const HeldMoment& held, const std::function<void()>& fight,
                                const std::function<int64_t()>& price);

}  // namespace vorn
