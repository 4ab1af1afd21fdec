#pragma once

#include <functional>
#include <string>

#include "tests/support/game.h"

namespace vorn {

/// How long a player who has tapped Fight may find the server stopped.
constexpr double kFightHoldSeconds = 40;

/// Taps the fight with `fight`, stops the sandbox for `kFightHoldSeconds` as soon as the client has sent `moment`, and
/// plays on: the player is either told once that the connection failed and given no battle, and after the alert
/// holds what `price` counts as before, or given the battle, with no alert over it, to play.
void ExpectAHeldFightEndsOneWay(Game& game, const std::string& moment, const std::function<void()>& fight,
                                const std::function<int64_t()>& price);

}  // namespace vorn
