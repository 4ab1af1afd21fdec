// The router's operations for the altar.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "home/home_controller.h"
#include "shop/altar/altar_controller.h"

namespace vorn {

// The level gate comes first, so a refused opening adds no hooks. They must be in place before
// OpenScreen, because InitData runs OnInitComplete.
void MainGameController::ShowAltar() {
  if (!PassesLevelGate("altar")) return;
  AltarController::OnInitComplete += Bind(this, &MainGameController::HideHome);
  AltarController::OnInitComplete += Bind(this, &MainGameController::HideInfoUser);
  AltarController::OnClose += Bind(this, &MainGameController::ShowHome);
  ScreenRegistry::Register(altarController, {.close = RouterStep(&MainGameController::HideAltar), .counted = false});
  OpenScreen(altarController, {{"altar"}, "AltarController"}, [](AltarController& altar, bool) {
    altar.SetActive(true);
    altar.InitData();
  });
}

// Switches the screen off without destroying it, then runs the closing hooks, among them ShowHome.
// If there is no altar, the hooks do not run either.
void MainGameController::HideAltar() {
  if (!altarController) return;
  altarController->SetActive(false);
  AltarController::OnClose();
}

void MainGameController::OpenAltarFromHome() {
  AltarController::OnClose += Bind(this, &MainGameController::ShowInfoUserInHome);
  if (homeController) homeController->CallShowAltar();
}

SCREEN_ROUTE(Altar, AltarController, [] { MainGameController::Instance().ShowAltar(); })

}  // namespace vorn
