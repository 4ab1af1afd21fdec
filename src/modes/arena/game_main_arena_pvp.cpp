/*
 * Runs the battles of the live arena and of the skill arena, both over a realtime connection that
 * belongs to the lobby. The launch functions load the line-ups they are given, and
 * GameMainArenaPVP then carries the battle from its first request to the end report. The skill
 * battle reuses that flow and changes it through the virtual lobbyConnection, report and module.
 * Both answers show the rewards first and then pass through the Take functions, which move the
 * trackers. ReportRivalQuit uses the same requests and Take functions without a battle screen, for
 * a rival who has left.
 */
#include "modes/arena/game_main_arena_pvp.h"

#include "app/main_game_controller.h"
#include "app/screen_registry.h"
#include "app/sound_controller.h"
#include "battle/screen/battle_launch.h"
#include "boot/localised.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_command.h"
#include "core/constants/server_key.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/vorn_logger.h"
#include "engine/ui/button.h"
#include "events/event_accummulate_helper.h"
#include "modes/arena/arena_challenge_helper.h"
#include "modes/arena/arena_pvp_controller.h"
#include "modes/arena/arena_skill_controller.h"
#include "net/http/service_helper.h"
#include "net/realtime/smart_fox_basic.h"
#include "rewards/achievement_helper.h"
#include "rewards/newbie_mission_helper.h"
#include "rewards/quest_daily_helper.h"
#include "ui/popup_controller.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {
namespace {

MainGameController& game() { return MainGameController::Instance(); }

void reLoadArena() {
  // The lobby may be gone by the time the result is closed, and then there is nothing to reload.
  if (game().arenaPVPController) game().arenaPVPController->ReLoadArena();
}

// Null when the module is missing or empty, which lobbyConnection passes on as having no
// connection.
Ref<ArenaSkillController> skillLobby() {
  const auto found = MainGameController::DictionaryModule.find(Enums::Module::ArenaSkill);
  if (found == MainGameController::DictionaryModule.end() || !found->second) return nullptr;
  return found->second->GetNode()->Get<ArenaSkillController>();
}

/// "Battles today: {1}/{2}", the count red once past the most.
std::string battleCount(int played, int most) {
  // Reaching the limit is still green: 10 of 10 is green, 11 of 10 is red.
  const std::string count = UtilitiesLog::LogColor(played > most ? "FF0000" : "00FF00", std::to_string(played));
  return FillPlaceholders(Localised("arena_pvp_detail_limit_game"),
                          {std::to_string(most), count, std::to_string(most)});
}

}  // namespace

void MainGameController::OnHandlePlayArenaPVP(const RealtimeArray& lineUps) {
  static constexpr BattleMode kLive{.launcher = "OnHandlePlayArenaPVP",
                                    .scene = GameConstants::ARENA_PVP_SCENE,
                                    .loaderKey = "arena",
                                    .loading = Enums::TypeLoading::Arena};
  LaunchBattle(kLive, [&](BattleLaunch& launch) {
    ServiceHelper::Instance().InsertLog("OnHandlePlayArenaPVP " + lineUps.ToJson());
    PopupController::Instance().HideLineUp();
    // The lobby is hidden and not quit, because the battle goes on to use its connection.
    if (arenaPVPController) arenaPVPController->HideArena();
    launch.AddLineUps(lineUps);
    launch.background = ArenaPVPController::BACKGROUND;
  });
}

void MainGameController::initArenaPVPGamePlay() { CreateBattleScreen<GameMainArenaPVP>(); }

REGISTER_COMPONENT(GameMainArenaPVP)
SCREEN_WITHOUT_ROUTE(GameMainArenaPVP, "a battle, fought from the live arena's lobby")

Ref<SmartFoxBasic> GameMainArenaPVP::lobbyConnection() const {
  return game().arenaPVPController ? game().arenaPVPController->GetSmartFoxBasic() : nullptr;
}

void GameMainArenaPVP::loadAssetBundle() { takeSceneBundles(GameConstants::ARENA_PVP_SCENE); }

void GameMainArenaPVP::initComponent() {
  GameMainRealtime::initComponent();
  btnExit->SetActive(true);
  showMapBackground();
}

void GameMainArenaPVP::initServer() {
  // The connection has to be in place before the request, which is then sent over it. The request
  // is empty, unlike that of the battle against a stored team, which puts the line-up in.
  if (const Ref<SmartFoxBasic> connection = lobbyConnection()) useConnection(connection);
  SendServerRequest(ServerCommand::INIT_GAME, RealtimeObject::New());
}

void GameMainArenaPVP::playSoundGamePlay() {
  SoundController::Instance().PlaySoundMusic("Gameplay_Battle_Arena", true);
}

void GameMainArenaPVP::showEndGame(const RealtimeObject& data) {
  GameMainBasic::showEndGame(data);
  // module() returns a C string, so one side is made a std::string to compare the text and not the
  // pointers. A skill battle leads back through its lobby's static ReturnFromBattle, a live one
  // through reLoadArena.
  const Action<> back = module() == std::string("arena_skill") ? Action<>(&ArenaSkillController::ReturnFromBattle)
                                                               : Action<>(reLoadArena);
  PopupController::Instance().ShowResultEndGame(this, data, back, {}, GameConstants::DELAY_ENDGAME);
  const RealtimeObject end = data.GetObject(ServerKey::DATA_END_GAME);
  // The server names the winning team, so the outcome depends on which side this player has. It is
  // set before the report goes out because the answer's handler reads it.
  currentWin = end.GetString(ServerKey::TEAM_WIN) == MyTeam;
  playResultMusic(currentWin);
  const RealtimeObject log = end.GetObject(ServerKey::LOG_GAME);
  logPetGamePlayToFirebase(log, module());
  log.PutString("os", GameUtilities::GetPlatformAssetBundle());
  // A virtual call: the live arena sends both the log and the line-up, the skill arena only the
  // log. "os" is put into the log beforehand so that the text contains it.
  report(log.ToJson(), getLastLineUpFromLog(log, UserInfo::SmartFoxName()));
}

void GameMainArenaPVP::report(const std::string& log, const RealtimeObject& lastLineUp) {
  ServiceHelper::Instance().EndGameArenaPVP(Bind(this, &GameMainArenaPVP::callWinArenaPVPComplete), UserInfo::Level,
                                            GameStatic::CurrentPowerPointTeam, log, lastLineUp.ToJson());
}

/// A refused report still shows an empty reward list, or the result's OK would stay hidden.
static void showNoRewards(const char* module) {
  PopupController::Instance().ShowGiftRewardEndGame(JsonMap::New(), {}, "", module, {});
}

void GameMainArenaPVP::callWinArenaPVPComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // A refused report moves no counter, elo or tracker.
  if (answer.GetInt(ServerKey::CODE) != 1) return showNoRewards(module());
  VornSDKController::Instance().LogEvent(currentWin ? "arena_pvp_gameplay_win" : "arena_pvp_gameplay_lose",
                                         {{"user_level", UserInfo::Level}});
  const JsonMap data = answer.GetDictionary(ServerKey::DATA);
  const JsonMap gift = data.ContainsKey(ServerKey::GIFT) ? data.GetDictionary(ServerKey::GIFT) : JsonMap::New();
  // The change goes into the gift for the popup; the new total stays in data under "elo_pvp",
  // where TakeLiveArenaResult reads it.
  gift.Set("elo_pvp", data.GetInt("delta_elo_pvp"));

  std::string detail;
  // A count of -1 is left as it is and gives no text. Otherwise this battle is added on the
  // device: 4 becomes 5 and is shown against ARENA_PVP_MAX_GAME.
  if (GameStatic::ARENA_PVP_COUNT_GAME != -1) {
    GameStatic::ARENA_PVP_COUNT_GAME = static_cast<int>(ClampedInt(GameStatic::ARENA_PVP_COUNT_GAME) + 1);
    detail = battleCount(GameStatic::ARENA_PVP_COUNT_GAME, GameStatic::ARENA_PVP_MAX_GAME);
  }
  // Numbers in the answer replace the text made from the local count, but they are not written
  // back to GameStatic.
  if (data.ContainsKey("battle"))
    detail = battleCount(data.GetInt("battle").Value(), data.GetInt("max_battle").Value());
  // A defeat shows no count, although the battle has already been added to it.
  if (!currentWin) detail.clear();
  PopupController::Instance().ShowGiftRewardEndGame(gift, {}, detail, module(), {});
  TakeLiveArenaResult(data, currentWin);
}

void TakeLiveArenaResult(const JsonMap& data, bool won) {
  // Only the mission and the event points depend on winning; everything after this block runs for
  // a defeat as well.
  if (won) {
    NewbieMissionHelper::UpdateMission("win_pvp", 1, -1);
    EventAccummulateHelper::AddPoint("accumulate_arena",
                                     data.GetDictionary(ServerKey::GIFT).GetInt("accumulate_arena_point").Value(),
                                     EventAccummulateHelper::TYPE_ARENA_PVP);
  }
  // Stored first, because the home screen's cached points, the milestones and the achievement
  // below all take their value from it.
  UserInfo::ArenaEloPVP = data.GetInt("elo_pvp").Value();
  UserInfo::CachePointHome["arena_pvp"] = UserInfo::ArenaEloPVP;
  QuestDailyHelper::UpdateQuest("qdl_arena_pvp", 1);
  ArenaChallengePvpHelper.UpdateElo(UserInfo::ArenaEloPVP);
  AchievementHelper::UpdateQuest("achievement_elo_pvp", 0, UserInfo::ArenaEloPVP);
}

void TakeSkillArenaResult(const JsonMap& data, bool won) {
  if (!won) return;
  EventAccummulateHelper::AddPoint("accumulate_arena",
                                   data.GetDictionary(ServerKey::GIFT).GetInt("accumulate_arena_point").Value(),
                                   EventAccummulateHelper::TYPE_SKILL);
}

void ReportRivalQuit(const std::string& module) {
  const bool skill = module == "arena_skill";
  // The module and the flag are captured by value, since the answer can come after this function
  // has returned and its arguments are gone.
  const auto take = [module, skill](const std::string& result) {
    const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
    // Any code but 1 is dropped silently: no gift, no trackers and no message.
    if (answer.GetInt(ServerKey::CODE) != 1) return;
    const JsonMap data = answer.GetDictionary(ServerKey::DATA);
    // No reward popup is opened on this path, so the gift is added to the stock here, before the
    // trackers. The true passed on below stands for the win that the rival's leaving gives.
    GiftManager::AddGifts(data.GetDictionary(ServerKey::GIFT), module, "");
    if (skill) return TakeSkillArenaResult(data, true);
    TakeLiveArenaResult(data, true);
  };
  // There is no battle screen here to take a log from, so empty JSON objects fill the places of
  // the log and the line-up.
  if (skill) return ServiceHelper::Instance().EndGameArenaSkill(take, "{}");
  ServiceHelper::Instance().EndGameArenaPVP(take, UserInfo::Level, GameStatic::CurrentPowerPointTeam, "{}", "{}");
}

void MainGameController::OnHandlePlayArenaSkill(const RealtimeArray& lineUps) {
  static constexpr BattleMode kSkill{.launcher = "OnHandlePlayArenaSkill",
                                     .scene = GameConstants::ARENA_SKILL_SCENE,
                                     .loaderKey = "arena_skill",
                                     .loading = Enums::TypeLoading::ArenaSkill,
                                     .sceneLoading = Enums::TypeLoading::None,
                                     .savesSettings = false};
  LaunchBattle(kSkill, [&](BattleLaunch& launch) {
    ServiceHelper::Instance().InsertLog("OnHandlePlayArenaSkill " + lineUps.ToJson());
    PopupController::Instance().HideLineUp();
    launch.AddLineUps(lineUps);
    // Read when the launch runs, so a change to the season's background has to be made before the
    // battle is started.
    launch.background = ArenaSkillController::CURRENT_BG;
  });
}

void MainGameController::initArenaSkillGamePlay() { CreateBattleScreen<GameMainArenaSkill>(); }

REGISTER_COMPONENT(GameMainArenaSkill)
SCREEN_WITHOUT_ROUTE(GameMainArenaSkill, "a battle, fought from the skill arena's lobby")

Ref<SmartFoxBasic> GameMainArenaSkill::lobbyConnection() const {
  // Looked up anew on each call and not kept, so the battle holds no reference to the lobby
  // through this method.
  const Ref<ArenaSkillController> lobby = skillLobby();
  return lobby ? lobby->GetSmartFoxBasic() : nullptr;
}

void GameMainArenaSkill::initGameCompleteHandler(const RealtimeObject& response) {
  GameMainArenaPVP::initGameCompleteHandler(response);
  // The lobby's content stays up until the battle has been initialised. Passing false keeps its
  // node active and its connection open, which this battle is using.
  game().HideArenaSkill(false);
}

void GameMainArenaSkill::playSoundGamePlay() {
  SoundController::Instance().PlaySoundMusic("Arena_Skill_Gameplay", true);
}

// The line-up is left unnamed because this request has no place for it.
void GameMainArenaSkill::report(const std::string& log, const RealtimeObject&) {
  ServiceHelper::Instance().EndGameArenaSkill(Bind(this, &GameMainArenaSkill::callWinArenaSkillComplete), log);
}

void GameMainArenaSkill::callWinArenaSkillComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt(ServerKey::CODE) != 1) return showNoRewards(module());
  VornSDKController::Instance().LogEvent(currentWin ? "arena_skill_gameplay_win" : "arena_skill_gameplay_lose",
                                         {{"user_level", UserInfo::Level}});
  const JsonMap data = answer.GetDictionary(ServerKey::DATA);
  const JsonMap gift = data.ContainsKey(ServerKey::GIFT) ? data.GetDictionary(ServerKey::GIFT) : JsonMap::New();
  PopupController::Instance().ShowGiftRewardEndGame(gift, {}, "", module(), {});
  // Takes only the accumulation points of a win. The elo, the quest and the count of battles that
  // the live arena updates are left alone.
  TakeSkillArenaResult(data, currentWin);
}

}  // namespace vorn
