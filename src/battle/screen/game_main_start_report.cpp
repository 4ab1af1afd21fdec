#include <algorithm>
#include <chrono>
#include <utility>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/scene_controller.h"
#include "battle/screen/game_main_basic.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_key.h"
#include "core/game_utilities.h"
#include "engine/base/log.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

/// The battle that waits for its start, or that is on its way to its end.
Ref<GameMainBasic> battleUnderWay;

/// A number that no earlier start of this player carries, from this run or an earlier one.
int64_t freshStartNumber() {
  static int64_t last = 0;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  last = std::max(last + 1, static_cast<int64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
  return last;
}

}  // namespace

bool GameMainBasic::HoldsBackRequestFailures() {
  return battleUnderWay && !battleUnderWay->IsEndGame &&
         (battleUnderWay->startAwaited || battleUnderWay->holdsBackFailuresOnceStarted());
}

void GameMainBasic::markUnderWay() { battleUnderWay = this; }

ON_RELOAD(GameMainBasic::EndBattleUnderWay)

void GameMainBasic::EndBattleUnderWay() {
  if (const Ref<GameMainBasic> battle = std::exchange(battleUnderWay, {})) battle->withdrawStart();
}

Action<const std::string&> GameMainBasic::startReport(Action<const std::string&> answered) {
  markUnderWay();
  startAwaited = true;
  // The report's failure is the battle's to tell, as soon as the command gives up, through its token and its retries.
  ServiceHelper::Instance().FailingTo(Bind(this, &GameMainBasic::giveUpForItsStart));
  return Bind(this, [this, answered = std::move(answered)](const std::string& result) {
    answered(result);
    onStartAnswered(result);
  });
}

void GameMainBasic::reportNumberedStart(void (ServiceHelper::*send)(const Action<const std::string&>&, int64_t),
                                        Action<const std::string&> answered) {
  startNumber = freshStartNumber();
  (ServiceHelper::Instance().*send)(startReport(std::move(answered)), startNumber);
}

void GameMainBasic::onStartAnswered(const std::string& result) {
  if (startWithdrawn) return;
  if (GameUtilities::ParseStringToDictionary(result).GetInt(ServerKey::CODE) != 1) return giveUpForItsStart();
  startAwaited = false;
  if (const Action<> held = std::exchange(heldForTheStart, {}); !IsEndGame) held();
}

void GameMainBasic::afterStartTaken(Action<> step) {
  if (startWithdrawn) return;
  if (startAwaited) {
    heldForTheStart = std::move(step);
    return;
  }
  step();
}

// The board is laid out beside the start report, but no turn of a battle that may give itself up for want of its start
// is one that the player has begun: until then the loading view stays over the board.
void GameMainBasic::beginFirstTurn(const RealtimeObject& response) {
  afterStartTaken([this, response] {
    openFirstTurn(response);
    playSoundGamePlay();
  });
}

bool GameMainBasic::withdrawStart() {
  if (std::exchange(startWithdrawn, true)) return false;
  if (std::exchange(startAwaited, false) && startNumber != 0) {
    ServiceHelper::Instance().WithdrawStartGame(
        [](const std::string& result) { Log::Debug("WithdrawStartGame {}", result); }, startNumber);
  }
  return true;
}

void GameMainBasic::giveWayToConnectionAlert(Action<> back) {
  withdrawStart();
  StopAllRoutines();
  leaveOnlyTheMap();
  LoadingController::Instance().HideLoadingForScene();
  PopupController::Instance().ShowPopupAlert(Localised("connection_error"),
                                             {.Callback =
                                                  [back = std::move(back)] {
                                                    MainGameController::Instance().AddEventLoadSceneHomeComplete(back);
                                                    SceneController::Instance().LoadScene(GameConstants::HOME_SCENE, {},
                                                                                          Enums::TypeLoading::Slash);
                                                  },
                                              .TitleConfirm = "OK",
                                              .CanClose = false,
                                              .Outage = true});
}

}  // namespace vorn
