// The router's operations for the four check-ins.

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "core/constants/url_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "engine/base/log.h"
#include "home/home_controller.h"
#include "home/home_support.h"
#include "net/http/service_helper.h"
#include "rewards/checkin/check_in_anniversary_controller.h"
#include "rewards/checkin/check_in_controller_ver2.h"
#include "rewards/checkin/check_in_manager.h"
#include "rewards/checkin/check_in_seven_day_controller.h"

namespace vorn {
namespace {

MainGameController& router() { return MainGameController::Instance(); }

void showCheckInDaily() {
  MainGameController& controller = router();
  ScreenRegistry::Register(controller.CheckInDaily, {.close = RouterStep(&MainGameController::HideCheckIn)});
  OpenScreen(controller.CheckInDaily, {{"check_in"}, "CheckInLayout"}, [](CheckInManager& panel, bool created) {
    MainGameController& controller = router();
    if (created) {
      panel.GetNode()->SetScale(1);
      panel.GetNode()->SetLocalPosition({0, 0});
    }
    panel.GetNode()->SetActive(true);
    if (controller.dataCheckInDaily) {
      panel.InitData(std::exchange(controller.dataCheckInDaily, {}));
    } else {
      panel.ShowCheckIn();
    }
    controller.HideInfoUser();
  });
}

/// The first version answers only the accounts that still use it; a refusal opens the second.
void getDataOldCheckInComplete(const std::string& result) {
  MainGameController& controller = router();
  JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (!answer) answer = JsonMap::New();
  controller.dataCheckInDaily = answer;
  HomeSupport::CacheForToday(UrlConstant::GET_DATA_CHECK_IN, answer);
  answer.Set("time_login", GameStatic::SERVER_TIME);
  if (answer.GetInt("code") != 1) return controller.ShowCheckInDailyVer2();
  if (const Ref<HomeController> home = controller.homeController.Get()) {
    home->CheckInDailyNotify(answer.GetDictionary("data").GetString("status") == "claim");
    home->ShowButtonCheckIn(0);
  }
  showCheckInDaily();
}

}  // namespace

void MainGameController::ShowCheckInSevenDay(const JsonMap& answer) {
  CheckInSevenDayController::OnComplete += Bind(this, &MainGameController::HideHandFocusHome);
  ScreenRegistry::Register(checkInSevenDayController,
                           {.close = RouterStep(&MainGameController::HideCheckInSevenDay),
                            .quit = RouterStep(&MainGameController::DestroyCheckInSevenDay)});
  OpenScreen(checkInSevenDayController, {{"checkin_seven_day"}, "CheckInSevenDay"},
             [answer](CheckInSevenDayController& screen, bool) {
               screen.SetActive(true);
               screen.InitData(answer);
             });
}

void MainGameController::ShowCheckInDaily() {
  if (isCheckInVer2) return ShowCheckInDailyVer2();
  ServiceHelper::Instance().Waited().OnGetDataCheckIn(getDataOldCheckInComplete);
}

void MainGameController::ShowCheckInDailyVer2() {
  // A refused or garbled answer opens nothing.
  ServiceHelper::Instance().Waited().OnGetDataCheckInVer2(WhenAccepted([](const JsonMap& answer) {
    CheckInControllerVer2::OnComplete += Bind(&router(), &MainGameController::HideHandFocusHome);
    CheckInControllerVer2::OnComplete += Bind(&router(), &MainGameController::HideInfoUser);
    CheckInControllerVer2::OnClose += Bind(&router(), &MainGameController::ShowInfoUserInHome);
    ScreenRegistry::Register(router().CheckInDailyVer2, {.close = RouterStep(&MainGameController::HideCheckInVer2)});
    OpenScreen(router().CheckInDailyVer2, {{"check_in_ver2"}, "CheckInVer2Layout"},
               [answer](CheckInControllerVer2& screen, bool created) {
                 if (created) {
                   screen.GetNode()->SetScale(1);
                   screen.GetNode()->SetLocalPosition({0, 0});
                 }
                 screen.InitData(answer);
               });
  }));
}

void MainGameController::ShowCheckInAnniversary() {
  Log::Info("ShowCheckInAnniversary ");
  ServiceHelper::Instance().Waited().OnGetDataCheckInAnniversary(WhenAccepted([](const JsonMap& answer) {
    OpenScreen(router().CheckInAnniversary, {{"check_in_anniversary"}, "CheckInAnniversaryLayout"},
               [answer](CheckInAnniversaryController& screen, bool) { screen.InitData(answer); });
  }));
}

void MainGameController::HideCheckIn() {
  if (CheckInDaily) CheckInDaily->CallClose();
}

void MainGameController::HideCheckInVer2() {
  if (CheckInDailyVer2) CheckInDailyVer2->CallClose();
}

SCREEN_ROUTE(CheckInDaily, CheckInControllerVer2, [] { MainGameController::Instance().ShowCheckInDaily(); })
SCREEN_ROUTE(CheckInSevenDay, CheckInSevenDayController, [] {
  MainGameController& router = MainGameController::Instance();
  ServiceHelper::Instance().Waited();
  router.GetDataCheckInSevenDay(Bind(&router, &MainGameController::ShowCheckInSevenDay));
})
SCREEN_ROUTE(CheckInAnniversary, CheckInAnniversaryController,
             [] { MainGameController::Instance().ShowCheckInAnniversary(); })

}  // namespace vorn
