// The router's operations for the fame wheel and the wishing wheels.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "core/game_static.h"
#include "rewards/wheels/fame_wheel_controller.h"
#include "rewards/wheels/wishing_wheel_controller.h"

namespace vorn {

// The steps are queued before the screen opens, which works because both lists are static. The
// home is hidden once the data answer has been handled or a kept screen is shown, and it returns
// when the screen closes.
void Dev2Module::ShowFameWheel() {
  MainGameController& router = MainGameController::Instance();
  FameWheelController::OnComplete += Bind(&router, &MainGameController::HideHandFocusHome);
  FameWheelController::OnComplete += Bind(&router, &MainGameController::HideHome);
  FameWheelController::OnClose += Bind(&router, &MainGameController::ShowInfoUserInHome);
  FameWheelController::OnClose += Bind(&router, &MainGameController::ShowHome);
  ScreenRegistry::Register(FameWheel, {.close = [] { MainGameController::Instance().dev2Module->HideFameWheel(); }});
  OpenScreen(FameWheel, {{"fame_wheel"}, "FameWheelLayout"}, [](FameWheelController& wheel, bool created) {
    // A new screen has no values yet and must load them; a kept one decides in OnShowWheel whether
    // its cached values will do.
    if (created) return wheel.InitData("");
    wheel.OnShowWheel();
  });
}

void Dev2Module::HideFameWheel() {
  // Does nothing if there is no screen. Close works even during a spin, unlike CallClose on this
  // controller.
  if (FameWheel) FameWheel->Close();
}

// quickOpen is handed to OnShow as the tab to open.
void MainGameController::ShowWishingWheel(int quickOpen) {
  GameStatic::GameState = Enums::GameState::Module;
  WishingWheelController::OnComplete += Bind(this, &MainGameController::HideHandFocusHome);
  WishingWheelController::OnComplete += Bind(this, &MainGameController::HideHome);
  WishingWheelController::OnClose += Bind(this, &MainGameController::ShowInfoUserInHome);
  WishingWheelController::OnClose += Bind(this, &MainGameController::ShowHome);
  ScreenRegistry::Register(WishingWheel, {.close = RouterStep(&MainGameController::HideWishingWheel)});
  OpenScreen(WishingWheel, {{"wishing_wheel"}, "WishingWheelLayout"},
             [quickOpen](WishingWheelController& wheel, bool created) {
               // Runs for new and kept screens alike, while the notices are touched only on
               // creation.
               wheel.OnShow(quickOpen);
               if (created) wheel.ShowNotifyFirstOpen();
             });
}

void MainGameController::HideWishingWheel() {
  // On this controller CallClose closes directly, without the spin test that its back action
  // makes.
  if (WishingWheel) WishingWheel->CallClose();
}

// Both wishing wheel routes open the same screen and differ only in the tab number, 1 for silver
// and 2 for gold.
SCREEN_ROUTE(FameWheel, FameWheelController, [] { MainGameController::Instance().dev2Module->ShowFameWheel(); })
SCREEN_ROUTE(WishingWheelSilver, WishingWheelController, [] { MainGameController::Instance().ShowWishingWheel(1); })
SCREEN_ROUTE(WishingWheelGold, WishingWheelController, [] { MainGameController::Instance().ShowWishingWheel(2); })

SCREEN_WITHOUT_ROUTE(
    WishingWheelEffectSpecialPiece, "the wishing wheel's reveal of a special piece",
    {.untapped = "only a turn that lands on a special piece reveals it, and taps do not choose the turn"})

}  // namespace vorn
