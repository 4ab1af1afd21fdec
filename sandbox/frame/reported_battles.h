#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "sandbox/frame/account.h"
#include "sandbox/frame/request.h"
#include "sandbox/frame/resent_starts.h"

namespace vorn::sandbox {

// The battles that a client fights by itself and reports, in the modes where one command starts a battle and another
// ends it. The start opens the player's battle of that mode for what it is fought for (a floor, a node, a rival), and
// an end pays only for the battle that is open, once: an end with no start, or a second end, is refused. The battles
// that a zone hosts keep their own record (battles/hosted_battle.h).
//
// A start may carry the number that its client gave it ("start_number"), by which a client that gave up waiting for
// its answer withdraws it ("user/battle/withdrawstart"). A withdraw that comes before the start is taken is remembered,
// and the start is refused when it comes; one that comes within `kWithdrawWindow` of the paid start's answer gives
// back what the start took and closes its battle, so that no report of it is taken. A later withdraw is refused and
// the battle stays as it was: by then the client may have played it, and would withdraw every battle that it sees it
// will lose. What the charge of a numbered start sets off (the wallet's "spent") is told to the listeners only once the
// start can no longer be withdrawn, and never for one that is.

/// A mode whose client fights its battle by itself, declared once by its feature with the command that starts its
/// battle and the one that reports it. The battles of a mode that is not declared are neither opened nor ended, so
/// that every mode whose start takes a price is on the list that the test control's order "reported_modes" gives:
///
///     const ReportedMode kReported{"tower", UrlConstant::UPDATE_START_GAME_TOWER, UrlConstant::END_GAME_TOWER};
struct ReportedMode {
  ReportedMode(std::string name, std::string start, std::string end);

  std::string name;
  std::string start;
  std::string end;
};

/// How long after a paid start's answer leaves its withdraw is still taken: the time that a sandbox held up takes to
/// answer the start and read the withdraw queued behind it, far less than a battle takes to play.
inline constexpr double kWithdrawWindow = 5;
/// How many withdrawn numbers an account's record keeps, each for `kResentStartWindow`, the longest that a start held
/// up may come after: a client withdraws only the start that it gave up on.
inline constexpr int kMostWithdrawnStarts = 16;

/// Every reported mode, in the order of their declaring.
const std::vector<ReportedMode>& ReportedModes();

/// Opens the caller's battle of the mode, in place of one that was started and never reported, and takes its cost. A
/// start of the battle that is open, sent again within `kResentStartWindow` by a client that lost the answer, takes
/// nothing: that battle has been paid for, and keeps the number of the start that paid. A start whose number its
/// client has withdrawn is refused.
void OpenBattle(const Request& request, std::string_view mode, const JsonValue& fight, const JsonMap& cost = {});
/// The mode's open battle when a start of it now is one sent again, within `kResentStartWindow` of the start that
/// paid; null otherwise. A start that chooses its battle afresh each time (the nearest rival) asks it first, so that
/// the start sent again opens the battle that was paid for, not another that the world has come to offer since.
JsonValue ResentBattle(const Account& player, std::string_view mode);
/// What the mode's open battle was opened for, which stays open; null when none is open. A mode whose battle is of the
/// running week asks it as a report comes after the week's end, so that the battle started before it is reported.
JsonValue OpenedBattle(const Account& player, std::string_view mode);
/// Closes the mode's battle and gives what it was opened for; null when none is open.
JsonValue TakeBattle(const Account& player, std::string_view mode);
/// Closes it, and refuses unless it was opened for that fight.
void EndBattle(const Account& player, std::string_view mode, const JsonValue& fight);

}  // namespace vorn::sandbox
