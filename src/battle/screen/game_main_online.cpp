#include "battle/screen/game_main_online.h"

#include <utility>

#include "app/main_game_controller.h"
#include "app/scene_controller.h"
#include "boot/localised.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_command.h"
#include "core/constants/server_key.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/utilities/records.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "net/realtime/smart_fox_basic.h"
#include "ui/popup_controller.h"

namespace vorn {

void GameMainOnline::SendServerRequest(const std::string& cmd, const RealtimeObject& param,
                                       const Action<const RealtimeObject&>& callback) {
  if (cmd == ServerCommand::CHANGE_TURN && logsTurnChange()) Log::Debug("send change turn {}", param.ToJson());
  GameMainRealtime::SendServerRequest(cmd, param, callback);
}

void GameMainOnline::loadAssetBundle() { takeSceneBundles(bundleScene()); }

void GameMainOnline::initComponent() {
  GameMainRealtime::initComponent();
  btnExit->SetActive(true);
  showMapBackground();
}

void GameMainOnline::initServer() {
  if (const Ref<SmartFoxBasic> connection = lobbyConnection()) useConnection(connection);
  Log::Debug("initServer");
  markUnderWay();
  SendServerRequest(ServerCommand::INIT_GAME, RealtimeObject::New(), Bind(this, &GameMainOnline::onInitGameAnswered));
}

// The reply itself goes to the listener; an empty one is a time-out or a lost connection.
void GameMainOnline::onInitGameAnswered(const RealtimeObject& reply) {
  if (reply.Count() == 0) giveUpBattle();
}

// The start report goes out beside the battle, which is laid out without waiting for it, but is given up without it.
void GameMainOnline::initGameHandler(const RealtimeObject& response) {
  if (givenUp()) return;
  isSpectator = readsSpectator() && response.GetBool(ServerKey::IS_SPECTATOR);
  reportStart();
  GameMainRealtime::initGameHandler(response);
}

void GameMainOnline::initGameCompleteHandler(const RealtimeObject& response) {
  if (!givenUp()) GameMainRealtime::initGameCompleteHandler(response);
}

void GameMainOnline::giveUpBattle() {
  if (!IsEndGame) abandon();
}

void GameMainOnline::abandon() {
  if (!withdrawStart()) return;
  if (!IsEndGame) exitGame();
  releaseConnection();
  giveWayToConnectionAlert(returnToLobby());
}

/// A spectator watches from side A.
Routine GameMainOnline::startInitGame(RealtimeObject response) {
  if (isSpectator) MyTeam = GameConstants::TEAM_A;
  return GameMainRealtime::startInitGame(std::move(response));
}

// A server that gave up waiting for the start's payment ends the battle before it is played: nothing was charged,
// and the player is told that the connection failed rather than shown a defeat.
void GameMainOnline::showEndGame(const RealtimeObject& data) {
  if (startUnpaid()) return abandon();
  GameMainBasic::showEndGame(data);
  PopupController::Instance().ShowResultEndGame(this, data, returnToLobby(), {}, GameConstants::DELAY_ENDGAME);
  // What a voided battle gives back the server tells over the connection, as it voids it: only the server knows
  // whether the battle had begun as it ended, since an exit and a turn that it changed may cross.
  const RealtimeObject end = data.GetObject(ServerKey::DATA_END_GAME);
  currentWin = end.GetString(ServerKey::TEAM_WIN) == MyTeam;
  readEndRecord(end);
  playResultMusic(currentWin);

  const RealtimeObject log = end.GetObject(ServerKey::LOG_GAME);
  logPetGamePlayToFirebase(log, petUseLabel());
  log.PutString("os", GameUtilities::GetPlatformAssetBundle());
  const std::string info = log.ToJson();
  Log::Debug("dataEndGame {}", end.ToJson());
  Log::Debug("info {}", info);
  reportEnd(end, info, getLastLineUpFromLog(log, UserInfo::SmartFoxName()));
}

// The lobby of these modes does not hear of a rival who has gone, so the battle ends here: as the rival's exit would,
// with the result reported as a win, or, before the battle has begun, with the notice and the way back to the lobby.
void GameMainOnline::rivalQuitHandler(const RealtimeObject& response) {
  if (response.ContainsKey(ServerKey::DATA_END_GAME)) return onEndGameByUserHandler(response);
  if (IsEndGame || quitNoticeShown) return;
  quitNoticeShown = true;
  PopupController::Instance().ShowPopupAlert(Localised("rival_quit_game"),
                                             {.Callback =
                                                  [back = returnToLobby()] {
                                                    MainGameController::Instance().AddEventLoadSceneHomeComplete(back);
                                                    SceneController::Instance().LoadScene(GameConstants::HOME_SCENE, {},
                                                                                          Enums::TypeLoading::Slash);
                                                  },
                                              .TitleConfirm = "OK",
                                              .CanClose = false});
}

// By the time the home scene is back this screen is gone, so the way back holds only values.
Action<> GameMainOnline::returnToLobby() {
  const SmartFoxBasic::ResponseListener listener = Bind(this, &GameMainBasic::handleReponse);
  return [connection = smartFoxBasic, listener, reopen = lobbyReturn()] {
    if (connection) {
      connection->RemoveListenerResponse(listener);
      connection->JoinLobby();
    }
    MainGameController::Instance().HideInfoUser();
    reopen();
  };
}

std::optional<JsonMap> GameMainOnline::acceptedEnd(const std::string& result) const {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt(ServerKey::CODE) == 1) {
    const JsonMap data = answer.GetDictionary(ServerKey::DATA);
    return data ? data : JsonMap::New();
  }
  // The result's OK shows only once the rewards have been laid out, so a refusal lays out none.
  PopupController::Instance().ShowGiftRewardEndGame(JsonMap::New(), {}, "", "", {});
  return std::nullopt;
}

JsonMap GameMainOnline::giftOf(const JsonMap& data) {
  const JsonMap gift = data.GetDictionary(ServerKey::GIFT);
  return gift ? gift : JsonMap::New();
}

void GameMainOnline::showRewards(const JsonMap& gift, const std::string& module) {
  PopupController::Instance().ShowGiftRewardEndGame(gift, {}, "", module, {});
}

}  // namespace vorn
