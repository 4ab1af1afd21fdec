/*
 * Takes a land-war attack from the server's push to its rewards and back to the lobby. The
 * launcher hides the lobby and fills the battle's line-ups and background; the screen then plays
 * over the lobby's own connection. The end goes to the server by a separate service call, whose
 * accepted answer brings the gift.
 */
#include "guild/land_war/game_main_land_war.h"

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_registry.h"
#include "app/sound_controller.h"
#include "battle/screen/battle_launch.h"
#include "core/constants/game_constants.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "engine/base/log.h"
#include "guild/land_war/land_war_controller.h"
#include "net/http/service_helper.h"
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
                                       .sceneLoading = Enums::TypeLoading::Tower};
  // The lambda holds push and lineUps by reference, so it has to run before this function returns.
  LaunchBattle(kLandWar, [&](BattleLaunch& launch) {
    Log::Debug("OnHandlePlayLandWar {}", lineUps.ToJson());
    PopupController::Instance().HideLineUp();
    // The lobby is hidden but must keep its connection, which lobbyConnection() hands to the
    // battle.
    dev3Module->HideLandWar(false);
    launch.AddLineUps(lineUps);
    // The background is named by the map's number as text: map_id 3 gives "3".
    launch.background = std::to_string(push.GetInt("map_id").Value());
  });
}

void MainGameController::initLandWarGamePlay() { CreateBattleScreen<GameMainLandWar>(); }

REGISTER_COMPONENT(GameMainLandWar)
SCREEN_WITHOUT_ROUTE(GameMainLandWar, "a battle, fought from the land war's lobby")

Ref<SmartFoxBasic> GameMainLandWar::lobbyConnection() const {
  // Null when the lobby no longer exists.
  return game().dev3Module->LandWar ? game().dev3Module->LandWar->GetSmartFoxBasic() : nullptr;
}

std::string GameMainLandWar::bundleScene() const { return GameConstants::ARENA_PVP_SCENE; }

void GameMainLandWar::playSoundGamePlay() { SoundController::Instance().PlaySoundMusic(kMusic, true); }

/// The server knows who won: the report names no winner.
void GameMainLandWar::reportEnd(const RealtimeObject&, const std::string& info, const RealtimeObject& lastLineUp) {
  ServiceHelper::Instance().EndGameLandWar(Bind(this, &GameMainLandWar::callEndGameLandWarBossComplete),
                                           UserInfo::Level, GameStatic::CurrentPowerPointTeam, info,
                                           lastLineUp.ToJson());
}

void GameMainLandWar::callEndGameLandWarBossComplete(const std::string& text) {
  Log::Debug("callEndGameLandWarBossComplete {}", text);
  // An answer that acceptedEnd() turns down yields no value, and no rewards are shown from here.
  if (const std::optional<JsonMap> data = acceptedEnd(text)) showRewards(giftOf(*data), kModule);
}

// A static function rather than a binding to this screen, so the return still works once the
// screen has gone.
Action<> GameMainLandWar::lobbyReturn() const { return &GameMainLandWar::reloadLandWard; }

// The lobby opens again as from the town, under the town's loader, which goes once its waits have ended.
void GameMainLandWar::reloadLandWard() { game().dev3Module->ShowLandWar(); }

}  // namespace vorn
