// The router's operations for the awakening screen.

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "pets/awaken/awaken_pet_manager.h"
#include "pets/awaken/awaken_readiness.h"
#include "pets/detail/detail_support.h"

namespace vorn {

// One suitable pet is enough; with no pets at all the answer is false.
bool MainGameController::CheckRequirePetOpenAwaken() const {
  return std::any_of(UserInfo::UserPets.begin(), UserInfo::UserPets.end(),
                     [](const Shared<UserPet>& pet) { return TakesPartInAwakening(*pet); });
}

void MainGameController::ShowUpgradeAwakenPet(int quickId, Action<> cbLoadComplete) {
  // Refused before this method adds any handler or registers the screen.
  if (!CheckRequirePetOpenAwaken()) return ShowBubble("require_pet_to_open_function");
  // Both handlers are added before the screen is opened, so they are in place however soon it
  // reports. Home stays visible until then and is hidden only once the new screen is shown.
  AwakenPetManager::OnShowComplete += Bind(this, [this, cbLoadComplete] {
    cbLoadComplete();
    HideHome();
    HideHandFocusHome();
  });
  AwakenPetManager::OnClose += Bind(this, &MainGameController::ShowInfoUserInHome);
  ScreenRegistry::Register(AwakenManager,
                           {.close = RouterStep(&MainGameController::HideUpgradeAwakenPet), .counted = false});
  OpenScreen(AwakenManager, {{NameAssetBundle::AWAKEN_PET}, NamePrefabConstant::AwakenPetLayout},
             [quickId](AwakenPetManager& screen, bool) {
               screen.SetActive(true);
               screen.InitData(quickId);
             });
}

void MainGameController::HideUpgradeAwakenPet() {
  // Nothing to do if the screen does not exist.
  if (!AwakenManager) return;
  AwakenManager.Hide();
  // Hiding leaves the screen object in place, so its figures have to be destroyed separately.
  AwakenManager->DestroyAllPet();
}

// Entering by this route passes 0 as the quick id, and closing the screen then also brings back
// home. ShowHome is added before ShowUpgradeAwakenPet adds its own handler for closing.
SCREEN_ROUTE(UpgradeAwakenPet, AwakenPetManager, [] {
  AwakenPetManager::OnClose += RouterStep(&MainGameController::ShowHome);
  MainGameController::Instance().ShowUpgradeAwakenPet(0, {});
})

}  // namespace vorn
