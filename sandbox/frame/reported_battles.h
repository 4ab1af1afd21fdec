#pragma once

#include <string_view>

#include "core/json.h"
#include "sandbox/frame/account.h"

namespace vorn::sandbox {

// The battles that a client fights by itself and reports, in the modes where one command starts a battle and another
// ends it. The start opens the player's battle of that mode for what it is fought for (a floor, a node, a rival), and
// an end pays only for the battle that is open, once: an end with no start, or a second end, is refused.

/// Opens the mode's battle, in place of one that was started and never reported.
void OpenBattle(const Account& player, std::string_view mode, const JsonValue& fight);
/// Closes the mode's battle and gives what it was opened for; null when none is open.
JsonValue TakeBattle(const Account& player, std::string_view mode);
/// Closes it, and refuses unless it was opened for that fight.
void EndBattle(const Account& player, std::string_view mode, const JsonValue& fight);

// The battles that a zone hosts and that the client pays for with a command of the mode's own, which it sends once
// the zone has opened the battle. The opening leaves the battle unpaid with what its pay takes, the pay takes that
// once, and the end asks whether it was paid: a battle that never was counts nothing.

/// Opens the mode's battle unpaid, in place of any earlier one; `charge` is what its pay takes.
void OpenUnpaidBattle(const Account& player, std::string_view mode, const JsonMap& charge);
/// Marks the open battle paid and gives its charge. Refuses when none is open, or once it has been paid.
JsonMap PayBattle(const Account& player, std::string_view mode);
/// Closes the battle; whether it had been paid.
bool ClosePaidBattle(const Account& player, std::string_view mode);

}  // namespace vorn::sandbox
