/*
 * Runs one tower floor on the shared local-battle base, which is given the tower's traits and
 * rules. The boosts chosen in the lobby go out with the start request, and the floor number read
 * from the battle's end then steers the log check, the report to the server, the analytics and the
 * way back. Once the server has accepted the end, the rewards are shown with a callback that asks
 * for the video's extra gift. During the tutorial, the way back also moves the tutorial's step.
 */
#include "modes/pve/tower/game_main_tower.h"

#include "app/main_game_controller.h"
#include "battle/rules/variants/stage_variants.h"
#include "battle/screen/local_battle_host.h"
#include "boot/loading_controller.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "core/config/boss_models.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_key.h"
#include "core/constants/sound_constant.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/parsing.h"
#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "modes/pve/tower/tower_controller.h"
#include "net/http/service_helper.h"
#include "rewards/newbie_mission_helper.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {
namespace {

constexpr const char* kModule = "tower";
/// Wins above this floor have their log checked.
constexpr int kLastUncheckedFloor = 50;
/// The tutorial's battles on these first floors cannot be left.
constexpr int kLastGuardedFloor = 3;
constexpr int kTutorialLobby = 4800;
constexpr int kTutorialBattle = 4900;
constexpr int kTutorialDone = 5000;
constexpr int kTutorialOver = -1;
// A tutorial win on floor 1 or 2 leads back to the lobby for another fight; a win on floor 3 or
// above ends the tutorial.
constexpr int kLastRepeatedFloor = 2;

constexpr LocalModeTraits kTower{.scene = GameConstants::TOWER_SCENE,
                                 .music = SoundConstant::GAME_PLAY_TOWER_CAMPAIGN,
                                 .petUseLabel = "tower",
                                 .endLogLine = "endgame tower",
                                 .checkModule = "tower",
                                 .checkServerLine = "EndCheckTower: TIME: ",
                                 .checkErrorLine = "TIME tower: "};

MainGameController& game() { return MainGameController::Instance(); }

void reopenTower() { game().ShowTower(); }

/// Back in the lobby, the tutorial points at the start button again.
Action<> backToTutorialLobby() {
  // The handler is added as soon as this function is called, while the step and the reopening wait
  // for the returned action. The lobby runs OnComplete at the end of its InitData, so the handler
  // must be there before the tower is shown again.
  TowerController::OnComplete += TutorialController::OnShowStep4800;
  return [] {
    TutorialState::SetStep(kTutorialLobby);
    reopenTower();
  };
}

JsonMap giftIn(const JsonMap& data, std::string_view key) {
  const JsonMap gift = data.GetDictionary(key);
  // A missing gift becomes an empty map, so the callers can pass the result on without a check.
  return gift ? gift : JsonMap::New();
}

}  // namespace

REGISTER_COMPONENT(GameMainTower)

GameMainTower::GameMainTower() : GameMainLocalMode(kTower) {}

Ref<LocalBattleHost> GameMainTower::attachRules() { return LocalBattleHost::Attach<ServerGameLogicTower>(serverSide); }

void GameMainTower::initComponent() {
  GameMainLocalMode::initComponent();
  const Shared<TowerModel>& floor = UserInfo::DataTowerModel;
  const bool inTutorial = TutorialState::STEP_TUTORIAL != kTutorialOver;
  // In the tutorial, floor 3 hides the exit and floor 4 leaves it. Without a floor model the
  // button is left as it is.
  if (inTutorial && floor && floor->Floor <= kLastGuardedFloor) btnExit->SetActive(false);
}

void GameMainTower::initServer() {
  const RealtimeObject request = RealtimeObject::New();
  // DicOrderItem is static, so the boosts can be read here without a lobby object.
  putBoosts(request, TowerController::DicOrderItem);
  continueInitServer(request);
}

void GameMainTower::continueInitServer(const RealtimeObject& request) { sendInitGame(request, "all"); }

void GameMainTower::reportStart() {
  reportNumberedStart(&ServiceHelper::UpdateStartGameTower,
                      [](const std::string& result) { Log::Debug("UpdateStartGameTower {}", result); });
}

// The log check, the report, the analytics and backToLobby use this value, so it has to be read
// before they run.
void GameMainTower::readEnd(const RealtimeObject& end) { currentFloor = end.GetInt(ServerKey::FLOOR); }

// In the tutorial's battle the way back moves the tutorial on; one that never began counts as lost, and the tutorial
// points at the start button again.
Action<> GameMainTower::backToLobby() const {
  // The order of these cases matters: outside the battle step the tower is simply reopened, a loss
  // goes back to the lobby step whatever the floor, and the floor is compared just for a win.
  if (TutorialState::STEP_TUTORIAL != kTutorialBattle) return reopenTower;
  if (!currentWin) return backToTutorialLobby();
  if (currentFloor > kLastRepeatedFloor) {
    // The tutorial is over once the player has left the result, as on every other way out of this battle.
    return [] {
      TutorialState::SetStep(kTutorialDone);
      ServiceHelper::Instance().UpdateStepTutorial({}, kTutorialDone);
      // The controller may be absent; the step has been set and sent by then, so nothing else
      // depends on it.
      if (game().tutorialController) game().tutorialController->ShowStepTutorial();
    };
  }
  const Action<> reopen = backToTutorialLobby();
  return [reopen] {
    LoadingController::Instance().ShowStatusSlash("");
    reopen();
  };
}

void GameMainTower::logEnd() const {
  VornSDKController::Instance().LogEvent(currentWin ? "win_tower" : "tower_trial_gameplay_lose",
                                         {{"floor", currentFloor.Value()}, {"user_level", UserInfo::Level}});
}

void GameMainTower::putAfterInfo(const RealtimeObject& log) const {
  log.PutInt(ServerKey::FLOOR, currentFloor.Value());
}

// A win on floor 50 is not checked and one on floor 51 is. A loss is not checked on any floor.
bool GameMainTower::checksLog() const { return currentWin && currentFloor > kLastUncheckedFloor; }

void GameMainTower::sendEnd(const EndRecord& record) {
  // The power sent here is the one TowerController::onStartGame stored when the fight was started.
  ServiceHelper::Instance().EndGameTower(Bind(this, &GameMainTower::callWinTowerComplete), record.win ? 1 : 0,
                                         currentFloor.Value(), UserInfo::Level, GameStatic::CurrentPowerPointTeam,
                                         record.info, record.lastLineUp.ToJson(), false);
}

void GameMainTower::callWinTowerComplete(const std::string& result) { onEndAnswer("win towe ", result); }

void GameMainTower::afterEndSent() {
  if (currentWin) NewbieMissionHelper::UpdateMission("win_tower", 1, -1);
}

void GameMainTower::onEndAccepted(const JsonMap& data) {
  VornSDKController& analytics = VornSDKController::Instance();
  if (currentWin) {
    // A win is logged twice under different names: logEnd sends "win_tower", and this event waits
    // until the server has accepted the end.
    analytics.LogEvent("tower_trial_gameplay_win", {{"floor", currentFloor.Value()}, {"user_level", UserInfo::Level}});
  }
  // The comparison leaves out the finished tutorial, whose step is -1, as well as step 0.
  if (TutorialState::STEP_TUTORIAL >= 1) analytics.LogEvent("tut_tower_trial_gameplay_finish");
  // The floor is copied into the callback and callbackAfterAds is static, so the callback does not
  // need this object to be alive.
  showRewards(data, kModule, [floor = currentFloor.Value()] { callbackAfterAds(floor); });
}

// The video's reward arrives after the battle's screen may have gone.
void GameMainTower::callbackAfterAds(int floor) {
  ServiceHelper::Instance().EndGameTowerAds(getX2GiftAdsTowerComplete, floor);
}

void GameMainTower::getX2GiftAdsTowerComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // On any other code nothing is added and no popup appears.
  if (answer.GetInt(ServerKey::CODE) != 1) return;
  const JsonMap data = answer.GetDictionary(ServerKey::DATA);
  for (const char* key : {"gift", "gift_special"}) GiftManager::AddGifts(giftIn(data, key), "", "");
  // What is shown comes from keys of its own: the loop above adds the plain gifts to the player,
  // and this one just displays the "_fake" maps.
  for (const char* key : {"gift_fake", "gift_special_fake"}) {
    GiftManager::Instance().ShowGiftReceive(giftIn(data, key), kModule, "", false);
  }
}

}  // namespace vorn
