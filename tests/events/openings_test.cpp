// The event windows that wait, as they open, for an answer that is on its way.

#include <gtest/gtest.h>

#include <string>

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "boot/loading_controller.h"
#include "core/constants/url_constant.h"
#include "events/event_accummulate_helper.h"
#include "events/prize_rush_helper.h"
#include "net/http/service_helper.h"
#include "net/wait_hold.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

MainGameController& router() { return MainGameController::Instance(); }

struct Opening {
  const char* name;
  /// The answer that the window waits for, which the test holds back.
  const char* awaited;
  /// Asks for it again, as the town does when it is not in yet.
  void (*ask)();
  void (*open)();
  const char* shown;
};

const Opening kOpenings[] = {
    {"PrizeRush", UrlConstant::GET_DATA_PRIZE_RUSH,
     [] {
       PrizeRushHelper::IsInit = false;
       router().dev2Module->InitPrizeRush();
     },
     [] { router().dev2Module->ShowPrizeRush(); }, "PrizeRushLayout/btnClaim"},
    {"EventRecharge", UrlConstant::GET_INFO_ACCUMULATE_GENERAL,
     [] {
       EventAccummulateHelper::ClearData();
       ServiceHelper::Instance().OnGetDataAccumulateGeneral(EventAccummulateHelper::InitAccumulate, "");
     },
     [] { router().ShowEventRecharge(0, {}); }, "EventRechargeLayout/transParentEvent"},
};

class OpeningWhileItsAnswerComes : public testing::TestWithParam<Opening> {};

/// The window waits for its answer behind the overlay. A wait that was up when it began, such as that of a request
/// whose answer leads to the window, may end first: the overlay stays up over the town until the window is there, and
/// then comes down.
TEST_P(OpeningWhileItsAnswerComes, OutlastsAWaitThatEndsFirst) {
  const Opening& opening = GetParam();
  Game game;
  game.Network().Delay(opening.awaited, 3);
  opening.ask();
  WaitHold other = WaitHold::Show();
  opening.open();
  game.Frames(2);
  other.Release();
  game.Wait(1s);
  EXPECT_TRUE(LoadingController::Instance().CheckWating()) << "the town could be tapped while the answer came";
  game.WaitFor(opening.shown);
  game.Settle();
  EXPECT_FALSE(LoadingController::Instance().CheckWating());
}

INSTANTIATE_TEST_SUITE_P(Events, OpeningWhileItsAnswerComes, testing::ValuesIn(kOpenings),
                         [](const testing::TestParamInfo<Opening>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorn
