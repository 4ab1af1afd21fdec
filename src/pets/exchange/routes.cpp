// The router's operations on the pet exchange screen.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "pets/exchange/exchange_pet_controller.h"

namespace vorn {

// All handlers are added before OpenScreen, so that they are in place by the time the screen runs
// its InitData.
void MainGameController::ShowExchangePet(Enums::TypeExChange typeExchange) {
  ExchangePetController::OnComplete += Bind(this, &MainGameController::HideHandFocusHome);
  ExchangePetController::OnComplete += Bind(this, &MainGameController::HideHome);
  ExchangePetController::OnClose += Bind(this, &MainGameController::ShowInfoUserInHome);
  ExchangePetController::OnClose += Bind(this, &MainGameController::ShowHome);
  ScreenRegistry::Register(ExchangePet, {.close = RouterStep(&MainGameController::HideExchangePet)});
  // The type is captured by value, so the callback still holds it if it runs after this call has
  // returned.
  OpenScreen(ExchangePet, {{NameAssetBundle::EXCHANGE_PET}, NamePrefabConstant::ExchangePetLayout},
             [typeExchange](ExchangePetController& screen, bool) { screen.InitData(typeExchange); });
}

// Does nothing when no screen is held; otherwise the screen closes itself through its own
// OnCloseModule.
void MainGameController::HideExchangePet() {
  if (ExchangePet) ExchangePet->OnCloseModule();
}

// A route has no exchange type to pass on, so this way in opens the screen with None.
SCREEN_ROUTE(ExchangePet, ExchangePetController,
             [] { MainGameController::Instance().ShowExchangePet(Enums::TypeExChange::None); })

}  // namespace vorn
