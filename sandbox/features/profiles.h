#pragma once

#include <cstdint>

#include "core/json.h"
#include "sandbox/frame/account.h"

namespace vorn::sandbox {

/// The team that the player fights with, as the line-up saved it in the client's settings: pet ids under its places,
/// to be read as a stored team (`TeamIds`).
JsonMap FightingTeam(const Account& player);
/// The power of that team, as profiles and rankings show it and as a quick pass that names no team is judged.
int64_t FightingTeamPower(const Account& player);

}  // namespace vorn::sandbox
