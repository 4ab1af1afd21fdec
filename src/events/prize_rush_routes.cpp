// The prize rush's window, opened from the town once the tracker is loaded.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "events/prize_rush_controller.h"
#include "events/prize_rush_helper.h"

namespace vorn {

void OpenPrizeRushWindow() {
  MainGameController& router = MainGameController::Instance();
  // Added at each opening because CallClose takes the handler out when it runs; without this,
  // closing would not lead back to the home screen.
  PrizeRushController::OnClose += Bind(&router, &MainGameController::ShowHome);
  // The closing function looks the module up when it is called and holds no reference to the
  // window.
  ScreenRegistry::Register(router.dev2Module->PrizeRush,
                           {.close = [] { MainGameController::Instance().dev2Module->HideEventPrizeRush(); }});
  OpenScreen(router.dev2Module->PrizeRush, {{NameAssetBundle::PRIZE_RUSH}, NamePrefabConstant::PrizeRushLayout},
             [](PrizeRushController& window, bool) { window.OnShow(); });
}

void Dev2Module::HideEventPrizeRush() {
  // Does nothing while there is no window.
  if (PrizeRush) PrizeRush->CallClose();
}

}  // namespace vorn
