// The second visit to the pet house: two more pets, and the first one's levels, evolution and equipment.

#include "app/main_game_controller.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "campaign/tutorial/tutorial_hand.h"
#include "campaign/tutorial/tutorial_steps.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "core/utilities/views.h"
#include "home/home_controller.h"
#include "pets/detail/equipment_manager.h"
#include "pets/detail/evolve_pet_manager.h"
#include "pets/detail/ui_upgrade_pet_manager.h"
#include "pets/detail/upgrade_pet_manager.h"
#include "pets/house/pet_house_controller.h"
#include "pets/house/pet_house_item.h"

namespace vorn {
namespace {

using namespace TutorialStep;

constexpr float kDetailPause = 0.5f;
constexpr float kLeavePause = 0.3f;

MainGameController& game() { return MainGameController::Instance(); }
// This and shownPet() read through mUpgradePet, so they may be used only while the pet's detail
// screen exists.
Ref<UIUpgradePetManager> detail() { return game().mUpgradePet->UIUpgradePet(); }
Shared<UserPet> shownPet() { return game().mUpgradePet->CurrentUserPet(); }
void logEvent(const char* name) { VornSDKController::Instance().LogEvent(name); }

// A slot counts as filled when its id is above zero. Ids 0, 0 and 7 give true; all zeros, or no
// slots, give false.
bool wearsSomething(const UserPet& pet) {
  for (const auto& [slot, equipId] : pet.Equip) {
    if (equipId.ToInt() > 0) return true;
  }
  return false;
}

}  // namespace

void TutorialController::onShowStep19() {
  liftBuilding(game().homeController->TransformPetHouse(), kLiftedOrder, "tut_go_pet_house_again");
  hook(HomeState::OnActionTutorialComplete, &TutorialController::onPassStep19);
}

void TutorialController::onPassStep19() {
  leaveTownForPetHouse();
  onShowStep20(kOpenFirstPet);
}

// `step` is provisional: pointAtNextPet replaces it when a pet still has to be combined, and keeps
// it otherwise.
void TutorialController::onShowStep20(int step) {
  SetStep(step);
  afterPause(kCardPause, Bind(this, &TutorialController::pointAtNextPet));
}

// Chooses by what the player owns, not by the stored step, so it can be entered again after a
// combine or a restart. With the fourth pet owned and the fifth missing, it sets kCombineFifth and
// points at that card.
void TutorialController::pointAtNextPet() {
  if (!GameUtilities::CheckHavePet(PET_4TH)) {
    SetStep(kCombineFourth);
    pointAtCombine(PET_4TH, "tut_combine_fourth");
    return;
  }
  if (!GameUtilities::CheckHavePet(PET_5TH)) {
    SetStep(kCombineFifth);
    pointAtCombine(PET_5TH, "tut_combine_fifth");
    return;
  }
  // Added directly because the event passes the card, which `hook` cannot take.
  PetHouseItem::OnActionClick += Bind(this, &TutorialController::onPassStep20);
  hook(UpgradePetManager::OnComplete, &TutorialController::onShowStep21);
  // The handlers are in place whether or not the card is found, so opening the pet moves the
  // tutorial on even without the hand.
  if (const Ref<PetHouseItem> card = cardOf(FIRST_PET)) pointAt(card->TransformImagePet(), "tut_open_pet");
}

void TutorialController::onPassStep20(const Ref<PetHouseItem>&) {
  logEvent("tut_pet_choose_pet");
  HideHand3();
  SetStep(kLevelUp);
}

// A run that ended before its checkpoint was stored may have spent the stones for the evolution already.
void TutorialController::onShowStep21() {
  // An evolved pet skips the dialog and the level-up, and goes on as if the evolution had just
  // ended.
  if (shownPet()->Evolve > 0) return OnPassStep22();
  showDialog(goStep2100, detail()->GetTransformButtonUpgrade(),
             {detail()->TransformLevel(), detail()->TransformUpgradePrice()});
  afterPause(kDetailPause, Bind(this, &TutorialController::pointAtLevelUp));
}

void TutorialController::pointAtLevelUp() {
  // Mirrors the hand for the upgrade button. onShowStep22 flips it a second time, which restores
  // it, so the two calls must stay paired.
  GameExtension::FlipX(goHand_3);
  pointAt(detail()->GetTransformButtonUpgrade(), {}, {detail()->TransformUpgradePrice()});
  // Assigned, so showing this step twice still leaves a single handler.
  EvolvePetManager::OnShowEvolve_Tutorial = Bind(this, &TutorialController::onShowStep22);
}

void TutorialController::onShowStep22(const Ref<Node>& evolveButton) {
  GameExtension::FlipX(goHand_3);
  goStep2100->SetActive(false);
  pointAt(evolveButton);
}

void TutorialController::OnPassStep22() {
  HideHand3();
  goStep2100->SetActive(false);
  // Stored before the equipment is shown, so a run that ends here resumes at kOpenEquipment and
  // does not repeat the evolution.
  saveStep(kOpenEquipment);
  afterPause(kDetailPause, Bind(this, &TutorialController::onShowStep23));
}

// Enters the equipment step from outside, when the detail screen is not open yet. It opens the
// first pet itself and carries on once that screen reports OnComplete.
void TutorialController::initAndShowStep23() {
  imageBlockAction->SetActive(true);
  HideHand3();
  // Subscribed before the screen is asked for, so its completion cannot be missed.
  UpgradePetManager::OnComplete +=
      Bind(this, [this] { afterPause(kDetailPause, Bind(this, &TutorialController::onShowStep23)); });
  game().OnShowUpgradePet(FIRST_PET, /*isMultiPetMode=*/false);
}

void TutorialController::onShowStep23() {
  logEvent("tut_pet_evolve");
  hook(UIUpgradePetManager::OnToggleEquipment, &TutorialController::onPassStep23);
  // The power and level are passed as labels, which keeps the hand from covering them.
  pointAt(detail()->TransformToggleEquip(), "tut_open_equipment",
          {detail()->TransformPower(), detail()->TransformLevel()});
}

void TutorialController::onPassStep23() {
  logEvent("tut_pet_equip");
  SetStep(kAutoWear);
  onShowStep24();
}

// Likewise, there may be nothing left to put on.
void TutorialController::onShowStep24() {
  // A pet that already wears something passes the step at once, without a tap on the button.
  if (wearsSomething(*shownPet())) return onPassStep24();
  hook(EquipmentManager::OnActionAutoWear, &TutorialController::onPassStep24);
  pointAt(detail()->transformButtonAutoWear, "tut_auto_wear");
}

void TutorialController::onPassStep24() {
  logEvent("tut_pet_auto_equip");
  HideHand3();
  // Stored before the screens close, because leavePetScreens ends by showing the current step.
  saveStep(kEquipped);
  afterPause(kLeavePause, Bind(this, &TutorialController::leavePetScreens));
}

void TutorialController::leavePetScreens() {
  // Either screen may be absent: initAndShowStep23 opens the detail screen without going through
  // the pet house. The detail screen closes first, then the house, and the next step is shown once
  // the town is back.
  if (game().mUpgradePet) game().mUpgradePet->OnClose();
  if (game().petHouseController) game().petHouseController->OnClickBtnClose();
  game().ShowHome();
  ShowStepTutorial();
}

}  // namespace vorn
