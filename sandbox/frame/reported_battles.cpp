#include "sandbox/frame/reported_battles.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/constants/url_constant.h"
#include "sandbox/frame/clock.h"
#include "sandbox/frame/log.h"
#include "sandbox/frame/refusal.h"
#include "sandbox/frame/registry.h"
#include "sandbox/frame/signals.h"
#include "sandbox/frame/test_orders.h"

namespace vorn::sandbox {
namespace {

JsonMap openBattles(const Account& player) { return player.State("open_battles"); }
/// When each open battle was started and paid for; a start sent again does not move it.
JsonMap openedAt(const Account& player) { return player.State("open_battles_at"); }
/// Of each open battle whose start carried a number: that number, when its answer left, and what it took.
JsonMap paidStarts(const Account& player) { return player.State("open_battle_starts"); }
/// The number of each open battle, which the timer of its longest battle names, so that it passes over a later battle
/// of the mode.
JsonMap openNumbers(const Account& player) { return player.State("open_battle_numbers"); }

constexpr const char* kStartNumber = "start_number";

/// The numbers that the player's client has withdrawn, each with when, the newest last; those past
/// `kResentStartWindow` are let go as they are read.
JsonMap withdrawnStarts(const Account& player) {
  const JsonMap withdrawn = player.State("withdrawn_starts");
  std::vector<std::string> stale;
  for (const auto& [number, at] : withdrawn) {
    if (PreciseNow() - at.ToDouble() > kResentStartWindow) stale.push_back(number);
  }
  for (const std::string& number : stale) withdrawn.Remove(number);
  return withdrawn;
}

void rememberWithdrawn(const Account& player, int64_t number) {
  const JsonMap withdrawn = withdrawnStarts(player);
  while (withdrawn.Count() >= kMostWithdrawnStarts) withdrawn.Remove(withdrawn.begin()->key);
  withdrawn.Set(std::to_string(number), PreciseNow());
}

/// A start's number, or 0 for one that carries none and cannot be withdrawn.
int64_t startNumberOf(const Request& request) {
  if (!request.Has(kStartNumber)) return 0;
  const int64_t number = request.Long(kStartNumber);
  Require(number > 0);
  return number;
}

/// Tells the listeners what the charge of the mode's numbered start set off, once the start can no longer be
/// withdrawn, in the periods of the charge; a withdrawn start's charge is never told.
void tellCharge(const Account& player, std::string_view mode) {
  const JsonMap start = paidStarts(player).GetDictionary(mode);
  if (!start || !start.ContainsKey("signals")) return;
  const JsonList held = start.GetList("signals");
  start.Remove("signals");
  RaiseHeld(player, held);
}

/// A battle of a mode that no feature declared is a fault of the sandbox, not a refusal of the client.
const ReportedMode& declared(std::string_view mode) {
  const auto found = std::ranges::find(ReportedModes(), mode, &ReportedMode::name);
  if (found == ReportedModes().end()) throw std::logic_error("no reported mode " + std::string(mode) + " is declared");
  return *found;
}

/// Closes the mode's open battle, of whatever end, and gives what it was opened for; null when none is open.
JsonValue closeBattle(const Account& player, std::string_view mode) {
  const JsonMap battles = openBattles(player);
  const JsonValue fight = battles.Get(mode);
  battles.Remove(mode);
  openedAt(player).Remove(mode);
  openNumbers(player).Remove(mode);
  // The battle can no longer be withdrawn.
  tellCharge(player, mode);
  paidStarts(player).Remove(mode);
  return fight;
}

/// The open battle, which no report ended, is lost: closed, and the mode's loss runs, once.
void loseOpenBattle(const Account& player, const ReportedMode& mode) {
  const JsonValue fight = closeBattle(player, mode.name);
  if (fight.IsNull()) return;
  Log(player.Id() + "'s battle of " + mode.name + " was never reported, and is lost");
  if (mode.rules.loss) mode.rules.loss(player, fight);
}

/// Loses the open battle once the mode's longest battle has passed since its start, as its timer does, for a battle
/// whose timer a stopped sandbox took with it. Time has lost it, not the command that finds it so: should that command
/// be refused, as a report that comes too late is, which undoes the loss with the rest, a command of its own loses it.
void loseIfOverdue(const Account& player, const ReportedMode& mode, bool againIfRefused = true) {
  const JsonMap times = openedAt(player);
  if (!times.ContainsKey(mode.name) ||
      static_cast<double>(Now() - times.GetLong(mode.name).Value()) < mode.rules.longestBattle) {
    return;
  }
  loseOpenBattle(player, mode);
  if (!againIfRefused) return;
  AfterEvenIfRefused(0, [id = player.Id(), name = mode.name] {
    if (const std::optional<Account> starter = Account::Find(id)) loseIfOverdue(*starter, declared(name), false);
  });
}

/// The one rule of a start given up: see the header.
JsonValue withdrawStart(Request& request) {
  const Account player = request.Player();
  const int64_t number = startNumberOf(request);
  Require(number > 0);
  // Withdrawn once already: its battle, if it was taken, has been given back.
  if (withdrawnStarts(player).ContainsKey(std::to_string(number))) return JsonMap{{"given_back", false}};
  for (const ReportedMode& mode : ReportedModes()) {
    const JsonMap start = paidStarts(player).GetDictionary(mode.name);
    if (!start || start.GetLong("number") != number) continue;
    Require(PreciseNow() - start.GetDouble("at") <= kWithdrawWindow, "too_late");
    {
      // The charge was never told, so neither is its return.
      const MutedSignals muted;
      player.GiveBack(start.GetDictionary("cost"));
    }
    start.Remove("signals");
    closeBattle(player, mode.name);
    rememberWithdrawn(player, number);
    return JsonMap{{"given_back", true}};
  }
  // Its start has not been taken yet, and is refused when it comes.
  rememberWithdrawn(player, number);
  return JsonMap{{"given_back", false}};
}

const Routes kRoutes{Signed(UrlConstant::WITHDRAW_START_GAME, withdrawStart)};

/// The list of the reported modes, for tests that walk every one of them.
const TestOrder kList{"reported_modes", [](const RealtimeObject&, const RealtimeObject& reply) {
                        const RealtimeArray modes = RealtimeArray::New();
                        for (const ReportedMode& mode : ReportedModes()) {
                          modes.Add(RealtimeObject{{"mode", mode.name},
                                                   {"start", mode.start},
                                                   {"end", mode.end},
                                                   {"longest_battle", mode.rules.longestBattle},
                                                   {"loss_costs", static_cast<bool>(mode.rules.loss)}});
                        }
                        reply.PutArray("modes", modes);
                      }};

}  // namespace

ReportedMode::ReportedMode(std::string name, std::string start, std::string end, Rules rules)
    : name(std::move(name)), start(std::move(start)), end(std::move(end)), rules(std::move(rules)) {
  // A start sent again within its window must find its battle still open.
  if (this->rules.longestBattle <= kResentStartWindow) {
    throw std::logic_error("the longest battle of " + this->name + " is shorter than the window of a start sent again");
  }
  Registered<ReportedMode>().push_back(*this);
}

const std::vector<ReportedMode>& ReportedModes() { return Registered<ReportedMode>(); }

JsonValue ResentBattle(const Account& player, std::string_view mode) {
  loseIfOverdue(player, declared(mode));
  const JsonMap times = openedAt(player);
  if (!times.ContainsKey(mode) || !IsStartSentAgain(times.GetLong(mode))) return {};
  return openBattles(player).Get(mode);
}

void OpenBattle(const Request& request, std::string_view mode, const JsonValue& fight, const JsonMap& cost) {
  const ReportedMode& declaredMode = declared(mode);
  const Account player = request.Player();
  const int64_t number = startNumberOf(request);
  Require(number == 0 || !withdrawnStarts(player).ContainsKey(std::to_string(number)), "start_withdrawn");
  const JsonValue resent = ResentBattle(player, mode);
  if (!resent.IsNull() && resent == fight) return;
  // The battle that this one replaces, which no report ended, is lost.
  loseOpenBattle(player, declaredMode);
  if (number == 0) {
    if (!cost.IsNullOrEmpty()) player.Charge(cost);
  } else {
    const HeldSignals held;
    if (!cost.IsNullOrEmpty()) player.Charge(cost);
    paidStarts(player).Set(mode, JsonMap{{"number", number},
                                         {"at", PreciseNow()},
                                         {"cost", cost ? cost.Clone() : JsonMap::New()},
                                         {"signals", held.Signals()}});
    After(kWithdrawWindow + 1, [id = player.Id(), mode = std::string(mode), number] {
      const std::optional<Account> starter = Account::Find(id);
      if (starter && paidStarts(*starter).GetDictionary(mode).GetLong("number") == number) tellCharge(*starter, mode);
    });
  }
  openBattles(player).Set(mode, fight);
  openedAt(player).Set(mode, Now());
  const int64_t battle = NextNumber("reported_battle");
  openNumbers(player).Set(mode, battle);
  After(declaredMode.rules.longestBattle, [id = player.Id(), name = std::string(mode), battle] {
    const std::optional<Account> starter = Account::Find(id);
    if (starter && openNumbers(*starter).GetLong(name) == battle) loseOpenBattle(*starter, declared(name));
  });
}

JsonValue OpenedBattle(const Account& player, std::string_view mode) {
  loseIfOverdue(player, declared(mode));
  return openBattles(player).Get(mode);
}

JsonValue TakeBattle(const Account& player, std::string_view mode) {
  loseIfOverdue(player, declared(mode));
  return closeBattle(player, mode);
}

void LoseUnreportedBattle(const Account& player, std::string_view mode) { loseOpenBattle(player, declared(mode)); }

void EndBattle(const Account& player, std::string_view mode, const JsonValue& fight) {
  const JsonValue opened = TakeBattle(player, mode);
  Require(!opened.IsNull() && opened == fight, "no battle to report");
}

}  // namespace vorn::sandbox
