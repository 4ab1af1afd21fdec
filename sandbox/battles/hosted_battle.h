#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "sandbox/frame/account.h"
#include "sandbox/frame/request.h"
#include "sandbox/frame/resent_starts.h"
#include "sandbox/frame/zone.h"

namespace vorn::sandbox {

// One record for each player and hosted mode of the battle that the battle host plays there, kept as a ledger keeps a
// transfer in two steps: what the battle's purchase takes is pending until the battle counts, when it is posted with
// the result that the host reckoned and paid out in the same step, or until it ends without counting, when it is
// voided and exactly what was taken comes back. Every hosted mode's purchase goes through here, and every end, so that
// "taken once", "given back once" and "pays only what was paid for" are kept in one place, whatever ends the battle:
// a new purchase or search in its place, a battle left before it began, a time bound, or a stopped sandbox.
//
//   bought ──(the zone opens the match)──┐
//   opened (unpaid) ──PayHostedBattle──> paid ──EndHostedBattle──> paid out (posted)
//      └───────────────────────┴──────────┴──VoidHostedBattle──> gone, its price given back (voided)
//
// The end report's answer, what the pay-out gave, waits beside the record and is given once, whenever it comes.

/// What a battle's purchase takes from the player: a cost of the wallet, and uses of counts that the player's records
/// keep, each within its period. A use moves a value of a feature's record (a count of entries or turns) to what the
/// purchase leaves it at; its give-back puts back what was there, only while the record is still the one of the period
/// that it was taken from and still holds what the purchase left, so that it never lifts a new period's count, nor one
/// past its most.
struct Price {
  enum class Period { Lasting, Day, Week };
  struct Use {
    std::string feature;
    Period period = Period::Lasting;
    /// The keys from the feature's record down to the value: {"turn", "turn_1"}.
    std::vector<std::string> path;
    JsonValue value;
  };
  /// Written as a gift dictionary.
  JsonMap cost = {};
  std::vector<Use> uses = {};
};

/// A mode whose battles the battle host plays, declared once by its feature; the declaration also serves the battle
/// protocol in the mode's zone:
///
///     const HostedMode kHosted{ZoneName::kWorldBoss, {.payOut = payOut}};
///     const Routes kRoutes{Signed(UrlConstant::END_WORLD_BOSS, ReportedEnd(ZoneName::kWorldBoss))};
struct HostedMode {
  struct Rules {
    /// Pays the player for the result that the mode's settle ended the battle with, and gives the end report's answer.
    /// Runs once for a battle, as it ends.
    std::function<JsonValue(const Account& player, bool won, const JsonMap& result)> payOut;
    /// Lets go of what the battle held besides its price, a land marked as attacked or a boss held, once, as the
    /// battle ends, whether it counted (after its pay-out) or was voided (while the record gives the price back). This
    /// is the one place that lets go of it. It is given the record: "fight", what a bought battle was for, "notes", the
    /// seat's notes, and "won" only for a battle that counted.
    std::function<void(const Account& player, const JsonMap& battle)> release = {};
    /// Whether two players may meet in the mode's battles, rather than a player and the computer.
    bool playersMeet = false;
    /// Whether the client pays for the battle with an HTTP start of the mode's own once the match has opened: the zone
    /// gives each match its `MatchRules::charge`, which `PayForMatch` takes, and the match takes no move before it.
    bool paidByStart = false;
  };

  HostedMode(std::string zone, Rules rules);

  std::string zone;
  Rules rules;

 private:
  friend void SettleStoppedBattles();

  /// The battle protocol of the mode's rooms, among the zone's commands.
  ZoneCommands battleCommands_;
  /// The accounts by the stage of their battle of the mode, which the store keeps in step with every save.
  DocumentLookup stages_;
};

/// Every hosted mode, in the order of their declaring.
const std::vector<HostedMode>& HostedModes();
/// Refuses a zone that declared no hosted mode.
const HostedMode& HostedModeOf(const std::string& zone);

/// Sells the player's next battle of the mode before the zone opens it, for what it is fought for, and takes its
/// price. A purchase of the same fight within `kResentStartWindow` of the one that paid, as from a client that asks
/// again for an answer that it lost, is answered with that battle and takes nothing; one of another fight voids the
/// waiting one first. A bought battle that its zone has not opened within that window, longer than a client waits for
/// its battle before it gives up, is voided by itself, whatever its client does. Refuses "already in a match" while
/// the player is in a battle of any mode.
void BuyHostedBattle(const Account& player, const std::string& zone, const JsonValue& fight, const Price& price);
/// Voids the player's bought battle of the mode that waits to be opened, as when its client gives up waiting for it
/// or searches again; does nothing when none waits.
void VoidBoughtHostedBattle(const Account& player, const std::string& zone);
/// What the bought battle is for; null when none waits to be opened.
JsonValue BoughtHostedBattle(const Account& player, const std::string& zone);

/// Opens the mode's battle as the zone opens its match, going on from a bought one: takes `price` now, and leaves it
/// unpaid, for PayHostedBattle to take `due`, when there is one, else paid. The seat's notes are kept for the mode's
/// release.
void OpenHostedBattle(const Account& player, const std::string& zone, const Price& price,
                      const std::optional<Price>& due, const JsonMap& notes);
/// Takes what the open battle is due and marks it paid; for a battle that is paid already, as when a client asks again
/// for an answer that it lost, takes nothing. Refuses "no_fight" when no battle of the mode is open.
void PayHostedBattle(const Account& player, const std::string& zone);
bool IsHostedBattlePaid(const Account& player, const std::string& zone);
/// Ends a battle that has not ended, bought or open, without counting: gives back exactly what it took, once, and lets
/// the mode release what else it held. A battle that has ended keeps its answer for the end report.
void VoidHostedBattle(const Account& player, const std::string& zone);

/// For a mode's settle: posts the paid battle with the host's result and pays it out by the mode, in the same step, so
/// that the result stands whether or not the client ever reports it. The host never settles a match whose charge is
/// unpaid (see MatchRules::charge), so that no settle changes what players share, a boss's hit points, for a battle
/// that nobody paid for.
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

/// For the sandbox's start: voids every battle that a stopped process left open, bought, opened or paid, as one that
/// never counted: what was taken for it comes back, and the player is free to play again. The battles are found from
/// the store's kept index of their stages, not from a look at every account. A battle that an older store kept ended
/// and not yet paid out is paid out now.
void SettleStoppedBattles();

}  // namespace vorn::sandbox
