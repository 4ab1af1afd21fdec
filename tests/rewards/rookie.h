#pragma once

#include "engine/scene/clock.h"
#include "tests/support/game.h"

namespace vorn {

/// Dates the account today, so that its newbie missions run.
inline void MakeRookie(Game& game) {
  game.Sandbox().PatchAccount(
      [](const JsonMap& account) { account.Set("created", static_cast<int64_t>(Clock::UtcNow())); });
}

}  // namespace vorn
