#include "sandbox/frame/reported_battles.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/constants/url_constant.h"
#include "sandbox/frame/clock.h"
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
    TakeBattle(player, mode.name);
    rememberWithdrawn(player, number);
    return JsonMap{{"given_back", true}};
  }
  // Its start has not been taken yet, and is refused when it comes.
  rememberWithdrawn(player, number);
  return JsonMap{{"given_back", false}};
}

const Routes kRoutes{Signed(UrlConstant::WITHDRAW_START_GAME, withdrawStart)};

/// A battle of a mode that no feature declared is a fault of the sandbox, not a refusal of the client.
std::string_view declared(std::string_view mode) {
  if (std::ranges::find(ReportedModes(), mode, &ReportedMode::name) == ReportedModes().end()) {
    throw std::logic_error("no reported mode " + std::string(mode) + " is declared");
  }
  return mode;
}

/// The list of the reported modes, for tests that walk every one of them.
const TestOrder kList{"reported_modes", [](const RealtimeObject&, const RealtimeObject& reply) {
                        const RealtimeArray modes = RealtimeArray::New();
                        for (const ReportedMode& mode : ReportedModes()) {
                          modes.Add(RealtimeObject{{"mode", mode.name}, {"start", mode.start}, {"end", mode.end}});
                        }
                        reply.PutArray("modes", modes);
                      }};

}  // namespace

ReportedMode::ReportedMode(std::string name, std::string start, std::string end)
    : name(std::move(name)), start(std::move(start)), end(std::move(end)) {
  Registered<ReportedMode>().push_back(*this);
}

const std::vector<ReportedMode>& ReportedModes() { return Registered<ReportedMode>(); }

JsonValue ResentBattle(const Account& player, std::string_view mode) {
  declared(mode);
  const JsonMap times = openedAt(player);
  if (!times.ContainsKey(mode) || !IsStartSentAgain(times.GetLong(mode))) return {};
  return openBattles(player).Get(mode);
}

void OpenBattle(const Request& request, std::string_view mode, const JsonValue& fight, const JsonMap& cost) {
  declared(mode);
  const Account player = request.Player();
  const int64_t number = startNumberOf(request);
  Require(number == 0 || !withdrawnStarts(player).ContainsKey(std::to_string(number)), "start_withdrawn");
  const JsonValue resent = ResentBattle(player, mode);
  if (!resent.IsNull() && resent == fight) return;
  // The battle that this one replaces can no longer be withdrawn.
  tellCharge(player, mode);
  paidStarts(player).Remove(mode);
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
}

JsonValue OpenedBattle(const Account& player, std::string_view mode) { return openBattles(player).Get(declared(mode)); }

JsonValue TakeBattle(const Account& player, std::string_view mode) {
  declared(mode);
  const JsonMap battles = openBattles(player);
  const JsonValue fight = battles.Get(mode);
  battles.Remove(mode);
  openedAt(player).Remove(mode);
  tellCharge(player, mode);
  paidStarts(player).Remove(mode);
  return fight;
}

void EndBattle(const Account& player, std::string_view mode, const JsonValue& fight) {
  declared(mode);
  const JsonValue opened = TakeBattle(player, mode);
  Require(!opened.IsNull() && opened == fight, "no battle to report");
}

}  // namespace vorn::sandbox
