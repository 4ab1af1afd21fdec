/*
 * Runs a campaign battle from the chosen stage to the server's reward. OnHandlePlayCampaign
 * launches the scene, and the screen then attaches local rules and hands them the chosen stage. At
 * the end showEndGame stores the outcome in the current* fields, which the logging, the tutorial
 * and the report to the server all read. The report leaves from callShowResultEndGame, after the
 * boss's death effect if there is one, and callWinBossComplete applies the answer. The tutorial
 * step is changed along the way, so the order of these calls matters.
 */
#include "campaign/battle/game_main_boss.h"

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_registry.h"
#include "battle/rules/variants/campaign_variants.h"
#include "battle/screen/battle_launch.h"
#include "battle/screen/end_game_result.h"
#include "battle/screen/local_battle_host.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/loading_controller.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/battle/campaign_progress.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "core/config/campaign_model.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_command.h"
#include "core/constants/server_key.h"
#include "core/game_static.h"
#include "core/player/home_state.h"
#include "core/player/user_info.h"
#include "core/utilities/assets.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "core/utilities/settings.h"
#include "core/whole_numbers.h"
#include "engine/scene/clock.h"
#include "engine/ui/button.h"
#include "net/http/service_helper.h"
#include "net/realtime/sfs_chat.h"
#include "platform/analytics.h"
#include "platform/platform.h"
#include "rewards/newbie_challenge_complete.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

constexpr int kTutorialStages = 3;
constexpr int kUnverifiedMaps = 5;

// The tutorial's steps around its three stages.
constexpr int kBeforeFirstStage = 1400;
constexpr int kInFirstStage = 1502;
constexpr int kBeforeSecondStage = 1600;
constexpr int kInSecondStage = 1700;
constexpr int kAfterSecondStage = 1800;
constexpr int kInThirdStage = 4400;
constexpr int kBeforeThirdStageAgain = 4500;
constexpr int kInThirdStageAgain = 4600;
constexpr int kTutorialOver = -1;

std::string levelLabel(int mapDiff, int mapId, int node) { return fmt::format("{}-{}-{}", mapDiff, mapId, node); }

void hideLoading() { LoadingController::Instance().HideLoadingForScene(); }

// The step is stored and sent to the server at once; the returned action, run later by the result
// popup, just hides the loading screen.
Action<> passStep(int step) {
  TutorialState::STEP_TUTORIAL = step;
  ServiceHelper::Instance().UpdateStepTutorial({}, step);
  return hideLoading;
}

// Goes back to an earlier step on the client alone, without telling the server. The returned
// action hides the loading screen and then points the player at the stage again.
Action<> repeatStep(int step, void (*pointAtStage)()) {
  TutorialState::STEP_TUTORIAL = step;
  return Action<>(hideLoading) += pointAtStage;
}

void repeatThirdStage() {
  hideLoading();
  // Unlike in repeatStep, the step changes when the action runs. Until then callWinBossComplete
  // still finds 4400 or 4600 and can tell a lost third stage by it.
  TutorialState::STEP_TUTORIAL = kBeforeThirdStageAgain;
  TutorialController::Step4600Lose();
}

void celebrateTutorial() {
  MainGameController& game = MainGameController::Instance();
  game.HideInfoUser();
  game.FinishTutorial();
  // Bound before the popup is opened on the next line, so that closing it brings back the player
  // info hidden above.
  NewbieChallengeComplete::OnClose += Bind(&game, &MainGameController::ShowInfoUserInHome);
  game.dev4Module->InitNewbieComplete();
}

}  // namespace

void MainGameController::OnHandlePlayCampaign(const Shared<CampaignModel>& stage) {
  static constexpr BattleMode kCampaign{.launcher = "OnHandlePlayCampaign",
                                        .scene = GameConstants::BOSS_SCENE,
                                        .loaderKey = "boss",
                                        .loading = Enums::TypeLoading::Boss,
                                        .waitsOneFrame = true};
  // The callback fills in what differs from battle to battle: the stage, the player's current team
  // and the background, whose number is passed as text.
  LaunchBattle(kCampaign, [&](BattleLaunch& launch) {
    ServiceHelper::Instance().InsertLog(
        fmt::format("OnHandlePlayCampaign map_id: {} node {}", stage->MapId, stage->Node));
    HideCampaign();
    launch.AddStage(*stage, GameUtilities::GetCurrentDataTeam());
    launch.background = std::to_string(stage->Background);
  });
}

void MainGameController::initBossGamePlay() { CreateBattleScreen<GameMainBoss>(); }

REGISTER_COMPONENT(GameMainBoss)
SCREEN_WITHOUT_ROUTE(GameMainBoss, "a battle, fought from the campaign's lobby")

void GameMainBoss::loadAssetBundle() { takeSceneBundles(GameConstants::BOSS_SCENE); }

void GameMainBoss::initComponent() {
  GameMainBasic::initComponent();
  // The rules run inside the client through LocalBattleHost, which is why initServer can hand over
  // its request with a direct call.
  useRules(LocalBattleHost::Attach<ServerGameLogicBoss>(serverSide));
  showMapBackground();
  // Looks at the player's progress, not at the chosen stage. At 1-1-2 the exit button stays hidden
  // until the step is -1; from 1-1-4 on it is shown whatever the step.
  const bool isEarly =
      UserInfo::CurrentMapDiff == 1 && UserInfo::CurrentMapId == 1 && UserInfo::CurrentNode <= kTutorialStages;
  btnExit->SetActive(!isEarly || TutorialState::STEP_TUTORIAL == kTutorialOver);
}

void GameMainBoss::initServer() {
  // The stage picked in the lobby, which can differ from the player's progress in CurrentMapDiff,
  // CurrentMapId and CurrentNode.
  const int mapDiff = UserInfo::CurrentMapDiffSelect;
  const int mapId = UserInfo::CurrentMapIdSelect;
  const int node = UserInfo::CurrentNodeSelect;
  // logOutcome measures the length of the battle from here.
  timeStartPlay = Clock::RealTime();
  VornSDKController::Instance().LogEvent("level_start", {{"level", levelLabel(mapDiff, mapId, node)}});
  const RealtimeObject request{{"map_diff", mapDiff}, {"map_id", mapId}, {"node", node}};
  // Must come before HandleClientRequest, which gets the same request object.
  putLineUp(request);
  serverGameLogicBasic->HandleClientRequest(ServerCommand::INIT_GAME, request);
}

void GameMainBoss::hideEndGame() { PopupController::Instance().HideResultEndGame(); }

void GameMainBoss::showEndGame(const RealtimeObject& data) {
  GameMainBasic::showEndGame(data);
  const RealtimeObject end = data.GetObject(ServerKey::DATA_END_GAME);
  // These four are set before anything else below, because logOutcome, settleTutorial and the
  // later report read them.
  currentNode = end.GetInt(ServerKey::NODE);
  currentMap = end.GetInt(ServerKey::MAP_ID);
  currentDiff = end.GetInt(ServerKey::MAP_DIFF);
  currentWin = end.GetInt(ServerKey::WIN) >= 1;
  logOutcome();

  PopupController& popups = PopupController::Instance();
  // Either side can be the boss. If the attacker is not marked as one, the defender is taken.
  const Shared<UserController> boss = UserControllerAttack->IsBoss ? UserControllerAttack : UserControllerDefend;
  // Stays empty after a defeat, as the boss is still standing, and then there is no death effect
  // to wait for.
  const Ref<PetController> fallen = currentWin ? boss->MainPetController() : nullptr;
  Action<> reveal;
  if (fallen) reveal = Bind(&popups, &PopupController::ShowGUIEndGame);
  // settleTutorial already changes the tutorial state while the arguments are built; what it
  // returns is an action for the popup. With a fallen boss, reveal is passed along so that the
  // popup's GUI can be shown after the effect.
  popups.ShowResultEndGame(this, data, settleTutorial(), reveal, GameConstants::DELAY_ENDGAME);
  if (!fallen) return callShowResultEndGame(data);

  const auto onGoldLanded = [this, reveal](const RealtimeObject& ending) {
    reveal();
    callShowResultEndGame(ending);
  };
  fallen->ShowEffectBossDie(Bind(this, onGoldLanded), data);
}

void GameMainBoss::logOutcome() const {
  const std::string level = levelLabel(currentDiff.Value(), currentMap.Value(), currentNode.Value());
  if (currentWin) {
    Platform::Get().Analytics().SetUserProperty("days_playing", std::to_string(UserInfo::DAY_PLAYING));
    // The stage just won, not the furthest one reached. A defeat leaves both properties as they
    // were.
    Platform::Get().Analytics().SetUserProperty("level_reach", level);
  }
  VornSDKController::Instance().LogEvent(currentWin ? "level_win" : "level_lose",
                                         {{"level", level}, {"time", TruncToInt(Clock::RealTime() - timeStartPlay)}});
}

// Moves the tutorial on by the step the battle was fought in. Step 1502 goes to 1600 on a win and
// back to 1400 on a loss, 1700 goes to 1800 or back to 1600, and a win at 4400 or 4600 ends it
// with -1. Any other step leaves the tutorial alone and returns to the campaign.
Action<> GameMainBoss::settleTutorial() {
  switch (TutorialState::STEP_TUTORIAL) {
    case kInFirstStage:
      return currentWin ? passStep(kBeforeSecondStage) : repeatStep(kBeforeFirstStage, TutorialController::Step15Lose);
    case kInSecondStage:
      return currentWin ? passStep(kAfterSecondStage) : repeatStep(kBeforeSecondStage, TutorialController::Step17Lose);
    case kInThirdStage:
    case kInThirdStageAgain:
      if (!currentWin) return repeatThirdStage;
      TutorialState::STEP_TUTORIAL = kTutorialOver;
      // Remembered until the server has answered, when callWinBossComplete adds the celebration.
      completeTutorial = true;
      ServiceHelper::Instance().UpdateStepTutorial(
          [](const std::string&) { VornSDKController::Instance().LogEvent("newbie_b09_3_Campaign_Completed_Node3"); },
          kTutorialOver);
      return {};
    default:
      return Bind(&MainGameController::Instance(), &MainGameController::ShowCampaign);
  }
}

void GameMainBoss::callShowResultEndGame(const RealtimeObject& data) {
  // The death effect may call this some time after the battle ended, so it first checks that the
  // screen still belongs to the running game.
  if (!belongsToThisGame()) return;
  playResultMusic(currentWin);
  const RealtimeObject log = data.GetObject(ServerKey::DATA_END_GAME).GetObject(ServerKey::LOG_GAME);
  logPetGamePlayToFirebase(log, "boss");
  // Has to be added before the log is turned into text for the report below, or the server would
  // get it without the platform.
  log.PutString("os", GameUtilities::GetPlatformAssetBundle());
  const Action<> report = Bind(this, [this, logText = log.ToJson()] {
    ServiceHelper::Instance().CallWinBoss(Bind(this, &GameMainBoss::callWinBossComplete), currentNode.Value(),
                                          currentMap.Value(), currentDiff.Value(), currentWin ? 1 : 0, logText,
                                          GameStatic::CurrentPowerPointTeam);
  });

  ServiceHelper::Instance().InsertLog("endgame boss");
  // Losses are reported straight away, and so are wins on maps 1 to 5 of difficulty 1. A win at
  // 1-6 or 2-1 goes through SendLogCheck first, and the report follows its answer.
  if (!currentWin || (currentDiff == 1 && currentMap <= kUnverifiedMaps)) return report();
  SFSChat::API->SendLogCheck("boss", log, [report, asked = Clock::RealTime()](const RealtimeObject&) {
    ServiceHelper::Instance().InsertLog(fmt::format("EndCheckBoss: TIME: {:.3f}", Clock::RealTime() - asked));
    report();
  });
}

void GameMainBoss::callWinBossComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Any code but 1, or none, ends here, so a rejected battle brings no gift and no progress.
  if (answer.GetInt(ServerKey::CODE) != 1) return ShowRejectedResult(answer);

  const JsonMap data = answer.GetDictionary(ServerKey::DATA);
  PopupController& popups = PopupController::Instance();
  popups.ShowGiftRewardEndGame(data.GetDictionary(ServerKey::GIFT), {}, "", "campaign", {});
  VornSDKController& analytics = VornSDKController::Instance();
  analytics.LogEvent(
      currentWin ? "adventure_gameplay_win" : "adventure_gameplay_lose",
      {{"map_node", fmt::format("{:02}-{:02}", currentMap, currentNode)}, {"user_level", UserInfo::Level}});
  // Goes by the stage that was fought, so it does not depend on the progress moved on the next
  // line.
  if (currentWin && GameUtilities::IsLastCampaign(currentDiff.Value(), currentMap.Value(), currentNode.Value()))
    UserInfo::PassLastNode = true;
  MoveCampaignProgress(data);

  // A reference, so the assignment below changes the tutorial itself.
  int& step = TutorialState::STEP_TUTORIAL;
  if (step > 0) analytics.LogEvent("tut_adventure_gameplay_finish");
  // A win has already set the step to -1 in settleTutorial, so 4400 here means the third stage was
  // lost and is to be fought again.
  if (step == kInThirdStage) step = kInThirdStageAgain;
  if (!popups.endGameResult) return;
  // When the tutorial ends or its third stage is repeated, the popup must not lead back to the
  // campaign by itself.
  if (completeTutorial || step == kInThirdStageAgain) popups.endGameResult->RemoveActionShowCampaign();
  // Reading the flag also clears it, so one finished tutorial adds the celebration once.
  if (!std::exchange(completeTutorial, false)) return;
  popups.endGameResult->AddAction(celebrateTutorial);
  HomeState::RESULT_ENDS_TUTORIAL = true;
}

}  // namespace vorn
