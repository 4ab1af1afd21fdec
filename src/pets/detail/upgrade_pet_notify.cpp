// The rules of the pet detail's red dots and of the buttons that come and go.

#include <algorithm>

#include "app/main_game_controller.h"
#include "core/config/data_upgrade_config.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "pets/detail/pet_offers.h"
#include "pets/detail/ui_upgrade_pet_manager.h"
#include "pets/detail/upgrade_pet_manager.h"
#include "pets/house/pet_readiness.h"

namespace vorn {

// At most one of this dot and the evolve dot can show, because CheckCanEvolve must be false here
// and true there. The price row is looked up for the level to be reached: a pet at level 9 needs
// row 10, and no row means no dot.
bool UpgradePetManager::CheckNotifyUpgradeButton() const {
  return IsOwned() && !CheckCanEvolve() && !IsMaxLevel() &&
         DataUpgradeConfig::getRequiredUpgradeLevel((petUser->Level + 1).Value()) && CheckEnoughMarterialUpgrade();
}

bool UpgradePetManager::CheckNotifyEvolveButton() const {
  return IsOwned() && CheckCanEvolve() && PetReadiness::checkNotifyUpgradePet(*petUser);
}

void UpgradePetManager::CheckNotifyUpgradeTab() const {
  uiUpgradepet->ShowNotifyUpgradeTab(CheckNotifyUpgradeButton() || CheckNotifyEvolveButton());
}

void UpgradePetManager::CheckNotifyEquipTab() const {
  const auto hasBetter = [this](int slot) { return HasBetterEquip(*petUser, slot); };
  // Ownership is tested first, so the slots of a temporary record are not searched; the search
  // ends at the first slot with something better.
  uiUpgradepet->ShowNotifyEquipTab(IsOwned() &&
                                   std::any_of(kSlotsInWearOrder.begin(), kSlotsInWearOrder.end(), hasBetter));
}

void UpgradePetManager::CheckNotifyRuneTab() const { uiUpgradepet->ShowNotifyRuneTab(CanRaiseAnyRune(*petUser)); }

void UpgradePetManager::CheckNotifySkill(int index) const {
  // The price is that of the next level: a skill at 3 is priced for 4. A gold price below 1 counts
  // as not affordable, so it gives no dot however much gold there is.
  const SkillPrice price = SkillPrice::Of(index, petUser->LevelSkill.Get(std::to_string(index)) + 1);
  const bool affordable = price.gold >= 1 && UserInfo::Gold >= price.gold;
  uiUpgradepet->ShowNotifySkill(index, IsOwned() && affordable && petUser->Level >= price.petLevel);
}

void UpgradePetManager::CheckAllSkillNotify() const {
  for (int slot = 1; slot <= kSkillSlots; ++slot) CheckNotifySkill(slot);
  uiUpgradepet->CheckShowButtonBranchSoul();
}

// The equipment dot is not refreshed here; code that changes what is worn has to call
// CheckNotifyEquipTab itself.
void UpgradePetManager::RecheckOffers() const {
  uiUpgradepet->showHub();
  CheckNotifyUpgradeTab();
  CheckNotifyRuneTab();
  CheckAllSkillNotify();
}

void UpgradePetManager::checkButtonAwaken() const {
  const bool awakens = IsOwned() && petMod->Type >= kFirstTypeThatAwakens;
  uiUpgradepet->ShowButtonAwaken(awakens);
  // With the button hidden the dot is passed as false, which clears one left by the pet shown
  // before.
  uiUpgradepet->ShowNotifyGoToAwaken(awakens && checkNotifyPetAwaken(curIDPet));
}

bool UpgradePetManager::checkNotifyPetAwaken(int id) { return MainGameController::Instance().CheckNotifyPetAwaken(id); }

void UpgradePetManager::CheckShowButtonStory() const {
  const bool hasStory = !petMod->Story.empty();
  uiUpgradepet->ShowButtonStory(hasStory);
  uiUpgradepet->ShowNotifyStory(hasStory && GameUtilities::CheckHavePet(curIDPet) && !petUser->AlreadyReceived);
}

}  // namespace vorn
