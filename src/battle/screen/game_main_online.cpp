#include "battle/screen/game_main_online.h"

#include "app/main_game_controller.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_command.h"
#include "core/constants/server_key.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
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
  SendServerRequest(ServerCommand::INIT_GAME, RealtimeObject::New());
}

// The start report goes out beside the battle, which never waits for it.
void GameMainOnline::initGameHandler(const RealtimeObject& response) {
  isSpectator = readsSpectator() && response.GetBool(ServerKey::IS_SPECTATOR);
  reportStart();
  GameMainRealtime::initGameHandler(response);
}

/// A spectator watches from side A.
Routine GameMainOnline::startInitGame(RealtimeObject response) {
  if (isSpectator) MyTeam = GameConstants::TEAM_A;
  return GameMainRealtime::startInitGame(std::move(response));
}

void GameMainOnline::showEndGame(const RealtimeObject& data) {
  GameMainBasic::showEndGame(data);
  PopupController::Instance().ShowResultEndGame(this, data, returnToLobby(), {}, GameConstants::DELAY_ENDGAME);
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
