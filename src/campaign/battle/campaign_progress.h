#pragma once

#include "core/json.h"

namespace vorn {

/// Takes the player's place in the campaign from the "data" of the answer to "user/winboss". A new map of the same
/// difficulty is only noted, for the campaign map to unlock with its animation.
void MoveCampaignProgress(const JsonMap& data);

}  // namespace vorn
