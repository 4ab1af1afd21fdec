#include "sandbox/frame/reported_battles.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "sandbox/frame/clock.h"
#include "sandbox/frame/refusal.h"
#include "sandbox/frame/registry.h"
#include "sandbox/frame/test_orders.h"

namespace vorn::sandbox {
namespace {

JsonMap openBattles(const Account& player) { return player.State("open_battles"); }
/// When each open battle was started and paid for; a start sent again does not move it.
JsonMap openedAt(const Account& player) { return player.State("open_battles_at"); }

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

void OpenBattle(const Account& player, std::string_view mode, const JsonValue& fight, const JsonMap& cost) {
  declared(mode);
  const JsonValue resent = ResentBattle(player, mode);
  if (!resent.IsNull() && resent == fight) return;
  if (!cost.IsNullOrEmpty()) player.Charge(cost);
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
  return fight;
}

void EndBattle(const Account& player, std::string_view mode, const JsonValue& fight) {
  declared(mode);
  const JsonValue opened = TakeBattle(player, mode);
  Require(!opened.IsNull() && opened == fight, "no battle to report");
}

}  // namespace vorn::sandbox
