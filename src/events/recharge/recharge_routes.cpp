// The router's operations of the recharge event window, and its steps after a store payment.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "boot/asset_url_helper.h"
#include "core/constants/name_prefab_constant.h"
#include "core/vorn_logger.h"
#include "engine/scene/routine.h"
#include "events/event_accummulate_helper.h"
#include "events/recharge/event_recharge_controller.h"
#include "events/recharge/recharge_notices.h"
#include "net/wait_hold.h"
#include "rewards/all_event_key.h"
#include "shop/offers/recharge_continuously_controller.h"

namespace vorn {
namespace {

constexpr const char* kBundle = "event_recharge";
// Running any one of these makes the window wait for the tracker's data.
constexpr const char* kAccumulationEvents[] = {AllEventKey::ACCUMULATE_PVP, AllEventKey::ACCUMULATE_RECHARGE_GEM,
                                               AllEventKey::ACCUMULATE_WHEEL_COIN, AllEventKey::ACCUMULATE_SUMMON};

void openEventRecharge(int tabEvent, Action<> cbLoadComplete) {
  MainGameController& router = MainGameController::Instance();
  // These actions run once and are then gone, so they are added at each opening. They must be in
  // place before OpenScreen, because showing a tab is what runs CallBackLoadComplete.
  EventRechargeController::OnClose += Bind(&router, &MainGameController::ShowHome);
  EventRechargeController::CallBackLoadComplete += std::move(cbLoadComplete);
  EventRechargeController::CallBackLoadComplete += Bind(&router, &MainGameController::HideHandFocusHome);
  ScreenRegistry::Register(router.EventRecharge, {.close = RouterStep(&MainGameController::HideEventRecharge)});
  OpenScreen(router.EventRecharge, {{kBundle}, NamePrefabConstant::EventRechargeLayout},
             [tabEvent](EventRechargeController& window, bool) {
               window.SetActive(true);
               window.OnShow(tabEvent);
             });
}

/// The accumulation tabs read the tracker, so the window waits for its answer while one of those events runs, and
/// for the season's background; the player waits behind `wait` until the window opens, or the routine is stopped.
Routine iEnumGetDataEventAccumulate(WaitHold wait, int tabEvent, Action<> cbLoadComplete) {
  MainGameController& router = MainGameController::Instance();
  // One running event is enough: the flag polled below is shared by them all, so the loop stops at
  // the first match. With none running, the tracker is not waited for.
  for (const char* key : kAccumulationEvents) {
    if (!router.CheckEventIsRunning(key)) continue;
    // Polls once a second without a time limit, so the routine goes on only when the tracker has
    // its data.
    while (!EventAccummulateHelper::IsHaveData) {
      VornLogger::Log("EventAccummulate chua load xong ");
      co_await Seconds(1);
    }
    break;
  }
  const JsonMap background = router.GetDataEventByKey(AllEventKey::BACKGROUND_ACCUMMULATE);
  // No background record means no picture to load, so the window opens at once.
  if (!background) co_return openEventRecharge(tabEvent, std::move(cbLoadComplete));
  const std::string picture = background.GetDictionary("config").GetString("texture_name");
  // Awaited, so the window does not open until the load has finished.
  co_await AssetURLHelper::LoadTextureEventSeason(picture, {});
  openEventRecharge(tabEvent, std::move(cbLoadComplete));
}

}  // namespace

void MainGameController::ShowEventRecharge(int tabEvent, Action<> cbLoadComplete) {
  // The hold is created before the routine starts and passed by value, so it lives in the
  // routine's frame and goes when the routine ends or is stopped.
  StartRoutine(iEnumGetDataEventAccumulate(WaitHold::Show(), tabEvent, std::move(cbLoadComplete)));
}

void MainGameController::ReShowEventRecharge() {
  // Closing the window used up the earlier actions, so they are added again before ReShow;
  // otherwise the next close would not lead back to the home screen.
  EventRechargeController::OnClose += Bind(this, &MainGameController::ShowHome);
  EventRechargeController::CallBackLoadComplete += Bind(this, &MainGameController::HideHandFocusHome);
  if (EventRecharge) EventRecharge->ReShow();
}

void MainGameController::HideEventRecharge() {
  if (EventRecharge) EventRecharge->CallCloseEvent();
}

void DropRechargeWindowData() {
  MainGameController& router = MainGameController::Instance();
  if (router.EventRecharge) router.EventRecharge->ResetDataEvent();
}

// A payment can change the amounts on the ladders, so held answers are dropped and fetched at the
// next showing. The continuous recharge screen is set up again only while it is open.
void MainGameController::ResetAllEventAfterPayment() {
  DropRechargeWindowData();
  if (RechargeContinuously.IsOpen()) RechargeContinuously->Init();
}

// Passing 0 lets the window choose its preferred tab.
SCREEN_ROUTE(EventRecharge, EventRechargeController, [] { MainGameController::Instance().ShowEventRecharge(0, {}); })

}  // namespace vorn
