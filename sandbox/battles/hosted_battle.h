#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/json.h"
#include "sandbox/frame/account.h"
#include "sandbox/frame/request.h"
#include "sandbox/frame/zone.h"

namespace vorn::sandbox {

// One record for each player and hosted mode of the battle that the battle host plays there: opened, paid for, and
// settled with the result that the host reckoned, paid in the same step as the end. Every hosted mode keeps its
// battle's progress here and nowhere else, so that "paid once" and "pays only what was paid for" are kept in one place.
//
//   bought ──(the zone opens the match)──┐
//   opened (unpaid) ──PayHostedBattle──> paid ──EndHostedBattle──> paid out
//
// The end report's answer, what the pay-out gave, waits beside the record and is given once, whenever it comes.
//
// A match that has a charge opens unpaid; one without opens paid, its price having been taken as it opened or, in a
// mode that sells the battle first (BuyHostedBattle), before. An unpaid battle ends with nothing to pay out. A paid
// battle that a stopped sandbox left open is settled as the next one starts: what was paid is given back, and no
// result counts.

/// A mode whose battles the battle host plays, declared once by its feature; the declaration also serves the battle
/// protocol in the mode's zone:
///
///     const HostedMode kHosted{ZoneName::kWorldBoss, {.payOut = payOut, .giveBack = giveBack}};
///     const Routes kRoutes{Signed(UrlConstant::END_WORLD_BOSS, ReportedEnd(ZoneName::kWorldBoss))};
struct HostedMode {
  struct Rules {
    /// Pays the player for the result that the mode's settle ended the battle with, and gives the end report's answer.
    /// Runs once for a battle, as it ends.
    std::function<JsonValue(const Account& player, bool won, const JsonMap& result)> payOut;
    /// Gives back what the player paid for a battle that never ended, from its record: "charge", what the mode's start
    /// took, "fight", what a bought battle was for, and "notes", the seat's notes. None when a battle costs nothing.
    std::function<void(const Account& player, const JsonMap& battle)> giveBack = {};
    /// Whether two players may meet in the mode's battles, rather than a player and the computer.
    bool playersMeet = false;
  };

  HostedMode(std::string zone, Rules rules);

  std::string zone;
  Rules rules;

 private:
  /// The battle protocol of the mode's rooms, among the zone's commands.
  ZoneCommands battleCommands_;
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
/// when there is a `charge`, else paid. The seat's notes are kept for the mode's giveBack.
void OpenHostedBattle(const Account& player, const std::string& zone, const JsonMap& charge, const JsonMap& notes);
/// Marks the open battle paid and gives its charge. Refuses "no_fight" when none waits to be paid.
JsonMap PayHostedBattle(const Account& player, const std::string& zone);
bool IsHostedBattlePaid(const Account& player, const std::string& zone);
/// Forgets a battle that has not ended, bought or open; one that has ended keeps its answer for the end report.
void CloseHostedBattle(const Account& player, const std::string& zone);

/// For a mode's settle: ends the paid battle with the host's result and pays it out by the mode, in the same step, so
/// that the result stands whether or not the client ever reports it. An unpaid battle ends with nothing, and this
/// closes it.
void EndHostedBattle(const Account& player, const std::string& zone, bool won, const JsonMap& result);
/// The result of the player's last ended battle of the mode, for the mode to add to; empty when there is none.
JsonMap LastHostedResult(const Account& player, const std::string& zone);

/// Tells the player's open or ended battle of the mode from every other battle there; 0 when there is none.
int64_t HostedBattleNumber(const Account& player, const std::string& zone);

/// The end report's answer: what the player's last ended battle of the mode paid, once. Refuses "no battle to report"
/// when no paid battle waits for its report.
JsonValue ReportHostedBattle(const Account& player, const std::string& zone);

/// The end report of the mode's client, answered with what the host paid; the client's figures are not read.
Route::Handler ReportedEnd(const std::string& zone);

/// For the sandbox's start: settles every paid battle that a stopped process left open, as one that never ended. What
/// was paid for it is given back, no result counts, and the player is free to play again. A battle that ended and
/// was not paid out yet, as an older store may hold, is paid out.
void SettleStoppedBattles();

}  // namespace vorn::sandbox
