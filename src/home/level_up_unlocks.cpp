// After a level-up, leads the player to the feature that it has unlocked.

#include "app/dev_modules.h"
#include "battle/screen/end_game_result.h"
#include "boot/loading_controller.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "home/home_controller.h"
#include "home/home_support.h"
#include "ui/popup_controller.h"
#include "ui/popups/level_up.h"

namespace vorn {

using namespace HomeSupport;

namespace {

// Picks the feature that a level-up has unlocked and brings the player to the town to be guided to
// it. The module's name waits in GameStatic::NewModuleUnlock until showGUIUnlockModule finds the
// town free to show it, with OnShowHomeComplete giving it another try. The bundle offers at fixed
// levels are checked separately.
constexpr int kOfferLevels[] = {20, 40, 60, 80, 120};

/// The first of those with the highest level; empty when none was unlocked.
std::string moduleUnlockedBetween(int preLevel, int level) {
  std::string chosen;
  ClampedInt highest(preLevel);
  for (const auto& [module, required] : GameConfig::RequireLevel()) {
    // Levels 9 to 15 with requirements 10, 15 and 15 first choose the 10, then the first 15; the
    // second fails because 15 is not above 15. The arena is never chosen.
    if (module == "arena_pve" || required.ToInt() <= highest || required.ToInt() > level) continue;
    chosen = module;
    highest = required.ToInt();
  }
  return chosen;
}

void guideAtNextShowing() { HomeController::OnShowHomeComplete += Routed(&MainGameController::showGUIUnlockModule); }

/// The town that a battle's result leads back to shows under the scene's loader, which goes once the town is shown.
void hideSceneLoaderOnce() {
  // Takes itself off first, so that it serves one showing only.
  HomeController::OnShowHomeComplete -= hideSceneLoaderOnce;
  LoadingController::Instance().HideLoadingForScene();
}

void returnToTownAndGuide() {
  // Modules are closed first because showGUIUnlockModule gives up while one is active, and the
  // guide is attached before ShowHome so that this showing triggers it.
  Router().CloseAllModuleActive();
  guideAtNextShowing();
  Router().ShowHome();
}

}  // namespace

void MainGameController::HandleLevelUp(int preLevel, int level) { ShowLevelUp(preLevel, level); }

void MainGameController::showModuleUnlock(int preLevel, int level) {
  const std::string module = moduleUnlockedBetween(preLevel, level);
  if (module.empty()) return;
  GameStatic::NewModuleUnlock = module;
  if (TutorialState::STEP_TUTORIAL >= 0 || HomeController::RESULT_ENDS_TUTORIAL) return guideAtNextShowing();
  if (homeController) return homeController->IsShowHome() ? showGUIUnlockModule() : returnToTownAndGuide();

  const ScreenRef<EndGameResult>& result = PopupController::Instance().endGameResult;
  if (!result.IsOpen()) return guideAtNextShowing();
  // The result's own callbacks are dropped, leaving the return to the town as the action added
  // here.
  result->ClearCallBack();
  result->AddAction([] {
    HomeController::OnShowHomeComplete += hideSceneLoaderOnce;
    returnToTownAndGuide();
  });
}

void MainGameController::showGUIUnlockModule() {
  if (GameStatic::NewModuleUnlock.empty() || TutorialState::STEP_TUTORIAL >= 0) return;
  // Leaves the name and the handler in place, so a later showing tries again.
  if (HaveCallBack() || CheckHaveModuleActive()) return;
  // Emptying the store as the name is read keeps the same unlock from being guided twice.
  const std::string module = std::exchange(GameStatic::NewModuleUnlock, {});
  HomeController::OnShowHomeComplete -= Routed(&MainGameController::showGUIUnlockModule);
  if (homeController) homeController->ShowGUIUnlockModule(module);
}

void MainGameController::checkShowEventLevelUp(int preLevel, int level) {
  for (const int offerLevel : kOfferLevels) {
    // A jump from 15 to 45 passes 20 and 40, but only 20 counts, as the loop returns at its first
    // match. Going from 20 to 21 matches nothing.
    if (offerLevel <= preLevel || offerLevel > level) continue;
    LevelUp::OnClose += Bind(dev2Module, &Dev2Module::OpenCustomizableBundle);
    return dev2Module->LoadAssetDataCustomizableBundle();
  }
}

}  // namespace vorn
