#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/json.h"
#include "sandbox/frame/account.h"
#include "sandbox/frame/request.h"

namespace vorn::sandbox {

// One record for each player and hosted mode of the battle that the battle host plays there: opened, paid for, ended
// with the result that the host reckoned, and paid out, once. Every hosted mode keeps its battle's progress here and
// nowhere else, so that "paid once" and "pays only what was paid for" are kept in one place.
//
//   bought ──(the zone opens the match)──┐
//   opened (unpaid) ──PayHostedBattle──> paid ──EndHostedBattle──> ended ──PayOutHostedBattle──> paid out
//
// A match that has a charge opens unpaid; one without opens paid, its price having been taken as it opened or, in a
// mode that sells the battle first (BuyHostedBattle), before. An unpaid battle ends with nothing to pay out.

/// A mode whose battles the battle host plays, declared once by its feature:
///
///     const HostedMode kHosted{ZoneName::kWorldBoss, {.payOut = payOut}};
///     const Routes kRoutes{Signed(UrlConstant::END_WORLD_BOSS, ReportedEnd(ZoneName::kWorldBoss))};
struct HostedMode {
  struct Rules {
    /// Pays the player for the result that the mode's settle ended the battle with, and gives the answer of the end
    /// report. Runs once for a battle: in the end report, or in the settle for a player whose client sends none.
    std::function<JsonValue(const Account& player, bool won, const JsonMap& result)> payOut;
    /// Whether two players may meet in the mode's battles, rather than a player and the computer.
    bool playersMeet = false;
    /// Whether the client reports the end of a battle whose rival has left, which it hears as "RivalQuitGame" with the
    /// end record. When it does not, as where its lobby tells the player and goes home, the host pays at the settle.
    bool reportsRivalQuit = true;
  };

  HostedMode(std::string zone, Rules rules);

  std::string zone;
  Rules rules;
};

/// Every hosted mode, in the order of their declaring.
const std::vector<HostedMode>& HostedModes();
/// Refuses a zone that declared no hosted mode.
const HostedMode& HostedModeOf(const std::string& zone);

/// Sells the player's next battle of the mode before the zone opens it, for what it is fought for; in place of any
/// earlier battle that has not ended.
void BuyHostedBattle(const Account& player, const std::string& zone, const JsonValue& fight);
/// What the bought battle is for; null when none waits to be opened.
JsonValue BoughtHostedBattle(const Account& player, const std::string& zone);

/// Opens the mode's battle as the zone opens its match, in place of any earlier one: unpaid with what its pay takes
/// when there is a `charge`, else paid.
void OpenHostedBattle(const Account& player, const std::string& zone, const JsonMap& charge);
/// Marks the open battle paid and gives its charge. Refuses "no_fight" when none waits to be paid.
JsonMap PayHostedBattle(const Account& player, const std::string& zone);
bool IsHostedBattlePaid(const Account& player, const std::string& zone);
/// Forgets a battle that has not ended, bought or open; one that has ended waits for its pay-out.
void CloseHostedBattle(const Account& player, const std::string& zone);

/// For a mode's settle: ends the paid battle with the host's result, which its pay-out reads. An unpaid battle ends
/// with nothing, and this does nothing.
void EndHostedBattle(const Account& player, const std::string& zone, bool won, const JsonMap& result);
/// The result of the player's last ended battle of the mode, paid out or not, for the mode to add to; empty when
/// there is none.
JsonMap LastHostedResult(const Account& player, const std::string& zone);

/// Tells the player's open or ended battle of the mode from every other battle there; 0 when there is none.
int64_t HostedBattleNumber(const Account& player, const std::string& zone);

/// Pays out the ended battle by its mode, once, and gives the end report's answer. Refuses "no battle to report" when
/// no ended battle waits for it.
JsonValue PayOutHostedBattle(const Account& player, const std::string& zone);
/// The same for that battle of the mode, when it has ended and waits for its pay-out; otherwise nothing.
void PayOutIfEnded(const Account& player, const std::string& zone, int64_t battle);

/// The end report of the mode's client, which pays the battle that the host recorded; the client's figures are not
/// read.
Route::Handler ReportedEnd(const std::string& zone);

}  // namespace vorn::sandbox
