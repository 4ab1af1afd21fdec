// The router's operations for the first-payment offers, secret shopping, the newbie super wheel, the new-server
// promotion and mystery land.

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "boot/loading_controller.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/name_prefab_constant.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "home/data_gate.h"
#include "home/home_controller.h"
#include "net/http/service_helper.h"
#include "rewards/all_event_key.h"
#include "rewards/offers/first_payment_global_controller.h"
#include "rewards/offers/first_payment_manager.h"
#include "rewards/offers/newbie_super_wheel_controller.h"
#include "rewards/offers/popup_mystery_land.h"
#include "rewards/offers/promotion_new_server.h"
#include "rewards/offers/secret_shopping_controller.h"
#include "ui/popup_controller.h"

namespace vorn {

// Serves both a new and a kept screen, and registers how to close it before opening it.
void MainGameController::ShowFirstPayment(const JsonMap& DataInit) {
  ScreenRegistry::Register(FirstPayment, {.close = RouterStep(&MainGameController::HideFirstPayment)});
  OpenScreen(FirstPayment, {{"first_payment"}, "FirstPaymentLayout", Enums::TypeLoading::Waiting, GetNode()},
             [DataInit](FirstPaymentManager& offer, bool created) {
               offer.SetActive(true);
               // A new screen gets everything through Init. A kept one takes new data only when
               // some was passed, and is then shown again with what it has.
               if (created) return offer.Init(DataInit);
               if (DataInit) offer.UpdateDataInit(DataInit);
               offer.ShowEvent();
             });
}

void MainGameController::ShowFirstPaymentGlobal(const std::string& typeShow) {
  // Logged before the request goes out, so the view is counted even if the answer is not accepted.
  // typeShow tells what led here; the route below sends "click".
  VornSDKController::Instance().LogEvent("firstpay_gift_view", {{"type", typeShow}, {"user_level", UserInfo::Level}});
  ServiceHelper::Instance().Waited().GetInfoFirstPaymentGlobal(WhenAccepted([this](const JsonMap& answer) {
    ScreenRegistry::Register(FirstPaymentGlobal, {.close = RouterStep(&MainGameController::HideFirstPaymentGlobal)});
    OpenScreen(FirstPaymentGlobal,
               {{"first_payment_global"}, "FirstPaymentGlobalLayout", Enums::TypeLoading::Waiting, GetNode()},
               [answer](FirstPaymentGlobalController& offer, bool) { offer.Init(answer); });
  }));
}

// Does nothing when the screen does not exist; otherwise the screen runs its own closing steps.
// HideFirstPaymentGlobal works the same way.
void MainGameController::HideFirstPayment() {
  if (FirstPayment) FirstPayment->CallCloseFirstPayment();
}

void MainGameController::HideFirstPaymentGlobal() {
  if (FirstPaymentGlobal) FirstPaymentGlobal->CallCloseFirstPayment();
}

void MainGameController::ShowSecretShopping() {
  ServiceHelper::Instance().Waited().OnGetDataSecretShopping(WhenAccepted([this](const JsonMap& answer) {
    // The home gets its popup time from the same answer, before the screen opens. The test is
    // needed because the router may have no home at that moment, and the screen opens either way.
    if (homeController)
      homeController->InitTimeSecretShopping(answer.GetDictionary("data").GetInt("popup_time").Value());
    // Hangs under the popup controller's node, unlike the payment screens, which hang under the
    // router's.
    OpenScreen(SecretShopping,
               {{"secret_shopping"},
                "SecretShoppingLayout",
                Enums::TypeLoading::Waiting,
                PopupController::Instance().GetNode()},
               [answer](SecretShoppingController& offer, bool) { offer.Init(answer); });
  }));
}

void MainGameController::ShowNewbieSuperWheel() {
  ServiceHelper::Instance().Waited().OnGetDataNewbieSuperWheel(WhenAccepted([this](const JsonMap& answer) {
    // Must come before OpenScreen: the wheel's Init takes and runs OnComplete while filling, so a
    // handler added afterwards would miss this opening. Adding them only once the answer is here
    // keeps a request without an accepted answer from leaving handlers behind.
    NewbieSuperWheelController::OnClose += Bind(this, &MainGameController::ShowInfoUserInHome);
    NewbieSuperWheelController::OnComplete += Bind(this, &MainGameController::HideInfoUser);
    NewbieSuperWheelController::OnComplete += Bind(this, &MainGameController::HideHandFocusHome);
    OpenScreen(NewbieSuperWheel,
               {{"newbie_super_wheel"}, "NewbieSuperWheelLayout", Enums::TypeLoading::Waiting, GetNode()},
               [answer](NewbieSuperWheelController& wheel, bool) { wheel.Init(answer); });
  }));
}

void MainGameController::ShowPromotionNewServer() {
  ScreenRegistry::Register(
      NewServerPromotion, {.back = [] {
        // Looks the popup up when back is pressed rather than capturing it at registration, when
        // it may not exist yet; if it has gone, the press does nothing.
        if (const Ref<PromotionNewServer> popup = MainGameController::Instance().NewServerPromotion.Get())
          popup->onClose();
      }});
  // Opens at once with no request here, so Init gets no answer to work from.
  OpenScreen(NewServerPromotion,
             {{"promotion_new_server"},
              "PromotionNewServer",
              Enums::TypeLoading::Waiting,
              PopupController::Instance().GetNode()},
             [](PromotionNewServer& popup, bool) { popup.Init(); });
}

void Dev4Module::InitMysteryLand(const std::vector<DataGate>& gates) {
  ScreenRegistry::Register(mysteryLand, {.counted = false});
  // The gates are copied into the callback, so filling the popup does not depend on the caller's
  // list staying alive.
  OpenScreen(mysteryLand,
             {{"mystery_land"}, NamePrefabConstant::PopupMysteryLand, Enums::TypeLoading::Waiting, GetNode()},
             [gates](PopupMysteryLand& popup, bool) {
               popup.SetActive(true);
               popup.InitDataMysteryLand(gates);
             });
}

// Passes no data, so a kept first-payment screen is shown again with the data it already holds.
// The routes that follow call the same openers as the rest of the game, so their requests,
// handlers and logging apply there too.
SCREEN_ROUTE(FirstPayment, FirstPaymentManager, [] { MainGameController::Instance().ShowFirstPayment({}); })
SCREEN_ROUTE_WHILE(AllEventKey::FIRST_PAYMENT_GLOBAL, FirstPaymentGlobal, FirstPaymentGlobalController,
                   [] { MainGameController::Instance().ShowFirstPaymentGlobal("click"); })
SCREEN_ROUTE(SecretShopping, SecretShoppingController, [] { MainGameController::Instance().ShowSecretShopping(); })
SCREEN_ROUTE(NewbieSuperWheel, NewbieSuperWheelController,
             [] { MainGameController::Instance().ShowNewbieSuperWheel(); })
SCREEN_ROUTE(PromotionNewServer, PromotionNewServer, [] { MainGameController::Instance().ShowPromotionNewServer(); })

SCREEN_WITHOUT_ROUTE(PopupMysteryLand,
                     "the town's gate of the mystery land, which the sweeps of the town's buttons tap",
                     {"", {"MysteryLand"}})

}  // namespace vorn
