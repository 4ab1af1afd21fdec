// The router's operations for the mini-game events.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "boot/loading_controller.h"
#include "core/constants/name_asset_bundle.h"
#include "core/game_utilities.h"
#include "events/minigames/earth_wheel_controller.h"
#include "net/http/service_helper.h"

namespace vorn {

void MainGameController::ShowEarthWheel() {
  LoadingController::Instance().ShowWaiting();
  ServiceHelper::Instance().OnGetDataEarthWheel(WhenAccepted(Bind(this, [this](const JsonMap& reply) {
    EarthWheelController::OnComplete = Bind(this, &MainGameController::HideHome);
    EarthWheelController::OnClose = Bind(this, &MainGameController::ShowHome);
    OpenScreen(EarthWheel, {{NameAssetBundle::EARTH_WHEEL}, "EarthWheelLayout"},
               [reply](EarthWheelController& wheel, bool) { wheel.Init(reply); });
  })));
}

}  // namespace vorn
