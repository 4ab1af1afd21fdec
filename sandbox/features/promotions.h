#pragma once

// The promotions that multiply what some modes pay while they run, as their table says: each names its length in days
// and, under "multiply", the factor by which it multiplies the rewards of each mode that it covers.

#include <string_view>

#include "core/json.h"
#include "sandbox/frame/account.h"

namespace vorn::sandbox {

/// The gift as the mode pays it to the player now: multiplied by the factor of every promotion that runs for the player
/// and covers the mode. A new map.
JsonMap PromotedGift(const Account& player, std::string_view mode, const JsonMap& gift);

}  // namespace vorn::sandbox
