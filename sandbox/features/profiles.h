#pragma once

#include <cstdint>

#include "sandbox/frame/account.h"

namespace vorn::sandbox {

/// The power of the team that the player fights with, as profiles and rankings show it.
int64_t TeamPower(const Account& player);

}  // namespace vorn::sandbox
