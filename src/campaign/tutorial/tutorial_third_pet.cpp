// The third pet: combined in the pet house, levelled to 30 and dressed in what the player has.

#include "app/main_game_controller.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "campaign/tutorial/tutorial_steps.h"
#include "core/player/home_state.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "engine/base/log.h"
#include "home/home_controller.h"
#include "pets/detail/equipment_manager.h"
#include "pets/detail/ui_upgrade_pet_manager.h"
#include "pets/detail/upgrade_pet_manager.h"
#include "pets/house/pet_house_controller.h"
#include "pets/house/pet_house_item.h"

namespace vorn {
namespace {

using namespace TutorialStep;

// A reported level below this leaves the levelling step waiting; this level or a higher one passes
// it.
constexpr int kThirdPetLevel = 30;
constexpr float kCombinePause = 0.1f;
constexpr float kLeavePause = 0.3f;

MainGameController& game() { return MainGameController::Instance(); }
Ref<UIUpgradePetManager> detail() { return game().mUpgradePet->UIUpgradePet(); }

// A slot may be present in the map and still be empty: only an id above 0 counts as worn. Slots
// with ids 0, 0 and 7 give true; 0 and 0, or no slots at all, give false.
bool wearsSomething(const UserPet& pet) {
  for (const auto& [slot, equipId] : pet.Equip) {
    if (equipId.ToInt() > 0) return true;
  }
  return false;
}

}  // namespace

void TutorialController::onShowStep3300() {
  handFocus->SetScale(scaleHand);
  liftBuilding(game().homeController->TransformPetHouse(), kLiftedOrder, "tut_go_pet_house_again");
  hook(HomeState::OnActionTutorialComplete, &TutorialController::onPassStep3300);
}

// The town is left first, since the next step looks for its card in the pet house.
void TutorialController::onPassStep3300() {
  leaveTownForPetHouse();
  onShowStep3400();
}

void TutorialController::onShowStep3400() {
  SetStep(kCombineThird);
  afterPause(kCombinePause, Bind(this, [this] {
               // Combined in a run whose checkpoint never arrived: there is nothing left to combine.
               if (GameUtilities::CheckHavePet(THIRD_PET)) {
                 // The checkpoint is step 3500, which starts from the town, while the screen goes
                 // straight to 3600 because the pet house is already open here.
                 saveStep(kGoUpgradeThird);
                 return onShowStep3600();
               }
               const Ref<PetHouseItem> card = cardOf(THIRD_PET);
               // Without a card the hand points at nothing, and the step stays at kCombineThird.
               if (!card) return;
               pointAt(card->TransformSummon(), "tut_combine_third");
               const Vec2 tip = goHand_3->ScreenPosition();
               Log::Debug("hand at {} {}", tip.x, tip.y);
             }));
}

// Lifts the same building as step 3300, but its tap leads on to opening the pet rather than
// combining it.
void TutorialController::onShowStep3500() {
  liftBuilding(game().homeController->TransformPetHouse(), kLiftedOrder, "tut_go_pet_house_again");
  hook(HomeState::OnActionTutorialComplete, &TutorialController::onPassStep3500);
}

void TutorialController::onPassStep3500() {
  leaveTownForPetHouse();
  onShowStep3600();
}

void TutorialController::onShowStep3600() {
  SetStep(kOpenThird);
  // Taken off before it is added, so that showing the step again, from 3400 or from 3500, does not
  // leave two handlers for one tap.
  PetHouseItem::OnActionClick -= Bind(this, &TutorialController::onPassStep3600);
  PetHouseItem::OnActionClick += Bind(this, &TutorialController::onPassStep3600);
  // Hooked before the pause, so the step already listens for the detail screen while the hand is
  // still to come.
  hook(UpgradePetManager::OnComplete, &TutorialController::onShowStep3700);
  afterPause(kCardPause, Bind(this, [this] {
               if (const Ref<PetHouseItem> card = cardOf(THIRD_PET))
                 pointAt(card->TransformImagePet(), "tut_open_third");
             }));
}

// Handles only the tap: it removes its own handler and moves the step on. The hand for levelling
// comes from onShowStep3700, once UpgradePetManager::OnComplete fires.
void TutorialController::onPassStep3600(const Ref<PetHouseItem>&) {
  PetHouseItem::OnActionClick -= Bind(this, &TutorialController::onPassStep3600);
  VornSDKController::Instance().LogEvent("tut_pet_choose_pet");
  HideHand3();
  SetStep(kLevelThird);
}

void TutorialController::onShowStep3700() {
  const Shared<UserPet> pet = GameUtilities::GetUserPetById(THIRD_PET);
  // Ownership is tested before the pet is read. A pet already at level 30 passes at once, without
  // waiting for an upgrade to report it.
  if (GameUtilities::CheckHavePet(THIRD_PET) && pet->Level == kThirdPetLevel) return onPassStep3700(kThirdPetLevel);
  pointAt(detail()->GetTransformButtonUpgrade(), "tut_level_third",
          {detail()->TransformUpgradePrice(), detail()->TransformLevel()});
  // Assigned rather than added, so it replaces whatever handlers were there. It stays through the
  // lower levels, as onPassStep3700 clears it only at the end.
  UpgradePetManager::OnUpgradeComplete = Bind(this, &TutorialController::onPassStep3700);
}

void TutorialController::onPassStep3700(int level) {
  // Called after each upgrade: 29 returns and keeps the handler for the next one, 30 goes on to
  // the equipment.
  if (level < kThirdPetLevel) return;
  // Cleared so that a later upgrade cannot set the step back to kThirdEquipment.
  UpgradePetManager::OnUpgradeComplete.Clear();
  SetStep(kThirdEquipment);
  hook(UIUpgradePetManager::OnToggleEquipment, &TutorialController::onPassStep3701);
  pointAt(detail()->TransformToggleEquip(), "tut_open_equipment",
          {detail()->TransformPower(), detail()->TransformLevel()});
}

void TutorialController::onPassStep3701() {
  SetStep(kThirdAutoWear);
  // Resumed after a lost save, there may be nothing left to put on.
  if (const Shared<UserPet> pet = GameUtilities::GetUserPetById(THIRD_PET); pet && wearsSomething(*pet)) {
    // Goes on directly, with no hook on the auto-wear button and no hand over it.
    return onPassStep3702();
  }
  hook(EquipmentManager::OnActionAutoWear, &TutorialController::onPassStep3702);
  pointAt(detail()->transformButtonAutoWear, "tut_auto_wear");
}

// Reached from the auto-wear button or directly from step 3701; either way the checkpoint becomes
// kGoThirdStage before the pet screens are left.
void TutorialController::onPassStep3702() {
  HideHand3();
  afterPause(kLeavePause, Bind(this, [this] {
               saveStep(kGoThirdStage);
               leavePetScreens();
             }));
}

}  // namespace vorn
