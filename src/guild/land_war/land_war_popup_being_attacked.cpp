/*
 * Lays out both teams of an attack through the land-war screen's own list method, and the loot
 * beside them when there is some.
 */
#include "guild/land_war/land_war_popup_being_attacked.h"

#include "core/utilities/scene.h"
#include "guild/land_war/land_war_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(LandWarPopupBeingAttacked)

void LandWarPopupBeingAttacked::OnShow(const JsonMap& teamAttack, const JsonMap& teamDefense, const JsonMap& dataGift) {
  SetActive(true);
  if (!landwarController) landwarController = GetNode()->GetInParent<LandWarController>();
  // Emptied here as well as in OnHide, since one showing may follow another without a hide between
  // them.
  GameUtilities::ClearTransform(transAttacker);
  GameUtilities::ClearTransform(transDefender);
  // A team missing from the message is passed as an empty map, so the list method gets a map
  // either way.
  landwarController->showListPetDefense(teamDefense ? teamDefense : JsonMap::New(), transDefender);
  landwarController->showListPetDefense(teamAttack ? teamAttack : JsonMap::New(), transAttacker);
  if (dataGift.IsNullOrEmpty()) return;
  GameUtilities::ClearTransform(transGift);
  // Only shown: the loot is the attacker's to take, and the owner's stock follows the land's warehouse.
  GiftManager::Instance().ShowItemGift(dataGift, transGift, false, "", "");
}

void LandWarPopupBeingAttacked::OnHide() {
  GameUtilities::ClearTransform(transAttacker);
  GameUtilities::ClearTransform(transDefender);
  SetActive(false);
}

}  // namespace vorn
