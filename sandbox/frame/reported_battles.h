#pragma once

#include <functional>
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
//
// A start that no report ends is a loss, by the sandbox's own record, whatever its client says later: once a new
// battle of the same mode comes (a start that is not the same one sent again, or a quick pass), or once the mode's
// longest battle has passed since it, whichever is first. It is then closed and costs what the mode declares that a
// loss costs (a life, elo), once: a report that comes after it is refused, as one without a start, and neither pays nor
// costs again. A win reported in time costs nothing of it.

/// The longest that one turn of a battle that the client fights by itself takes, either side's: the player's countdown
/// (14 s), a skill's showing, and the computer's move and its showing, as the battle host bounds a turn that nobody
/// moves on (`Match::kIdleTurnWait`). A mode's longest battle is its turn limit times this.
inline constexpr double kLongestTurn = 30;

/// A mode whose client fights its battle by itself, declared once by its feature with the command that starts its
/// battle, the one that reports it, and its rules. The battles of a mode that is not declared are neither opened nor
/// ended, so that every mode whose start takes a price is on the list that the test control's order "reported_modes"
/// gives:
///
///     constexpr double kLongestBattle = 30 * kLongestTurn;  // the floors' turn limit
///     const ReportedMode kReported{"tower", UrlConstant::UPDATE_START_GAME_TOWER, UrlConstant::END_GAME_TOWER,
///                                  {.longestBattle = kLongestBattle, .loss = useUpFloor}};
struct ReportedMode {
  struct Rules {
    /// The longest that a battle of the mode takes from its start to its report, the mode's turn limit times
    /// `kLongestTurn`: past it, a start that no report has ended is lost. Longer than `kResentStartWindow`.
    double longestBattle = 0;
    /// What a lost battle costs the player beyond its start's price, given what the battle was fought for: a life, a
    /// fall of elo, the boosts bought for it; none where a loss costs nothing more. The mode's report of a loss runs
    /// it, and the frame runs it, once, for a start that no report ended: with the next battle that the mode takes
    /// (and not at all for one that it refuses), or by itself once the longest battle has passed.
    std::function<void(const Account& player, const JsonValue& fight)> loss = {};
  };

  ReportedMode(std::string name, std::string start, std::string end, Rules rules);

  std::string name;
  std::string start;
  std::string end;
  Rules rules;
};

/// How long after a paid start's answer leaves its withdraw is still taken: the time that a sandbox held up takes to
/// answer the start and read the withdraw queued behind it, far less than a battle takes to play.
inline constexpr double kWithdrawWindow = 5;
/// How many withdrawn numbers an account's record keeps, each for `kResentStartWindow`, the longest that a start held
/// up may come after: a client withdraws only the start that it gave up on.
inline constexpr int kMostWithdrawnStarts = 16;

/// Every reported mode, in the order of their declaring.
const std::vector<ReportedMode>& ReportedModes();

/// Opens the caller's battle of the mode and takes its cost; one that was started and never reported is lost first. A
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
/// Closes the mode's battle and gives what it was opened for; null when none is open, as when its longest battle has
/// passed and it was lost.
JsonValue TakeBattle(const Account& player, std::string_view mode);
/// For a battle of the mode that is no report of the open one, a quick pass: the open battle, which no report ended,
/// is lost, and closed.
void LoseUnreportedBattle(const Account& player, std::string_view mode);
/// Closes it, and refuses unless it was opened for that fight.
void EndBattle(const Account& player, std::string_view mode, const JsonValue& fight);

}  // namespace vorn::sandbox
