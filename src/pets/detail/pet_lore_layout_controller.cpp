/*
 * Shows a pet's story and lets its owner claim the gift attached to it. InitData fills the panel
 * and registers the back action; showReward derives the gift area from AlreadyReceived and runs
 * again after a successful claim.
 */
#include "pets/detail/pet_lore_layout_controller.h"

#include "boot/language_helper.h"
#include "core/constants/server_key.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "pets/detail/detail_support.h"
#include "pets/detail/upgrade_pet_manager.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(PetLoreLayoutController)

void PetLoreLayoutController::InitData(const std::string& storyKey) {
  SetActive(true);
  txtContent->SetText(LanguageHelper::GetStoryByKey(storyKey));
  // The text has to be set first, because the height of the scrolled content follows from it.
  rectContent->SetHeight(txtContent->PreferredHeight());
  showReward();
  AddActionBack(Bind(this, &PetLoreLayoutController::onClose));
}

void PetLoreLayoutController::showReward() {
  const UpgradePetManager& detail = UpgradePetManager::Kept();
  const bool unclaimed = detail.petUser->AlreadyReceived != 1;
  transReward->SetActive(unclaimed);
  // A player without the pet still sees the gift, but gets no button to claim it.
  btnClaim->SetActive(unclaimed && GameUtilities::CheckHavePet(detail.petMod->Id));
  if (!unclaimed) return;
  // Without this, the gift would be added beside the one drawn at an earlier opening.
  GameUtilities::ClearTransform(giftTrans);
  GiftManager::Instance().ShowItemHaveFrame(detail.petMod->Story_Gift, giftTrans, Alignment::Right);
}

void PetLoreLayoutController::onClaimStory() {
  ServiceHelper::Instance().Waited().OnClaimPetStory(Bind(this, &PetLoreLayoutController::onClickClaim),
                                                     UpgradePetManager::Kept().petMod->Id);
}

void PetLoreLayoutController::onClickClaim(const std::string& result) {
  const JsonMap answer = TakeAnswer(result);
  if (!answer) return;
  const JsonMap gift = answer.GetDictionary(ServerKey::DATA).GetDictionary("gift");
  GiftManager::Instance().ShowGiftReceive(gift, "pet_lore", "", true);
  // Set before showReward, which reads it to hide the gift and the button.
  UpgradePetManager::Kept().petUser->AlreadyReceived = 1;
  UpgradePetManager::Kept().CheckShowButtonStory();
  showReward();
}

void PetLoreLayoutController::onClose() {
  RemoveBasicModule();
  SetActive(false);
  // Runs last, when the panel is already hidden and its back action is removed.
  OnBack.Take()();
}

}  // namespace vorn
