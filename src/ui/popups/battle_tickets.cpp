#include "ui/popups/battle_tickets.h"

#include "core/game_utilities.h"
#include "ui/popups/gem_purchase.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

bool TakeBoughtTickets(const std::string& result, const std::string& module) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") != 1) return false;
  const JsonMap data = answer.GetDictionary("data");
  GiftManager::Instance().ShowGiftReceive(data.GetDictionary("gift"), module, "", true);
  GemPurchase::Charge(data, module, "battle_ticket");
  return true;
}

}  // namespace vorn
