#pragma once

#include <cstdint>
#include <string_view>

#include "core/json.h"
#include "sandbox/frame/account.h"
#include "sandbox/frame/request.h"

namespace vorn::sandbox {

// A quick pass is judged on the player's own pets as the store holds them: the power or the stars that the client
// reports of its team are not read.

/// The team that the pass names in "last_line_up", {"main": {"pet_id"}, "support_pet": [{"pet_id"}, ...]}, as a line-up
/// of the player's own pets under "main" and "1" to "5". Refuses what LineUpOfPets refuses, and more supports than a
/// line-up holds.
JsonMap QuickPassTeam(const Account& player, const Request& request);

/// Takes the battle tickets of a quick pass, "pass_game" of the game's configuration under the key, once the team's
/// power reaches what the pass needs; refuses it otherwise.
void ChargeQuickPass(const Account& player, std::string_view passKey, int64_t power, int64_t needed);
template <WholeNumber T>
void ChargeQuickPass(const Account& player, std::string_view passKey, int64_t power, Clamped<T> needed) {
  ChargeQuickPass(player, passKey, power, static_cast<int64_t>(needed));
}

}  // namespace vorn::sandbox
