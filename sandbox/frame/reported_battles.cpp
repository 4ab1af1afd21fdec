#include "sandbox/frame/reported_battles.h"

#include "sandbox/frame/refusal.h"

namespace vorn::sandbox {
namespace {

JsonMap openBattles(const Account& player) { return player.State("open_battles"); }
JsonMap hostedBattles(const Account& player) { return player.State("hosted_battles"); }

}  // namespace

void OpenBattle(const Account& player, std::string_view mode, const JsonValue& fight) {
  openBattles(player).Set(mode, fight);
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

void OpenUnpaidBattle(const Account& player, std::string_view mode, const JsonMap& charge) {
  hostedBattles(player).Set(mode, JsonMap{{"charge", charge.Clone()}, {"paid", false}});
}

JsonMap PayBattle(const Account& player, std::string_view mode) {
  const JsonMap battle = hostedBattles(player).GetDictionary(mode);
  Require(battle && !battle.GetBool("paid"), "no_fight");
  battle.Set("paid", true);
  return battle.GetDictionary("charge");
}

bool ClosePaidBattle(const Account& player, std::string_view mode) {
  const JsonMap battles = hostedBattles(player);
  const bool paid = battles.GetDictionary(mode).GetBool("paid");
  battles.Remove(mode);
  return paid;
}

}  // namespace vorn::sandbox
