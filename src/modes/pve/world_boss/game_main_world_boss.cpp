/*
 * Starts the world boss's battle from the lobby and reports its course to the server. The lobby's
 * controller passes the line-ups it received to OnHandlePlayWorldBoss, which hides the lobby and
 * launches the battle scene. The battle borrows the lobby's connection, so that controller has to
 * outlive the launch. The node, week and season are read from the end record and kept in fields,
 * because both the end report and the later analytics event need them. Afterwards the lobby's data
 * is requested afresh before it is shown.
 */
#include "modes/pve/world_boss/game_main_world_boss.h"

#include "app/main_game_controller.h"
#include "app/screen_registry.h"
#include "app/sound_controller.h"
#include "battle/screen/battle_launch.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_key.h"
#include "core/constants/sound_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "engine/base/log.h"
#include "modes/pve/world_boss_controller.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

constexpr const char* kModule = "world_boss";

MainGameController& game() { return MainGameController::Instance(); }

}  // namespace

// Runs from the lobby's onClientLoadAsset with the server's "list_asset". The lobby is hidden
// here, not closed: its connection is still needed by the battle. The background is the static
// name that the lobby's showBackground last worked out.
void MainGameController::OnHandlePlayWorldBoss(const RealtimeArray& lineUps) {
  static constexpr BattleMode kWorldBoss{.launcher = "OnHandlePlayWorldBoss",
                                         .scene = GameConstants::WORLD_BOSS_SCENE,
                                         .loaderKey = "world_boss",
                                         .loading = Enums::TypeLoading::WorldBoss,
                                         .sceneLoading = Enums::TypeLoading::Tower};
  LaunchBattle(kWorldBoss, [&](BattleLaunch& launch) {
    ServiceHelper::Instance().InsertLog("OnHandlePlayWorldBoss " + lineUps.ToJson());
    PopupController::Instance().HideLineUp();
    HideWorldBoss(false);
    launch.AddLineUps(lineUps);
    launch.background = WorldBossController::CURRENT_BG;
  });
}

void MainGameController::initWorldBossGamePlay() { CreateBattleScreen<GameMainWorldBoss>(); }

REGISTER_COMPONENT(GameMainWorldBoss)
SCREEN_WITHOUT_ROUTE(GameMainWorldBoss, "a battle, fought from the world boss's lobby")

Ref<SmartFoxBasic> GameMainWorldBoss::lobbyConnection() const {
  // Null once the lobby's controller is gone, so a caller has to allow for a battle without a
  // connection.
  return game().worldBossController ? game().worldBossController->GetSmartFoxBasic() : nullptr;
}

std::string GameMainWorldBoss::bundleScene() const { return GameConstants::ARENA_PVP_SCENE; }

void GameMainWorldBoss::reportStart() {
  // The way of paying is copied at the start, since the lobby's next showFightInfo may overwrite
  // the static before the end is logged.
  currentType = WorldBossController::TYPE_COST;
  ServiceHelper::Instance().UpdateStartGameWorldBoss(
      startReport([](const std::string& result) { Log::Debug("UpdateStartGameWorldBoss {}", result); }));
}

void GameMainWorldBoss::playSoundGamePlay() {
  SoundController::Instance().PlaySoundMusic(SoundConstant::GAME_PLAY_WORLD_BOSS, true);
}

void GameMainWorldBoss::readEndRecord(const RealtimeObject& end) {
  currentNode = end.GetInt("currentNode");
  currentWeek = end.GetInt("currentWeek");
  currentSeason = end.GetInt("currentSeason");
}

// Sends the three numbers that readEndRecord stored, so that must have run on the same record
// first. Damage and hit points come straight from the record, and the team's power is the one
// saved when the line-up was chosen.
void GameMainWorldBoss::reportEnd(const RealtimeObject& end, const std::string& info,
                                  const RealtimeObject& lastLineUp) {
  ServiceHelper::Instance().EndGameWorldBoss(
      Bind(this, &GameMainWorldBoss::callEndGameWorldBossComplete), end.GetLong("damage").Value(),
      end.GetLong(ServerKey::HP).Value(), currentNode.Value(), currentWeek.Value(), currentSeason.Value(),
      UserInfo::Level, GameStatic::CurrentPowerPointTeam, info, lastLineUp.ToJson());
}

// An end that acceptedEnd turns down yields no value, and then neither the event is logged nor the
// rewards shown.
void GameMainWorldBoss::callEndGameWorldBossComplete(const std::string& result) {
  Log::Debug("callEndGameWorldBossComplete {}", result);
  const std::optional<JsonMap> data = acceptedEnd(result);
  if (!data) return;
  VornSDKController::Instance().LogEvent(currentWin ? "guild_boss_gameplay_win" : "guild_boss_gameplay_lose",
                                         {{"user_level", UserInfo::Level},
                                          {"type", currentType},
                                          {"node", currentNode.Value()},
                                          {"week", currentWeek.Value()},
                                          {"season", currentSeason.Value()}});
  showRewards(giftOf(*data), kModule);
}

Action<> GameMainWorldBoss::lobbyReturn() const { return &GameMainWorldBoss::reloadWorldBoss; }

// The fresh lobby is waited for as from the town; a refused one leaves the player in the town.
void GameMainWorldBoss::reloadWorldBoss() {
  // Set before the request goes out, so that a refusal finds the way home already in place.
  WorldBossController::OnGetDataRefused = [] { game().ShowHome(); };
  ServiceHelper::Instance().Waited();
  game().GetInfoWorldBoss(Bind(&game(), &MainGameController::ShowWorldBoss));
}

}  // namespace vorn
