#pragma once

// The promotions that multiply what some modes pay while they run, as their table says: each names its length in days,
// counted from the server's first day, and, under "multiply", the factor by which it multiplies the rewards of
// each mode that it covers.

#include <string_view>

#include "core/json.h"
#include "sandbox/frame/account.h"

namespace vorn::sandbox {

/// A copy of a row of the mode's table, a tower floor or a campaign stage, with each of its gifts (every map under a
/// key that begins with "gift") as the mode pays it to the player now: multiplied by the factor of every promotion that
/// runs for the player and covers the mode. It is the one record from which the mode both shows the row's rewards and
/// pays them, so that what a player is shown is what a win pays.
JsonMap PromotedRow(const Account& player, std::string_view mode, const JsonMap& row);
/// The same for a caller who has not logged in, such as a client that loads its tables before its login: as the
/// promotions run for every account.
JsonMap PromotedRow(std::string_view mode, const JsonMap& row);

}  // namespace vorn::sandbox
