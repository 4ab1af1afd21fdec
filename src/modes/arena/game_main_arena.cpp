/*
 * Runs an arena battle against a stored team, from the launch to the rewards. OnHandlePlayArena
 * gathers the assets of both teams, and the screen then plays against a rules host attached on the
 * device, which takes the requests directly. When the battle ends, showEndGame opens the result
 * and keeps the outcome, the rival's id, the log text and the last line-up in fields, because the
 * report may have to wait for a check of the log. report sends those fields, and
 * callWinArenaComplete takes the answer into the reward popup, the elo and the trackers.
 */
#include "modes/arena/game_main_arena.h"

#include "app/main_game_controller.h"
#include "app/screen_registry.h"
#include "app/sound_controller.h"
#include "battle/rules/variants/server_game_logic_arena.h"
#include "battle/screen/battle_launch.h"
#include "battle/screen/end_game_result.h"
#include "battle/screen/local_battle_host.h"
#include "boot/loading_controller.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_command.h"
#include "core/constants/server_key.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/opponents/data_player_arena.h"
#include "core/player/user_info.h"
#include "core/utilities/settings.h"
#include "engine/scene/clock.h"
#include "engine/ui/button.h"
#include "events/event_accummulate_helper.h"
#include "modes/arena/arena_challenge_helper.h"
#include "net/http/service_helper.h"
#include "net/realtime/sfs_chat.h"
#include "rewards/achievement_helper.h"
#include "rewards/newbie_mission_helper.h"
#include "rewards/quest_daily_helper.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

constexpr const char* kModule = "arena_pve";

MainGameController& game() { return MainGameController::Instance(); }

/// The result's OK leads back to the lobby.
void reLoadArena() {
  game().HideHome();
  game().HideInfoUser();
  game().ShowArenaPVE();
}

}  // namespace

void MainGameController::OnHandlePlayArena(const Shared<DataPlayerArena>& rival) {
  static constexpr BattleMode kArena{.launcher = "OnHandlePlayArena",
                                     .scene = GameConstants::ARENA_SCENE,
                                     .loaderKey = "arena",
                                     .loading = Enums::TypeLoading::Arena};
  LaunchBattle(kArena, [&](BattleLaunch& launch) {
    ServiceHelper::Instance().InsertLog("OnHandlePlayArena user_id" + rival->UserId);
    UserInfo::dataPlayerArena = rival;
    HideArena();
    // A boss is described by one pet id with its supports and guardian. A player's team is a map
    // from slot to record, so its pets have to be picked out slot by slot.
    if (rival->IsBoss) {
      launch.AddSupports(rival->Support);
      launch.AddPet(rival->BossId);
      launch.AddGuardian(rival->Guardian);
    } else {
      for (const auto& [slot, value] : rival->LineUp) {
        const JsonMap record = value.AsMap();
        if (slot == "guardian") {
          // The guardian's slot holds a guardian id rather than a pet id, so it is converted
          // before it can be loaded as a pet.
          launch.AddPet(GameConstants::GuardianPetId(record.GetInt(ServerKey::GUARDIAN_ID).Value()));
        } else {
          // A skin below 1 is raised to 1: a record with skin 0 loads skin 1, and one with skin 3
          // keeps 3.
          launch.AddPet(record.GetInt(ServerKey::PET_ID).Value(), std::max(1, record.GetInt(ServerKey::SKIN).Value()));
        }
      }
    }
    launch.AddTeam(GameUtilities::GetCurrentDataTeam());
    launch.background = "ArenaBg_small";
    LoadingController::Instance().ShowLoading(100, Enums::TypeLoading::Arena);
  });
}

void MainGameController::initArenaGamePlay() { CreateBattleScreen<GameMainArena>(); }

REGISTER_COMPONENT(GameMainArena)
SCREEN_WITHOUT_ROUTE(GameMainArena, "a battle, fought from the lobby of the arena against stored teams",
                     {"ArenaPVE", {"ArenaController/Start/btnStart", "btnOkay"}})

void GameMainArena::loadAssetBundle() { takeSceneBundles(GameConstants::ARENA_SCENE); }

void GameMainArena::initComponent() {
  GameMainBasic::initComponent();
  btnExit->SetActive(true);
  // Attaches the rules that initServer's INIT_GAME request is meant for; no realtime connection is
  // set up for this battle.
  useRules(LocalBattleHost::Attach<ServerGameLogicArena>(serverSide));
  showMapBackground();
}

void GameMainArena::initServer() {
  const RealtimeObject request = RealtimeObject::New();
  putLineUp(request);
  serverGameLogicBasic->HandleClientRequest(ServerCommand::INIT_GAME, request);
}

void GameMainArena::playSoundGamePlay() { SoundController::Instance().PlaySoundMusic("GamePlay_Arena", true); }

void GameMainArena::showEndGame(const RealtimeObject& data) {
  GameMainBasic::showEndGame(data);
  VornSDKController::Instance().LogEvent("arena_PVE_play", {{"user_level", UserInfo::Level}});
  // The result is opened before anything is reported, so it waits neither for the log check nor
  // for the report. The rewards follow when callWinArenaComplete gets its answer.
  PopupController::Instance().ShowResultEndGame(this, data, reLoadArena, {}, GameConstants::DELAY_ENDGAME);

  const RealtimeObject end = data.GetObject(ServerKey::DATA_END_GAME);
  const ClampedInt win = end.GetInt(ServerKey::WIN);
  currentWin = win > 0;
  playResultMusic(win != 0);
  const RealtimeObject log = end.GetObject(ServerKey::LOG_GAME);
  logPetGamePlayToFirebase(log, kModule);
  rivalId = end.GetString(ServerKey::RIVAL_ID);
  log.PutString("os", GameUtilities::GetPlatformAssetBundle());
  // The text is fixed at this point, after "os" is put in and before "userId" is. Serialising any
  // later would carry the rival's id into the report.
  logText = log.ToJson();
  lastLineUp = getLastLineUpFromLog(log, UserInfo::SmartFoxName());
  // Only the log that the check reads names the rival; the report's does not.
  log.PutString("userId", rivalId);

  ServiceHelper::Instance().InsertLog("endgame arena_pve");
  // The elo compared here is the one from before this battle, since it is updated only once the
  // report is answered. At 3000 a win is reported directly, at 3001 its log is checked first; a
  // battle with win at 0 skips the check at any elo.
  if (UserInfo::ArenaElo <= kCheckedElo || win == 0) return report();
  // The content of the check's answer is not read: its arrival is what sets off the report, and
  // the log entry records how many seconds it took.
  SFSChat::API->SendLogCheck(
      kModule, log, Bind(this, [this, asked = Clock::RealTime()](const RealtimeObject&) {
        ServiceHelper::Instance().InsertLog(fmt::format("EndCheckPVE: TIME: {:.3f}", Clock::RealTime() - asked));
        report();
      }));
}

void GameMainArena::report() {
  ServiceHelper::Instance().EndGameArena(Bind(this, &GameMainArena::callWinArenaComplete), rivalId, currentWin ? 1 : 0,
                                         UserInfo::Level, GameStatic::CurrentPowerPointTeam, logText,
                                         lastLineUp.ToJson());
}

void GameMainArena::callWinArenaComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Any code but 1 ends here, before the elo, the quest and the other trackers are touched.
  if (answer.GetInt(ServerKey::CODE) != 1) return ShowRejectedResult(answer);
  VornSDKController::Instance().LogEvent(currentWin ? "arena_pve_gameplay_win" : "arena_pve_gameplay_lose",
                                         {{"user_level", UserInfo::Level}});
  const JsonMap data = answer.GetDictionary(ServerKey::DATA);
  // An answer without a gift gets an empty map, so the elo change can still be added and the
  // reward popup still opens.
  const JsonMap gift = data.ContainsKey(ServerKey::GIFT) ? data.GetDictionary(ServerKey::GIFT) : JsonMap::New();
  QuestDailyHelper::UpdateQuest("qdl_arena_pve", 1);
  const ClampedInt points = gift.GetInt("accumulate_arena_point");
  // The gift's "elo" is the change, while the data's "elo" read further down is the new total.
  // With delta_elo 20 and elo 1520, the popup is given 20 and UserInfo stores 1520.
  gift.Set("elo", data.GetInt("delta_elo"));
  PopupController::Instance().ShowGiftRewardEndGame(gift, {}, "", "arena", {});

  UserInfo::ArenaElo = data.GetInt("elo").Value();
  ArenaChallengeHelper.UpdateElo(UserInfo::ArenaElo);
  AchievementHelper::UpdateQuest("achievement_elo_pve", 0, UserInfo::ArenaElo);
  // The daily quest, the elo and its achievement have moved on for a defeat too; the mission and
  // the event points below are for wins.
  if (!currentWin) return;
  NewbieMissionHelper::UpdateMission("win_pve", 1, -1);
  EventAccummulateHelper::AddPoint("accumulate_arena", points.Value(), EventAccummulateHelper::TYPE_ARENA);
}

}  // namespace vorn
