// The router's operations for the pet detail and the pet story.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "engine/base/log.h"
#include "home/info_user.h"
#include "pets/detail/pet_lore_layout_controller.h"
#include "pets/detail/upgrade_pet_manager.h"
#include "pets/house/pet_house_controller.h"
#include "pets/pet_screens.h"

namespace vorn {

// The handler on OnComplete and the close step are both in place before OpenScreen, so they are
// ready whenever the screen's callback runs. The callback holds idPet and isMultiPetMode by value,
// because it may run after this call has returned.
void MainGameController::OnShowUpgradePet(int idPet, bool isMultiPetMode) {
  Log::Debug("OnShowUpgradePet ");
  UpgradePetManager::OnComplete += TakeOverFromPetHouse;
  const ScreenSource source{{NameAssetBundle::UPGRADE_PET, NameAssetBundle::TOOLTIP_ITEM},
                            NamePrefabConstant::UpgradePetLayout};
  ScreenRegistry::Register(mUpgradePet,
                           {.close = RouterStep(&MainGameController::ForceHideUpgradePet), .counted = false});
  OpenScreen(mUpgradePet, source, Bind(this, [=, this](UpgradePetManager&, bool) {
               onVisibleUpgradePet(idPet, isMultiPetMode);
               HideHome();
             }));
}

// The pet house is hidden last, after the detail has been shown and told which pet to load. The
// close handler is set at each showing, since ForceHideUpgradePet clears it.
void MainGameController::onVisibleUpgradePet(int idPet, bool isMultiPetMode) {
  mUpgradePet.Show();
  mUpgradePet->AddEventCloseSelect(Bind(this, &MainGameController::HideUpgradePet));
  mUpgradePet->LoadInfoPet(idPet, isMultiPetMode, -1);
  petHouseController.Hide();
}

// Answers the detail's own close and gets the ids of the pets whose frames need an update. With an
// empty list the house returns without a frame update; with no house, only the detail is hidden.
void MainGameController::HideUpgradePet(const std::vector<int>& arrId) {
  if (petHouseController) {
    petHouseController->ReShowPetHouse();
    if (!arrId.empty()) petHouseController->UpdateFramePetByID(arrId);
  }
  mUpgradePet.Hide();
}

void MainGameController::ForceHideUpgradePet() {
  if (!mUpgradePet) return;
  // The handler goes before OnClose, which would otherwise run HideUpgradePet and bring the pet
  // house back.
  mUpgradePet->AddEventCloseSelect(nullptr);
  mUpgradePet->OnClose();
  mUpgradePet.Hide();
}

// The callback keeps its own copy of petId, since the caller's string may be gone once the load
// ends.
void Dev4Module::InitPetLoreLayout(const std::string& petId) {
  ScreenRegistry::Register(petLore, {.counted = false});
  OpenScreen(
      petLore,
      {.bundles = {NameAssetBundle::PET_LORE}, .templateName = NamePrefabConstant::PetLoreLayout, .parent = GetNode()},
      [petId](PetLoreLayoutController& lore, bool) {
        // The player may have left the pet's screen during the load.
        if (MainGameController::Instance().mUpgradePet.IsOpen()) return lore.InitData(petId);
        lore.SetActive(false);
      });
}

SCREEN_WITHOUT_ROUTE(UIUpgradePetManager, "a pet's card in the pet house and in the other lists of pets",
                     {"PetHouse", {"PetHouseLayout/newScrollRect/Viewport/Content/Cell 0/petHouseItems/Card"}})
SCREEN_WITHOUT_ROUTE(PetLoreLayoutController, "the lore button of a pet's detail",
                     {"PetHouse",
                      {"PetHouseLayout/newScrollRect/Viewport/Content/Cell 0/petHouseItems/Card", "btnStory"}})

}  // namespace vorn
