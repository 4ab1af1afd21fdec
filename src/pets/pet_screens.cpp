/*
 * Changes shared actions when another screen takes over from the pet house, so that leaving
 * through the top bar hides the pet screens and then shows home.
 */
#include "pets/pet_screens.h"

#include "app/main_game_controller.h"
#include "home/info_user.h"
#include "pets/house/pet_house_controller.h"

namespace vorn {
namespace {

void leavePetScreens() {
  MainGameController& router = MainGameController::Instance();
  router.HideUpgradePet({});
  router.HideUpgradeGuardian();
  router.HidePetHouse();
  router.ShowHome();
}

}  // namespace

void TakeOverFromPetHouse() {
  PetHouseController::OnClosePetHouse.Clear();
  InfoUser::OnClickLate += leavePetScreens;
}

}  // namespace vorn
