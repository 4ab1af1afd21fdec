/*
 * Runs the tutorial's fight on rules attached in the same process and lets the guide speak at the
 * player's turns. initServer sends the opening request, startInitGame shows the board, and
 * changeTurnHandler then takes each turn until a response names a winner. The shared
 * TutorialState::STEP_TUTORIAL chooses which dialog a turn brings. The end of the fight shows the
 * result, asks for the gift and hands over to the summon step.
 */
#include "campaign/tutorial/game_main_tutorial.h"

#include "app/main_game_controller.h"
#include "battle/rules/variants/campaign_variants.h"
#include "battle/screen/local_battle_host.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "campaign/tutorial/tutorial_steps.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_command.h"
#include "core/constants/server_key.h"
#include "core/player/user_info.h"
#include "core/utilities/parsing.h"
#include "engine/base/log.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

using namespace TutorialStep;

// Both pauses are in seconds and are spent with AllowAction off.
constexpr float kFirstTurnPause = 0.5f;
constexpr float kTurnPause = 1;
/// Longer than in other battles, so that a new player sees the special piece before it fires.
constexpr float kSpecialPiecePause = 0.5f;
constexpr float kResultDelay = 1.5f;
constexpr int kGiftStep = 1;

Ref<TutorialController> tutorial() { return MainGameController::Instance().tutorialController.Get(); }

}  // namespace

void GameMainTutorial::loadAssetBundle() { takeSceneBundles(GameConstants::TUTORIAL_SCENE); }

void GameMainTutorial::initComponent() {
  GameMainBasic::initComponent();
  useRules(LocalBattleHost::Attach<ServerGameLogicTutorial>(serverSide));
  showMapBackground();
}

// The player's settings become an empty map for this fight; onShowStep14 later fills them from the
// tutorial's config. The line-up must be in the request before INIT_GAME is handled.
void GameMainTutorial::initServer() {
  UserInfo::Setting = JsonMap::New();
  const RealtimeObject request{{"map_diff", 0}, {"map_id", 0}, {"node", 0}};
  putLineUp(request, /*withGuardian=*/false);
  serverGameLogicBasic->HandleClientRequest(ServerCommand::INIT_GAME, request);
}

// The response is taken by value because the routine goes on after its caller has returned. The
// turn is opened before openGuidedTurn, whose last act is to stop the timer. The tutorial and
// IsEndGame are looked at after the waits, since either may have changed meanwhile.
Routine GameMainTutorial::startInitGame(RealtimeObject response) {
  co_await NextFrame();
  showFighters(response);
  playEffectAndSoundReadyGame();
  openFirstTurn(response);
  co_await openGuidedTurn(kFirstTurnPause);
  if (tutorial() && !IsEndGame) tutorial()->OnShowStep5(this, transformCenter);
}

Routine GameMainTutorial::openGuidedTurn(float pause) {
  AllowAction = false;
  co_await RealSeconds(pause);
  co_await NextFrame();
  AllowAction = true;
  stopTimer();
}

// A response with a TEAM_WIN ends the battle before a turn is opened. Otherwise AllowAction goes
// off after openTurn, so that this value is the one that stays: on the opponent's turn nothing
// here turns it on again, and on the player's turn checkTutorialInChangeTurn does so after its
// pause.
void GameMainTutorial::changeTurnHandler(const RealtimeObject& response) {
  showTurnFighters(response, kNoStarCap);
  if (const std::string winner = response.GetString(ServerKey::TEAM_WIN); !winner.empty()) {
    Log::Debug("endgame roi {}", winner);
    showRemainTurn(response);
    return endBattle(response);
  }
  openTurn(response);
  AllowAction = false;
  if (UserControllerAttack->IsMe) StartRoutine(checkTutorialInChangeTurn());
}

// The last swap shows no dialog: it moves the step to kFreeFight, which has no case here, so later
// turns are only paused and left without a countdown.
Routine GameMainTutorial::checkTutorialInChangeTurn() {
  co_await openGuidedTurn(kTurnPause);
  if (!tutorial() || IsEndGame) co_return;
  switch (TutorialState::STEP_TUTORIAL) {
    case kFirstSwap:
      co_return tutorial()->OnShowStep6(this);
    case kSecondSwap:
      co_return tutorial()->OnShowStep7(this);
    case kThirdSwap:
      co_return tutorial()->OnShowStep8(this);
    case kFourthSwap:
      co_return tutorial()->OnShowStep9(this);
    case kFifthSwap:
      co_return tutorial()->OnShowStep9_1(this);
    case kLastSwap:
      co_return TutorialState::SetStep(kFreeFight);
  }
}

void GameMainTutorial::removePiece() { StartRoutine(enumeratorRemovePiece(kSpecialPiecePause)); }

// kGoSummon is sent to the service at once, won or lost, so a player who quits at the result does
// not fight again. The step in memory follows only when the popup calls showStepAfterWinBoss.
void GameMainTutorial::showEndGame(const RealtimeObject& data) {
  GameMainBasic::showEndGame(data);
  PopupController::Instance().ShowResultEndGame(this, data, showStepAfterWinBoss, {}, kResultDelay);
  playResultMusic(data.GetObject(ServerKey::DATA_END_GAME).GetInt(ServerKey::WIN) != 0);
  VornSDKController::Instance().LogEvent("newbie_b02_2_complete_tutorial");
  ServiceHelper::Instance().UpdateStepTutorial({}, kGoSummon);
  ServiceHelper::Instance().GetGiftTutorial(getGiftTutorialComplete, kGiftStep);
}

void GameMainTutorial::hideEndGame() { PopupController::Instance().HideResultEndGame(); }

// The result's OK button comes with its list of rewards, so a refusal shows an empty one.
void GameMainTutorial::getGiftTutorialComplete(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  // Only a CODE of 1 counts as granted; with any other, DATA is not read and the popup gets an
  // empty map.
  const JsonMap gift = answer.GetInt(ServerKey::CODE) == 1
                           ? answer.GetDictionary(ServerKey::DATA).GetDictionary(ServerKey::GIFT)
                           : JsonMap::New();
  PopupController::Instance().ShowGiftRewardEndGame(gift, {}, "", "tutorial", {});
}

void GameMainTutorial::showStepAfterWinBoss() {
  VornSDKController::Instance().LogEvent("tut_first_gameplay_finish");
  TutorialState::SetStep(kGoSummon);
  tutorial()->showStepAfterViewHelp();
}

}  // namespace vorn
