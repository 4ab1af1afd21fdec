#pragma once

#include <cstdint>

#include "core/json.h"
#include "sandbox/frame/account.h"

namespace vorn::sandbox {

/// The power of the team that the player fights with, as profiles and rankings show it.
int64_t TeamPower(const Account& player);
/// The power of one of the player's teams, given by pet id under its slot keys; pets that the player no longer has do
/// not count.
int64_t TeamPower(const Account& player, const JsonMap& team);

}  // namespace vorn::sandbox
