#include "sandbox/frame/reported_battles.h"

#include "sandbox/frame/refusal.h"

namespace vorn::sandbox {
namespace {

JsonMap openBattles(const Account& player) { return player.State("open_battles"); }

}  // namespace

void OpenBattle(const Account& player, std::string_view mode, const JsonValue& fight, const JsonMap& cost) {
  const JsonMap battles = openBattles(player);
  if (battles.Get(mode) == fight) return;
  if (!cost.IsNullOrEmpty()) player.Charge(cost);
  battles.Set(mode, fight);
}

JsonValue TakeBattle(const Account& player, std::string_view mode) {
  const JsonMap battles = openBattles(player);
  const JsonValue fight = battles.Get(mode);
  battles.Remove(mode);
  return fight;
}

void EndBattle(const Account& player, std::string_view mode, const JsonValue& fight) {
  const JsonValue opened = TakeBattle(player, mode);
  Require(!opened.IsNull() && opened == fight, "no battle to report");
}

}  // namespace vorn::sandbox
