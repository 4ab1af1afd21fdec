/*
 * Turns the server's answer to a ticket order into a gift reveal; any code but 1 returns false
 * before a gift is read.
 */
#include "ui/popups/battle_tickets.h"

#include "core/game_utilities.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

bool TakeBoughtTickets(const std::string& result, const std::string& module) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return false;
  const JsonMap data = answer.GetDictionary("data");
  GiftManager::Instance().ShowGiftReceive(data.GetDictionary("gift"), module, "", true);
  return true;
}

}  // namespace vorn
