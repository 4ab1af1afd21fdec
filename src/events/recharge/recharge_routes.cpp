// The router's steps after a store payment that concern the recharge events.

#include "app/main_game_controller.h"
#include "events/recharge/recharge_notices.h"
#include "shop/offers/recharge_continuously_controller.h"

namespace vorn {

void MainGameController::ResetAllEventAfterPayment() {
  DropRechargeWindowData();
  if (RechargeContinuously.IsOpen()) RechargeContinuously->Init();
}

}  // namespace vorn
