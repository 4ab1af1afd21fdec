#pragma once

#include <string_view>

#include "core/json.h"
#include "sandbox/frame/account.h"

namespace vorn::sandbox {

// The battles that a client fights by itself and reports, in the modes where one command starts a battle and another
// ends it. The start opens the player's battle of that mode for what it is fought for (a floor, a node, a rival), and
// an end pays only for the battle that is open, once: an end with no start, or a second end, is refused. The battles
// that a zone hosts keep their own record (battles/hosted_battle.h).

/// How long after a paid start the same start, sent again, is taken for one whose answer the client lost. The client
/// sends it again within seconds, or as its player taps again past the connection alert; a start that comes later, as
/// one after a battle that was left unreported, is a new battle and pays again. A start sent again does not move the
/// window on, so that repeating it cannot keep a battle free.
inline constexpr int kResentStartWindow = 2 * 60;

/// Opens the mode's battle, in place of one that was started and never reported, and takes its cost. A start of the
/// battle that is open, sent again within `kResentStartWindow` by a client that lost the answer, takes nothing: that
/// battle has been paid for.
void OpenBattle(const Account& player, std::string_view mode, const JsonValue& fight, const JsonMap& cost = {});
/// The mode's open battle when a start of it now is one sent again, within `kResentStartWindow` of the start that
/// paid; null otherwise. A start that chooses its battle afresh each time (the nearest rival) asks it first, so that
/// the start sent again opens the battle that was paid for, not another that the world has come to offer since.
JsonValue ResentBattle(const Account& player, std::string_view mode);
/// Closes the mode's battle and gives what it was opened for; null when none is open.
JsonValue TakeBattle(const Account& player, std::string_view mode);
/// Closes it, and refuses unless it was opened for that fight.
void EndBattle(const Account& player, std::string_view mode, const JsonValue& fight);

}  // namespace vorn::sandbox
