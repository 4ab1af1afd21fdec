// How a "ChangeTurn" reply becomes an open turn, and the countdown on display.

#include "battle/screen/board/game_board_logic.h"
#include "battle/screen/board/pool_game_play_controller.h"
#include "battle/screen/fighter/guardian_card.h"
#include "battle/screen/game_main_basic.h"
#include "battle/screen/hit_widgets.h"
#include "battle/screen/pet/pet_controller.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_key.h"
#include "core/player/user_info.h"
#include "core/timer_controller.h"
#include "core/vorn_logger.h"
#include "core/whole_numbers.h"
#include "engine/anim/animator.h"
#include "engine/base/log.h"
#include "engine/scene/canvas.h"
#include "engine/scene/graphic.h"
#include "engine/ui/button.h"

namespace vorn {
namespace {

constexpr float kTurnDelay = 0.1f;
constexpr float kHalfTimeDelay = 0.2f;
constexpr float kTurnBannerTime = 1.1f;
constexpr float kRivalBannerTime = 0.25f;
constexpr float kEmojiButtonAlpha = 0.3f;
constexpr int kAttackerOrder = 15;
constexpr int kDefenderOrder = 5;
constexpr int kLastCalmTurn = 24;
constexpr float kLowHealthPercent = 20;

}  // namespace

// The end of the battle is checked when the wait is over, not when it begins, so a step already
// scheduled is dropped if the battle ends meanwhile.
void GameMainBasic::after(float seconds, Action<> step) {
  GameExtension::Wait(this, seconds, Bind(this, [this, step] {
                        if (!IsEndGame) step();
                      }));
}

void GameMainBasic::changeTurnHandler(const RealtimeObject& response) {
  Log::Debug("stateTurn {}", static_cast<int>(stateTurn));
  stateTurn = StateTurn::Receive;
  // A second reply within the 0.1 second delay replaces the first, whose turn is then never
  // applied.
  destroyChangeTurn();
  enumeratorChangeTurn = StartRoutine(handleChangeTurn(response));
}

void GameMainBasic::destroyChangeTurn() { enumeratorChangeTurn.Stop(); }

// The reply is taken by value: the routine sleeps past the end of changeTurnHandler, when a
// reference might no longer hold.
Routine GameMainBasic::handleChangeTurn(RealtimeObject response) {
  co_await Seconds(kTurnDelay);
  stateTurn = StateTurn::Done;
  if (!IsEndGame) actionChangeTurn(response);
}

// An exception is reported together with the reply that caused it and does not leave the routine.
// What applyTurn had done before it stays done.
void GameMainBasic::actionChangeTurn(const RealtimeObject& response) {
  try {
    applyTurn(response);
  } catch (const std::exception& error) {
    reportFailure("changeturn", response, " trace: " + GameExtension::TraceOf(error));
  }
}

// Leftovers of the last turn are cleared, the board is matched and the fighters are set before
// deaths and the end of the battle are judged. A battle that is over returns before openTurn, so
// no clock starts and no gate opens.
void GameMainBasic::applyTurn(const RealtimeObject& response) {
  // The abort comes first: it lands the refill in flight, which would otherwise cover the server's board.
  if (lastChangeTurnData) resetAllAction();
  // A swap for which the server found no match has had no drop to release the board.
  if (gameBoardLogic->IsSwaping()) gameBoardLogic->ResetState();
  lastChangeTurnData = response;
  if (response.ContainsKey(ServerKey::SYNC_BOARD)) {
    ShowGameCenter();
    gameBoardLogic->CheckNewBoard(response.GetArray(ServerKey::SYNC_BOARD));
  }

  showHalfTimeThenBoard(response);

  showTurnFighters(
      response, response.ContainsKey(ServerKey::MAX_STAR) ? response.GetInt(ServerKey::MAX_STAR).Value() : kNoStarCap);
  const RealtimeArray undying = response.GetArray(ServerKey::UNDYING);
  // Comes before CheckPetDie, so that an undying fighter is already held at one hit point when
  // deaths are judged.
  for (const Shared<UserController>& fighter : {UserControllerAttack, UserControllerDefend}) {
    if (GetDataUndyingByName(undying, fighter->UserName)) holdAtOneHitPoint(*fighter);
  }
  UserControllerAttack->CheckPetDie(true);
  UserControllerDefend->CheckPetDie(true);

  if (IsEndGame || !response.GetString(ServerKey::TEAM_WIN).empty()) {
    showRemainTurn(response);
    return endBattle(response);
  }
  openTurn(response);
  addLog("recieve");
}

// showCurrentBattle replaces the attacker and the defender, so the actions and statuses after it
// reach the new pair and not the last turn's. The points are updated ahead of its ShowPlayerInfo
// calls.
void GameMainBasic::showTurnFighters(const RealtimeObject& response, int maxStar) {
  ShowGameCenter();
  listGameTurn = {response.GetInt(ServerKey::GAME_TURN).Value()};
  UpdateAllUserPoint(response.GetArray(ServerKey::LIST_USER_INFO_POINT));
  showCurrentBattle(response.GetString(ServerKey::NAME_ATTACK), response.GetString(ServerKey::NAME_DEFEND), false,
                    maxStar);
  checkActionBeforeTurn(response);
  const RealtimeObject statuses = response.GetObject(ServerKey::LIST_USER_STATUS);
  for (const Shared<UserController>& fighter : {UserControllerAttack, UserControllerDefend}) {
    fighter->CheckUserStatus(statuses.GetObject(fighter->UserName), {}, true);
  }
}

// Some steps feed later ones: setAllowTurn decides IsTurn, which showEffectTurn reads, and
// showRemainTurn sets the turn number that checkEffectWarning tests. Moving a reader ahead of its
// source would show the last turn's state.
void GameMainBasic::openTurn(const RealtimeObject& response) {
  resetDataInTurn();
  setAllowTurn();
  showEffectTurn();
  checkCanSwapBoard(response);
  onTimerTurn();
  showRemainTurn(response);
  openGates();
  checkSkillBasic();
  UserControllerAttack->CheckStatusSkillSupport();
  UserControllerDefend->CheckStatusSkillSupport();
  showMyGUISupport();
  checkEffectWarning();
  lastCheckLogicBeforeTurn(response);
}

// The gates open on a rival's turn as well; whose turn it is stands in IsTurn alone.
void GameMainBasic::openGates() {
  AllowUseSkill = true;
  SetAllowActionBoard(true);
  AllowAction = true;
}

// Routines are stopped first, so that none goes on with the lists emptied below. Clearing the
// reply also drops the mark of a cast, so an aborted cast is not completed later.
void GameMainBasic::resetAllAction() {
  StopAllRoutines();
  ++aborts;
  UserControllerAttack->ResetState();
  UserControllerDefend->ResetState();
  gameBoardLogic->ResetState();
  replayMove({}, false);
  listProcessPiece = listSpecPieceAdd = listPieceRemove = listPieceAdd = {};
  listSpecPieceAction = listAddAfterSpecPieceAction = {};
  PoolGamePlayController::Instance().ResetState();
  HideCanvasGuardian();
  stageUltimate(false);
  if (counterClone) counterClone->Destroy();
}

// With X2 pieces the board's update waits 0.2 seconds, while the rest of applyTurn goes on without
// it. Either way showBoardWithSpecSkill comes last, after the X2 pieces are on the board.
void GameMainBasic::showHalfTimeThenBoard(const RealtimeObject& response) {
  if (response.ContainsKey(ServerKey::LIST_PIECE_X2)) {
    playEffectAndSoundHalfTime();
    after(kHalfTimeDelay, Bind(this, [this, response] {
            gameBoardLogic->ActionBoardAcceptListPieceX2(response.GetString(ServerKey::LIST_PIECE_X2));
            showBoardWithSpecSkill(response);
          }));
  } else {
    showBoardWithSpecSkill(response);
  }
}

void GameMainBasic::showBoardWithSpecSkill(const RealtimeObject& response) {
  gameBoardLogic->ShowBoardWithSpecSkill(response.GetArray(ServerKey::LIST_SPEC_SKILL_PIECE),
                                         response.GetString(ServerKey::NAME_ATTACK));
}

void GameMainBasic::checkCanSwapBoard(const RealtimeObject& response) {
  if (response.GetBool(ServerKey::LOOK_BOARD)) return;
  if (const RealtimeArray shuffle = response.GetArray(ServerKey::BOARD)) gameBoardLogic->ChangeBoard(shuffle);
}

void GameMainBasic::checkActionBeforeTurn(const RealtimeObject& response) {
  const RealtimeObject actions = response.GetObject(ServerKey::LIST_USER_ACTION_BEFORE_TURN);
  if (!actions) return;
  for (const Shared<UserController>& fighter : {UserControllerAttack, UserControllerDefend}) {
    fighter->ActionBeforeTurn(actions.GetObject(fighter->UserName));
  }
}

void GameMainBasic::showCurrentBattle(const std::string& nameAttack, const std::string& nameDefend, bool isInit,
                                      int maxStar) {
  const Shared<UserController> attacker = GetUserControllerByName(nameAttack);
  const Shared<UserController> defender = GetUserControllerByName(nameDefend);
  // Both names are resolved before either fighter is replaced, so an unknown name leaves the whole
  // former pair in place.
  if (!attacker || !defender) return Log::Warning("The battle lacks {} or {}", nameAttack, nameDefend);
  UserControllerAttack = attacker;
  UserControllerDefend = defender;

  // Runs for all fighters before the two take their sides, so one that leaves the pair keeps no
  // link to a side now held by another.
  unsetReferenceUser();
  // Sides go by team, not by role: an attacker of the other team stands on the right and its
  // defender on the left.
  const bool attackerIsLeft = attacker->Team == MyTeam;
  attacker->TakeSide(attackerIsLeft ? sideLeft : sideRight);
  defender->TakeSide(attackerIsLeft ? sideRight : sideLeft);

  for (const auto& [fighter, order] : {std::pair{attacker, kAttackerOrder}, {defender, kDefenderOrder}}) {
    fighter->ResetUltimateSkill();
    fighter->ShowPlayerInfo(maxStar);
    fighter->ShowPet();
    if (const Ref<PetController> pet = fighter->MainPetController()) pet->SortingOrderBitmap(order);
    fighter->ShowDataSupport();
    fighter->comboHit->HideCombo();
    // What follows belongs to the battle's opening; showTurnFighters passes false, so later turns
    // do not start the fighters again.
    if (!isInit) continue;
    fighter->guardianCard->InitData(*fighter);
    fighter->StartGame();
  }
  attacker->ShowUltimateInfo();
  defender->HideUltimateInfo();
}

void GameMainBasic::unsetReferenceUser() {
  for (const Shared<UserController>& fighter : DicAllUserController) {
    fighter->infoUserIndex = nullptr;
    fighter->TransformPetContainer = nullptr;
  }
}

void GameMainBasic::resetDataInTurn() {
  indexSoundMatch = 0;
  for (const Shared<UserController>& fighter : DicAllUserController) fighter->ResetDataInTurn();
}

void GameMainBasic::setAllowTurn() {
  IsTurn = UserControllerAttack->UserName == UserInfo::SmartFoxName();
  btnExit->SetInteractable(IsTurn || leavesAnyTurn());
  btnSkipGame->SetInteractable(IsTurn);
}

void GameMainBasic::showEffectTurn() {
  if (btnShowEmoji) btnShowEmoji->GetComponent<Graphic>()->SetAlpha(kEmojiButtonAlpha);
  skeletonEffectTurn->SetActive(false);
  canvasGroupEffectRivalTurn->SetActive(!IsTurn);
  gameBoardLogic->EffectMyTurn->SetActive(IsTurn);
  gameBoardLogic->EffectOtherTurn->SetActive(!IsTurn);

  // A former entrance still running would scale the same board, so it is killed first.
  // SetUpGridPosition waits until the new one has brought the board to its final scale.
  boardEntrance.Kill();
  boardEntrance = IsTurn ? showMyTurn() : showRivalTurn();
  boardEntrance.OnComplete(Bind(gameBoardLogic, &GameBoardLogic::SetUpGridPosition));
  if (IsTurn) StartRoutine(showTurnBanner());
}

// At the start of a battle the turn's banner would cover "Fight!", so it waits for that one to end.
Routine GameMainBasic::showTurnBanner() {
  while (animationReadyGame && animationReadyGame->ActiveSelf()) co_await NextFrame();
  // The turn may have passed to the rival during the wait.
  if (!IsTurn) co_return;
  skeletonEffectTurn->SetActive(true);
  skeletonEffectTurn->GetInChildren<Animator>()->Play("animation");
  co_await Seconds(kTurnBannerTime);
  skeletonEffectTurn->SetActive(false);
}

Tween GameMainBasic::showMyTurn() {
  const Ref<Node> board = gameBoardLogic->GetNode();
  board->SetLocalPosition({board->LocalPosition().x, 35});
  board->SetScale(0);
  return Tweens::NewSequence(this)
      .Append(Tweens::Scale(board, 1.155f, 0.15f).SetEase(Ease::Linear))
      .Append(Tweens::Scale(board, 1.045f, 0.1f).SetEase(Ease::Linear))
      .Append(Tweens::Scale(board, 1.1f, 0.1f).SetEase(Ease::Linear));
}

Tween GameMainBasic::showRivalTurn() {
  const Ref<Node> banner = canvasGroupEffectRivalTurn->GetNode();
  banner->SetScale(1);
  banner->SetLocalPosition({0, 220});
  canvasGroupEffectRivalTurn->SetAlpha(0);
  Tweens::MoveLocalY(banner, 265, kRivalBannerTime);
  Tweens::Fade(canvasGroupEffectRivalTurn, 1, kRivalBannerTime);

  const Ref<Node> board = gameBoardLogic->GetNode();
  board->SetLocalPosition({board->LocalPosition().x, 15});
  board->SetScale(0.97f);
  // Only the board's scaling is returned, so killing boardEntrance does not touch the banner's
  // slide and fade.
  return Tweens::Scale(board, ScaleBoard, kRivalBannerTime).SetEase(Ease::Linear);
}

void GameMainBasic::onTimerTurn() {
  timeTurn = MAX_TIME_TURN;
  UserControllerAttack->UpdateTimerTurn(timeTurn, GamePlayAtlas, true);
  UserControllerDefend->HideTimerTurn();
  const auto tick = [this](double seconds) {
    const int whole = TruncToInt(seconds);
    // The tween runs from MAX_TIME_TURN to 0 in as many seconds, so its value is the time left.
    // The display changes only when the whole part does: 12.9 after 13.1 redraws as 12, and 12.4
    // then changes nothing.
    if (std::exchange(timeTurn, whole) != whole) UserControllerAttack->UpdateTimerTurn(whole, GamePlayAtlas, false);
  };
  // Otherwise the last turn's countdown could run on beside the new one and call timeOutHandle in
  // the wrong turn.
  tweenerTimer.Kill();
  tweenerTimer = Tweens::Value(this, MAX_TIME_TURN, 0, MAX_TIME_TURN, Bind(this, tick))
                     .SetEase(Ease::Linear)
                     .OnComplete(Bind(this, &GameMainBasic::timeOutHandle));
  timerRunning = true;
  if (UserControllerAttack->IsMe) offerClockHelp();
  if (!helpPlaying) return;
  // A turn that begins behind the help waits for it, as the server's own countdown does.
  stopTimer();
  // stopTimer has just cleared timerRunning, so this records that the clock was due to run when
  // the help held it.
  lastTimerPlaying = true;
}

void GameMainBasic::stopTimer() {
  tweenerTimer.Pause();
  timerRunning = false;
}

void GameMainBasic::resumeTimer() {
  tweenerTimer.Resume();
  timerRunning = true;
}

void GameMainBasic::showTurnLimit(const RealtimeObject& response) {
  // A negative limit becomes 0, because showRemainTurn uses it as the upper bound of std::clamp,
  // which must not lie below the lower bound of 0. It has to be set before that call.
  maxLimitTurn = std::max<int>(0, static_cast<int>(response.GetInt(ServerKey::MAX_LIMIT_TURN)));
  numberImage->GetNode()->Parent()->SetActive(response.GetBool(ServerKey::CHECK_LIMIT_TURN));
  showRemainTurn(response);
}

void GameMainBasic::showRemainTurn(const RealtimeObject& response) {
  // The server's count may be anything, and the turn shown stays within the limit.
  const auto turn = int64_t{maxLimitTurn} - response.GetInt(ServerKey::REMAIN_TURN) + 1;
  // With a limit of 30, 30 turns remaining shows 1/30 and 6 remaining shows 25/30; 0 remaining
  // would give 31 and is held at 30.
  currentTurnGame = static_cast<int>(std::clamp<int64_t>(turn.Value(), 0, maxLimitTurn));
  numberImage->ShowText(fmt::format("{}/{}", currentTurnGame, maxLimitTurn), GamePlayAtlas, GameConstants::TYPE_TURN);
}

void GameMainBasic::checkEffectWarning() { canvasWarning->SetActive(getStatusWarning()); }

// Warns from turn 25 on, or at 20 percent health or less. When the player has no fighter in this
// battle, the turn number alone decides.
bool GameMainBasic::getStatusWarning() const {
  const Shared<UserController> me = GetUserControllerByName(UserInfo::SmartFoxName());
  return currentTurnGame > kLastCalmTurn || (me && me->PercentHp() <= kLowHealthPercent);
}

void GameMainBasic::replayMove(const RealtimeObject& reply, bool isCast) {
  responseInTurn = reply;
  replayingCast = isCast;
}

// A finished battle asks for no further turn. A cast leaves the turn with its attacker, while
// another move ends it by asking the server for a change.
void GameMainBasic::endLogicOneTurn() {
  if (checkEndGame(responseInTurn.GetObject(ServerKey::INFO_RETURN))) return;
  if (replayingCast) return completeCast();
  SendServerChangeTurn("endLogicOneTurn");
}

// The rules hold the turn's clock from a cast until its screen has shown it. A rival's or a watched fighter's cast is
// its own screen's to complete.
void GameMainBasic::completeCast() {
  // Cleared for a rival's cast too, so that the same cast cannot be completed twice.
  replayingCast = false;
  if (!UserControllerAttack->IsMe) return;
  SendServerCompleteSkill();
  reopenTurn();
}

}  // namespace vorn
