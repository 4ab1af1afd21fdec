#include "guild/land_war/game_main_land_war.h"

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "battle/screen/battle_launch.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_command.h"
#include "core/constants/server_key.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "guild/land_war/land_war_controller.h"
#include "net/http/service_helper.h"
#include "net/realtime/smart_fox_basic.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

constexpr const char* kModule = "land_war";
constexpr const char* kMusic = "Gameplay_Landwar";

MainGameController& game() { return MainGameController::Instance(); }

}  // namespace

void MainGameController::OnHandlePlayLandWar(const RealtimeObject& push, const RealtimeArray& lineUps) {
  static constexpr BattleMode kLandWar{.launcher = "OnHandlePlayLandWar",
                                       .scene = GameConstants::LAND_WAR_SCENE,
                                       .loaderKey = "land_war",
                                       .loading = Enums::TypeLoading::LandWar,
                                       .sceneLoading = Enums::TypeLoading::Tower,
                                       .hidesWaiting = true};
  LaunchBattle(kLandWar, [&](BattleLaunch& launch) {
    Log::Error("OnHandlePlayLandWar {}", lineUps.ToJson());
    PopupController::Instance().HideLineUp();
    dev3Module->HideLandWar(false);
    launch.AddLineUps(lineUps);
    launch.background = std::to_string(push.GetInt("map_id"));
  });
}

void MainGameController::initLandWarGamePlay() { CreateBattleScreen<GameMainLandWar>(); }

void GameMainLandWar::SendServerRequest(const std::string& cmd, const RealtimeObject& param,
                                        const Action<const RealtimeObject&>& callback) {
  if (cmd == ServerCommand::CHANGE_TURN) Log::Debug("send change turn {}", param.ToJson());
  GameMainRealtime::SendServerRequest(cmd, param, callback);
}

void GameMainLandWar::loadAssetBundle() { takeSceneBundles(GameConstants::ARENA_PVP_SCENE); }

void GameMainLandWar::initComponent() {
  GameMainRealtime::initComponent();
  btnExit->SetActive(true);
  showMapBackground();
}

void GameMainLandWar::initServer() {
  if (game().dev3Module->LandWar) {
    if (const Ref<SmartFoxBasic> connection = game().dev3Module->LandWar->GetSmartFoxBasic()) {
      useConnection(connection);
    }
  }
  Log::Debug("initServer");
  SendServerRequest(ServerCommand::INIT_GAME, RealtimeObject::New());
}

/// A spectator watches from side A.
Routine GameMainLandWar::startInitGame(RealtimeObject response) {
  if (response.GetBool(ServerKey::IS_SPECTATOR)) MyTeam = GameConstants::TEAM_A;
  return GameMainRealtime::startInitGame(std::move(response));
}

void GameMainLandWar::playSoundGamePlay() { SoundController::Instance().PlaySoundMusic(kMusic, true); }

void GameMainLandWar::showEndGame(const RealtimeObject& data) {
  GameMainBasic::showEndGame(data);
  PopupController::Instance().ShowResultEndGame(this, data, &GameMainLandWar::reloadLandWard, {},
                                                GameConstants::DELAY_ENDGAME);
  const RealtimeObject end = data.GetObject(ServerKey::DATA_END_GAME);
  playResultMusic(end.GetString(ServerKey::TEAM_WIN) == MyTeam);

  const RealtimeObject log = end.GetObject(ServerKey::LOG_GAME);
  logPetGamePlayToFirebase(log, kModule);
  log.PutString("os", GameUtilities::GetPlatformAssetBundle());
  const std::string info = log.ToJson();
  Log::Debug("dataEndGame {}", end.ToJson());
  Log::Debug("info {}", info);
  const RealtimeObject lastLineUp = getLastLineUpFromLog(log, UserInfo::SmartFoxName());
  ServiceHelper::Instance().EndGameLandWar(Bind(this, &GameMainLandWar::callEndGameLandWarBossComplete),
                                           UserInfo::Level, GameStatic::CurrentPowerPointTeam, info,
                                           lastLineUp.ToJson());
}

void GameMainLandWar::callEndGameLandWarBossComplete(const std::string& text) {
  Log::Debug("callEndGameLandWarBossComplete {}", text);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(text);
  if (answer.GetInt(ServerKey::CODE) != 1) {
    return PopupController::Instance().ShowGiftRewardEndGame(JsonMap::New(), {}, "", "", {});
  }
  const JsonMap data = answer.GetDictionary(ServerKey::DATA);
  const JsonMap gift = data.ContainsKey(ServerKey::GIFT) ? data.GetDictionary(ServerKey::GIFT) : JsonMap::New();
  PopupController::Instance().ShowGiftRewardEndGame(gift, {}, "", kModule, {});
}

void GameMainLandWar::reloadLandWard() {
  if (const Ref<LandWarController> landWar = game().dev3Module->LandWar.Get()) {
    if (const Ref<SmartFoxBasic> connection = landWar->GetSmartFoxBasic()) connection->JoinLobby();
  }
  game().HideInfoUser();
  game().dev3Module->ShowLandWar(Enums::TypeLoading::Slash);
}

}  // namespace vorn
