#include "modes/pve/world_boss/game_main_world_boss.h"

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "battle/screen/battle_launch.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_command.h"
#include "core/constants/server_key.h"
#include "core/constants/sound_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "modes/pve/world_boss_controller.h"
#include "net/http/service_helper.h"
#include "net/realtime/smart_fox_basic.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

constexpr const char* kModule = "world_boss";

MainGameController& game() { return MainGameController::Instance(); }

void onStartReported(const std::string& result) {
  Log::Debug("UpdateStartGameWorldBoss {}", result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  const JsonMap data = answer.GetDictionary(ServerKey::DATA);
  if (answer.GetInt(ServerKey::CODE) == 1 && data.ContainsKey("battle_ticket")) {
    UserInfo::BattleTicket = data.GetInt("battle_ticket");
  }
}

}  // namespace

void MainGameController::OnHandlePlayWorldBoss(const RealtimeArray& lineUps) {
  static constexpr BattleMode kWorldBoss{.launcher = "OnHandlePlayWorldBoss",
                                         .scene = GameConstants::WORLD_BOSS_SCENE,
                                         .loaderKey = "world_boss",
                                         .loading = Enums::TypeLoading::WorldBoss,
                                         .sceneLoading = Enums::TypeLoading::Tower,
                                         .hidesWaiting = true};
  LaunchBattle(kWorldBoss, [&](BattleLaunch& launch) {
    ServiceHelper::Instance().InsertLog("OnHandlePlayWorldBoss " + lineUps.ToJson());
    PopupController::Instance().HideLineUp();
    HideWorldBoss(false);
    launch.AddLineUps(lineUps);
    launch.background = WorldBossController::CURRENT_BG;
  });
}

void MainGameController::initWorldBossGamePlay() { CreateBattleScreen<GameMainWorldBoss>(); }

void GameMainWorldBoss::SendServerRequest(const std::string& cmd, const RealtimeObject& param,
                                          const Action<const RealtimeObject&>& callback) {
  if (cmd == ServerCommand::CHANGE_TURN) Log::Debug("send change turn {}", param.ToJson());
  GameMainRealtime::SendServerRequest(cmd, param, callback);
}

void GameMainWorldBoss::loadAssetBundle() { takeSceneBundles(GameConstants::ARENA_PVP_SCENE); }

void GameMainWorldBoss::initComponent() {
  GameMainRealtime::initComponent();
  btnExit->SetActive(true);
  showMapBackground();
}

void GameMainWorldBoss::initServer() {
  if (game().worldBossController) {
    if (const Ref<SmartFoxBasic> connection = game().worldBossController->GetSmartFoxBasic()) useConnection(connection);
  }
  Log::Debug("initServer");
  SendServerRequest(ServerCommand::INIT_GAME, RealtimeObject::New());
}

void GameMainWorldBoss::initGameHandler(const RealtimeObject& response) {
  currentType = WorldBossController::TYPE_COST;
  ServiceHelper::Instance().UpdateStartGameWorldBoss(onStartReported);
  GameMainRealtime::initGameHandler(response);
}

/// A spectator watches from side A.
Routine GameMainWorldBoss::startInitGame(RealtimeObject response) {
  if (response.GetBool(ServerKey::IS_SPECTATOR)) MyTeam = GameConstants::TEAM_A;
  return GameMainRealtime::startInitGame(std::move(response));
}

void GameMainWorldBoss::playSoundGamePlay() {
  SoundController::Instance().PlaySoundMusic(SoundConstant::GAME_PLAY_WORLD_BOSS, true);
}

void GameMainWorldBoss::showEndGame(const RealtimeObject& data) {
  GameMainBasic::showEndGame(data);
  PopupController::Instance().ShowResultEndGame(this, data, Bind(this, &GameMainWorldBoss::reloadWorldBoss), {},
                                                GameConstants::DELAY_ENDGAME);
  const RealtimeObject end = data.GetObject(ServerKey::DATA_END_GAME);
  currentWin = end.GetString(ServerKey::TEAM_WIN) == MyTeam;
  currentNode = end.GetInt("currentNode");
  currentWeek = end.GetInt("currentWeek");
  currentSeason = end.GetInt("currentSeason");
  playResultMusic(currentWin);

  const RealtimeObject log = end.GetObject(ServerKey::LOG_GAME);
  logPetGamePlayToFirebase(log, kModule);
  log.PutString("os", GameUtilities::GetPlatformAssetBundle());
  const std::string info = log.ToJson();
  Log::Debug("dataEndGame {}", end.ToJson());
  Log::Debug("info {}", info);
  const int64_t damage = end.GetLong("damage");
  const int64_t hp = end.GetLong(ServerKey::HP);
  const RealtimeObject lastLineUp = getLastLineUpFromLog(log, UserInfo::SmartFoxName());
  ServiceHelper::Instance().EndGameWorldBoss(Bind(this, &GameMainWorldBoss::callEndGameWorldBossComplete), damage, hp,
                                             currentNode, currentWeek, currentSeason, UserInfo::Level,
                                             GameStatic::CurrentPowerPointTeam, info, lastLineUp.ToJson());
}

void GameMainWorldBoss::callEndGameWorldBossComplete(const std::string& result) {
  Log::Debug("callEndGameWorldBossComplete {}", result);
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt(ServerKey::CODE) != 1) {
    // The result's OK shows only once the rewards have been laid out, so a refusal lays out none.
    return PopupController::Instance().ShowGiftRewardEndGame(JsonMap::New(), {}, "", "", {});
  }
  VornSDKController::Instance().LogEvent(currentWin ? "guild_boss_gameplay_win" : "guild_boss_gameplay_lose",
                                         {{"user_level", UserInfo::Level},
                                          {"type", currentType},
                                          {"node", currentNode},
                                          {"week", currentWeek},
                                          {"season", currentSeason}});
  const JsonMap data = answer.GetDictionary(ServerKey::DATA);
  const JsonMap gift = data.ContainsKey(ServerKey::GIFT) ? data.GetDictionary(ServerKey::GIFT) : JsonMap::New();
  PopupController::Instance().ShowGiftRewardEndGame(gift, {}, "", kModule, {});
}

void GameMainWorldBoss::reloadWorldBoss() {
  releaseConnection();
  if (smartFoxBasic) smartFoxBasic->JoinLobby();
  game().HideInfoUser();
  game().GetInfoWorldBoss(Bind(&game(), &MainGameController::ShowWorldBoss));
}

}  // namespace vorn
