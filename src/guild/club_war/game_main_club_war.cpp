/*
 * Launches the guild war's battle and handles its end. The launch hides only the lobby's content,
 * because the battle uses the connection that the lobby still holds. At the end, reportEnd builds
 * a summary from the log, offers it to the chat and reports the battle; the answer comes back in
 * callEndGameClubWarComplete, which shows the rewards and, after a win, hands that same summary to
 * the lobby. The summary waits in currentDataSend between the two, so it must be set before the
 * report goes out.
 */
#include "guild/club_war/game_main_club_war.h"

#include "app/chat_notices.h"
#include "app/main_game_controller.h"
#include "app/screen_registry.h"
#include "app/sound_controller.h"
#include "battle/screen/battle_launch.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/game_constants.h"
#include "core/constants/gift_key.h"
#include "core/constants/server_command.h"
#include "core/constants/server_key.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "events/event_accummulate_helper.h"
#include "guild/club_war/club_war_controller.h"
#include "net/http/service_helper.h"
#include "net/realtime/smart_fox_basic.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

constexpr const char* kModule = "club_war";

MainGameController& game() { return MainGameController::Instance(); }

JsonMap sideOf(const RealtimeObject& user, bool won) {
  // Only a winner's status holds a key; the names are stored under the keys that the lobby's
  // banner reads, so display_name becomes full_name here.
  return {{"status", won ? "victory" : ""},
          {"full_name", user.GetString("display_name")},
          {"club_name", user.GetString("club_name")},
          {"flag_icon", user.GetInt("flag_icon")},
          {"flag_pattern", user.GetInt("flag_pattern")},
          {"flag_color", user.GetInt("flag_color")}};
}

}  // namespace

void MainGameController::OnHandlePlayClubWar(const RealtimeArray& lineUps) {
  static constexpr BattleMode kClubWar{.launcher = "OnHandlePlayClubWar",
                                       .scene = GameConstants::CLUB_WAR_SCENE,
                                       .loaderKey = "club_war",
                                       .loading = Enums::TypeLoading::ClubWar,
                                       .sceneLoading = Enums::TypeLoading::Tower,
                                       .savesSettings = false};
  LaunchBattle(kClubWar, [&](BattleLaunch& launch) {
    ServiceHelper::Instance().InsertLog("OnHandlePlayClubWar " + lineUps.ToJson());
    PopupController::Instance().HideLineUpTeam3();
    HideClubWar(false);
    launch.AddLineUps(lineUps);
    launch.background = ClubWarController::CURRENT_BG;
  });
}

void MainGameController::initClubWarGamePlay() { CreateBattleScreen<GameMainClubWar>(); }

REGISTER_COMPONENT(GameMainClubWar)
SCREEN_WITHOUT_ROUTE(GameMainClubWar, "a battle, fought from the club war's lobby")

void GameMainClubWar::SendServerRequest(const std::string& cmd, const RealtimeObject& param,
                                        const Action<const RealtimeObject&>& callback) {
  if (cmd == ServerCommand::CHANGE_TURN) Log::Debug("send {}", param.ToJson());
  GameMainOnline::SendServerRequest(cmd, param, callback);
}

Ref<SmartFoxBasic> GameMainClubWar::lobbyConnection() const {
  // Empty when the lobby has gone, since the connection belongs to it and not to the battle.
  return game().clubWarController ? game().clubWarController->GetSmartFoxBasic() : Ref<SmartFoxBasic>{};
}

// The bundle goes by the boss scene's constant while kClubWar launches CLUB_WAR_SCENE, so changing
// one does not change the other.
std::string GameMainClubWar::bundleScene() const { return GameConstants::CLUB_BOSS_SCENE; }

void GameMainClubWar::playSoundGamePlay() { SoundController::Instance().PlaySoundMusic("Guild_War_Gameplay", true); }

JsonMap GameMainClubWar::parseLogToDataSendResult(const RealtimeObject& log) {
  const RealtimeArray users = log.GetArray("users");
  // An empty map stands for a log that cannot be summed up, and reportEnd tests for it before
  // posting to the chat.
  if (!users || users.Count() < 2) return JsonMap::New();
  const RealtimeObject left = users.GetObject(0);
  const RealtimeObject right = users.GetObject(1);
  if (!left || !right || !log.ContainsKey("win")) return JsonMap::New();
  const std::string win = log.GetString("win");
  // A win of "B" leaves the left status empty and gives the right one "victory"; a value that
  // names neither team leaves both empty.
  return JsonMap{{"left", sideOf(left, win == GameConstants::TEAM_A)}, {"right", sideOf(right, win == "B")}};
}

/// The result goes to the guild's chat, won or lost, before the report; only the log is reported.
void GameMainClubWar::reportEnd(const RealtimeObject& end, const std::string& info, const RealtimeObject&) {
  const RealtimeObject log = end.GetObject(ServerKey::LOG_GAME);
  currentDataSend = log ? parseLogToDataSendResult(log) : JsonMap::New();
  if (ChatNotices::OnSendResultGameClubWar && !currentDataSend.IsNullOrEmpty()) {
    ChatNotices::OnSendResultGameClubWar(currentDataSend);
  }
  ServiceHelper::Instance().EndGameClubWar(Bind(this, &GameMainClubWar::callEndGameClubWarComplete), info);
}

// The result completes whatever the answer, and is then filled again with the rewards.
void GameMainClubWar::callEndGameClubWarComplete(const std::string& result) {
  Log::Debug("callEndGameClubWarComplete {}", result);
  PopupController::Instance().ShowGiftRewardEndGame(JsonMap::New(), {}, "", "", {});
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Any code but 1 ends here: the empty result shown above stays, with no rewards, no logged event
  // and no word to the lobby.
  if (answer.GetInt(ServerKey::CODE) != 1) return;
  VornSDKController::Instance().LogEvent(currentWin ? "club_war_gameplay_win" : "club_war_gameplay_lose",
                                         {{"user_level", UserInfo::Level}});
  const JsonMap data = answer.GetDictionary(ServerKey::DATA);
  const JsonMap gift = giftOf(data);
  // The elo change is added to the gift before showRewards, so that it is passed on with the
  // rewards.
  gift.Set(GiftKey::ELO_CLUB_WAR, data.GetInt("delta_elo"));
  showRewards(gift, kModule);
  // A defeat has had its rewards by now; the lobby's summary and the event points are for a win
  // only.
  if (!currentWin) return;
  if (ClubWarController::OnSendResultGameClubWar) ClubWarController::OnSendResultGameClubWar(currentDataSend);
  EventAccummulateHelper::AddPoint("accumulate_arena", gift.GetInt("accumulate_arena_point").Value(),
                                   EventAccummulateHelper::TYPE_CLUB_WAR);
}

Action<> GameMainClubWar::lobbyReturn() const { return reLoadClubWar; }

// The lobby is still there: the server's next login answer shows its content again.
void GameMainClubWar::reLoadClubWar() {
  // ShowClubWar leaves hiding the home screen to the login answer, so it is hidden here at once.
  game().HideHome();
  game().ShowClubWar();
}

}  // namespace vorn
