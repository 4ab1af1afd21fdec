/*
 * Turns the team that a quick pass names into a line-up of the player's pets, and charges the
 * pass's tickets once the caller's power figure suffices.
 */
#include "sandbox/features/quick_pass.h"

#include <string>

#include "battle/rules/rule_terms.h"
#include "sandbox/battles/battle_host.h"
#include "sandbox/feature.h"

namespace vorn::sandbox {

JsonMap QuickPassTeam(const Account& player, const Request& request) {
  const JsonMap sent = request.Map("last_line_up");
  const JsonMap team{{kMainSlot, sent.Get(kMainSlot)}};
  if (sent.ContainsKey("support_pet")) {
    int place = 0;
    // Places start at "1", in the order sent, beside the main slot.
    for (const JsonValue& support : SentList(sent.Get("support_pet"))) team.Set(std::to_string(++place), support);
  }
  return LineUpOfPets(player, team);
}

void ChargeQuickPass(const Account& player, std::string_view passKey, int64_t power, int64_t needed) {
  // Checked first, so a refused pass costs no tickets.
  Require(power >= needed);
  player.Charge("battle_ticket", StartUpFile("game_config").GetDictionary("pass_game").GetInt(passKey));
}

}  // namespace vorn::sandbox
