#include "sandbox/frame/reported_battles.h"

#include "sandbox/frame/clock.h"
#include "sandbox/frame/refusal.h"

namespace vorn::sandbox {
namespace {

JsonMap openBattles(const Account& player) { return player.State("open_battles"); }
/// When each open battle was started and paid for; a start sent again does not move it.
JsonMap openedAt(const Account& player) { return player.State("open_battles_at"); }

}  // namespace

JsonValue ResentBattle(const Account& player, std::string_view mode) {
  const JsonMap times = openedAt(player);
  if (!times.ContainsKey(mode) || !IsStartSentAgain(times.GetLong(mode))) return {};
  return openBattles(player).Get(mode);
}

void OpenBattle(const Account& player, std::string_view mode, const JsonValue& fight, const JsonMap& cost) {
  const JsonValue resent = ResentBattle(player, mode);
  if (!resent.IsNull() && resent == fight) return;
  if (!cost.IsNullOrEmpty()) player.Charge(cost);
  openBattles(player).Set(mode, fight);
  openedAt(player).Set(mode, Now());
}

JsonValue TakeBattle(const Account& player, std::string_view mode) {
  const JsonMap battles = openBattles(player);
  const JsonValue fight = battles.Get(mode);
  battles.Remove(mode);
  openedAt(player).Remove(mode);
  return fight;
}

void EndBattle(const Account& player, std::string_view mode, const JsonValue& fight) {
  const JsonValue opened = TakeBattle(player, mode);
  Require(!opened.IsNull() && opened == fight, "no battle to report");
}

}  // namespace vorn::sandbox
