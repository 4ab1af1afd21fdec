// What the central controller does when a scene has loaded.

#include "app/main_game_controller.h"
#include "app/screen_registry.h"
#include "boot/loading_controller.h"
#include "core/constants/game_constants.h"
#include "core/constants/prefs_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/home_state.h"
#include "core/player/tutorial_state.h"
#include "core/timer_controller.h"
#include "engine/base/log.h"
#include "net/realtime/sfs_chat.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

constexpr float kAbsenceAtHome = 600;
constexpr float kAbsenceInBattle = 120;
constexpr int kIntroStep = 100;
/// How long the town's loader stays over a town that has just loaded.
constexpr float kTownSettles = 1;

constexpr std::pair<std::string_view, void (MainGameController::*)()> kBattleScenes[] = {
    {GameConstants::BOSS_SCENE, &MainGameController::initBossGamePlay},
    {GameConstants::ARENA_SCENE, &MainGameController::initArenaGamePlay},
    {GameConstants::TOWER_SCENE, &MainGameController::initTowerGamePlay},
    {GameConstants::ARENA_PVP_SCENE, &MainGameController::initArenaPVPGamePlay},
    {GameConstants::HUNT_GUARDIAN_SCENE, &MainGameController::initHuntGuardianGamePlay},
    {GameConstants::NEW_PET_EVENT_SCENE, &MainGameController::initNewPetEventGamePlay},
    {GameConstants::CLUB_BOSS_SCENE, &MainGameController::initClubBossGamePlay},
    {GameConstants::ACIENT_TREASURE_SCENE, &MainGameController::initAcientTreasureGamePlay},
    {GameConstants::WORLD_BOSS_SCENE, &MainGameController::initWorldBossGamePlay},
    {GameConstants::LAND_WAR_SCENE, &MainGameController::initLandWarGamePlay},
    {GameConstants::CLUB_WAR_SCENE, &MainGameController::initClubWarGamePlay},
    {GameConstants::ARENA_SKILL_SCENE, &MainGameController::initArenaSkillGamePlay},
    {GameConstants::HELL_GATE_SCENE, &MainGameController::initHellGateGamePlay},
    {GameConstants::TUTORIAL_SCENE, &MainGameController::initTutorialGamePlay},
};

/// True when the player had not seen this version of the news.
bool markNewsSeen() {
  const int version = GameStatic::DataNews.GetInt("ver").Value();
  if (GameUtilities::GetIntPref(PrefsConstant::NEWS, true) >= version) return false;
  GameUtilities::SaveDataPref(PrefsConstant::NEWS, version, true);
  return true;
}

void callGameReady() { GameStatic::GAME_READY = true; }

}  // namespace

void MainGameController::SceneLoadedHandle(const std::string& sceneName) {
  Log::Debug("scene.name {}", sceneName);
  const bool isHome = sceneName == GameConstants::HOME_SCENE;
  if (isHome) GameStatic::TownLoaded = Asking::Present();
  if (isHome) onHomeLoaded();
  for (const auto& [battleScene, createBattleScreen] : kBattleScenes) {
    if (sceneName != battleScene) continue;
    timeReload = sceneName == GameConstants::TUTORIAL_SCENE ? kAbsenceAtHome : kAbsenceInBattle;
    (this->*createBattleScreen)();
  }
  if (sceneName != GameConstants::EMPTY_SCENE) handleActionLoadScene.Take()();
  if (!isHome) HideHome();
}

void MainGameController::onHomeLoaded() {
  timeReload = kAbsenceAtHome;
  // An outage stops the game for the battle behind its alert; whichever alert's OK led here, that battle is gone, and
  // the town, which connects the chat again, runs on.
  ResumeGame();
  const bool isFirstLoad = std::exchange(FirstInitGame, false);
  if (isFirstLoad) LoadingController::Instance().ShowStatusSlash("");
  LoadingController::Instance().SetTimeScaleSpine(0);
  initInfoUser();
  startOrEndTutorial();

  GameStatic::PASS_FIRST_CONNECT = false;
  if (SFSChat::API->IsConnectSuccess) {
    ShowChat();
  } else {
    SFSChat::API->ConnectSmartFox();
  }

  // The bar goes before the waiting actions run, not after: one that shows the town at once, as the way back from a
  // battle that unlocked something does, shows the town's counters with it.
  HideInfoUser();
  const Action<> waiting = handleActionLoadScene.Take();
  HomeState::HAVE_CALLBACK_NOT_SHOW_CHECK_POPUP = !waiting.Empty();
  waiting();
  if (isFirstLoad) callGameReady();
  if (!waiting.Empty()) {
    StartRoutine(revealOnceWaitsEnd());
    return;
  }
  GameExtension::Wait(this, kTownSettles, Bind(this, &MainGameController::revealHome));
}

void MainGameController::startOrEndTutorial() {
  if (TutorialState::STEP_TUTORIAL < 0) return hideTutorial();
  markNewsSeen();
  if (TutorialState::STEP_TUTORIAL == 0) TutorialState::STEP_TUTORIAL = kIntroStep;
  HideInfoUser();
  Log::Debug("initTutorial ");
  initTutorial();
}

// The intro takes the scene's loader down and shows the bar itself.
void MainGameController::revealHome() {
  Log::Debug("isLoadingPopupEvent {}", isLoadingPopupEvent);
  if (TutorialState::STEP_TUTORIAL == kIntroStep) return;
  LoadingController::Instance().HideLoadingForScene();
  ShowInfoUserInHome();
}

// An action that waited for the scene, as a lobby reopened after its battle, shows what it opens, or leaves the player
// in the town, or ends in an alert: the town's loader stays over the town, as long as over a town without one, and
// until the waits that the action began have ended, however they end. Past the tutorial, which shows the bar itself, a
// town that nothing covered then gets its bar back. The time is the real one, since a lost connection's alert stops
// the game's.
Routine MainGameController::revealOnceWaitsEnd() {
  if (TutorialState::STEP_TUTORIAL == kIntroStep) co_return;
  co_await RealSeconds(kTownSettles);
  while (LoadingController::Instance().CheckWating()) co_await NextFrame();
  LoadingController::Instance().HideLoadingForScene();
  if (TutorialState::STEP_TUTORIAL < 0 && GameStatic::GameState == Enums::GameState::Home &&
      !ScreenRegistry::AnyCountedOpen()) {
    ShowInfoUserInHome();
  }
}

void MainGameController::checkNews() {
  if (markNewsSeen()) PopupController::Instance().ShowPopupNews();
}

void MainGameController::ShowNews() {
  if (!GameStatic::DataNews.GetList("news").IsNullOrEmpty()) PopupController::Instance().ShowPopupNews();
}

SCREEN_ROUTE(News, PopupNews, [] { MainGameController::Instance().ShowNews(); })

}  // namespace vorn
