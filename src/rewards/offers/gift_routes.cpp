// The router's operations for the gift-code popup.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "core/constants/name_prefab_constant.h"
#include "rewards/offers/gift_code_controller.h"

namespace vorn {

// The handler is added before the screen opens, because InitData takes and runs the action; added
// afterwards, it would wait for the next opening.
void MainGameController::ShowGiftCode() {
  GiftCodeController::OnComplete += Bind(this, &MainGameController::HideHandFocusHome);
  OpenScreen(giftCodeController, {{"giftcode_popupgift"}, NamePrefabConstant::GiftCodeController},
             [](GiftCodeController& popup, bool) {
               // Filled before it is made visible, so the previous code is not seen.
               popup.InitData();
               popup.SetActive(true);
             });
}

SCREEN_ROUTE(GiftCode, GiftCodeController, [] { MainGameController::Instance().ShowGiftCode(); })

}  // namespace vorn
