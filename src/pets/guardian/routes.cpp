// The router's opener of the guardian screen.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "pets/guardian/upgrade_guardian_manager.h"
#include "pets/pet_screens.h"

namespace vorn {

// A failed level gate returns before anything is subscribed, so `callbackClose` is neither kept
// nor run. Past the gate, both callbacks are added before the screen opens, because showing it is
// what schedules `OnComplete`.
void MainGameController::ShowUpgradeGuardian(Action<> callbackClose, int id) {
  if (!PassesLevelGate("guardian")) return;
  UpgradeGuardianManager::OnCloseCallBack += callbackClose;
  UpgradeGuardianManager::OnComplete += TakeOverFromPetHouse;
  ScreenRegistry::Register(UpgradeGuardian,
                           {.close = RouterStep(&MainGameController::HideUpgradeGuardian), .counted = false});
  OpenScreen(UpgradeGuardian, {{NameAssetBundle::UPGRADE_GUARDIAN}, NamePrefabConstant::UpgradeGuardianLayout},
             [id](UpgradeGuardianManager& screen, bool) { screen.OnShow(id); });
}

// Does nothing while there is no screen. It goes straight to `OnClose`, so home is not shown
// again, as it is by the screen's own back button.
void MainGameController::HideUpgradeGuardian() {
  if (UpgradeGuardian) UpgradeGuardian->OnClose();
}

SCREEN_ROUTE(UpgradeGuardian, UpgradeGuardianManager, [] { MainGameController::Instance().ShowUpgradeGuardian({}, 1); })

SCREEN_WITHOUT_ROUTE(
    UGEvolveGuardian, "the evolve tab of the guardian's upgrade",
    {.untapped = "only a guardian grown to the end of its stage offers it, and the tests' veteran has none"})

}  // namespace vorn
