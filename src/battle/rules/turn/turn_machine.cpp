// Who attacks whom, how a turn starts, and the turn countdown.

#include <cmath>

#include "battle/rules/board/server_game_board.h"
#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/server_game_logic_basic.h"
#include "core/constants/server_command.h"
#include "core/whole_numbers.h"

namespace vorn {
namespace {

// Caps the draws, so that a team with nobody left alive cannot keep getRandomDefend looping
// forever.
constexpr int kMaxDefenderDraws = 500;
/// Carries the name of the fighter whose turn has ended from the change of turn to its effect step, and is never sent.
constexpr const char* kBeforeTurnKey = "before_turn";

}  // namespace

// The teams alternate through checkTurn, where 1 lets team A attack and any other value team B,
// while each team keeps its own place in its list. With two fighters on A, one on B and checkTurn
// at 1, the attackers run A0, B0, A1, B0, A0.
void ServerGameLogicBasic::SetTurn() {
  if (IsEndGame) return;
  const bool teamAttacksA = checkTurn == 1;
  const Fighters& attackers = teamAttacksA ? ListTeamA : ListTeamB;
  size_t& position = teamAttacksA ? localPosA : localPosB;
  checkTurn = teamAttacksA ? 2 : 1;
  UserAttack = attackers.at(position);
  position = (position + 1) % attackers.size();
  UserDefend = getRandomDefend(teamAttacksA ? ListTeamB : ListTeamA);
}

/// Draws even from a team of one.
Shared<ServerUserData> ServerGameLogicBasic::getRandomDefend(const Fighters& teamDefend) const {
  const auto draw = [&] { return teamDefend.at(Context.RandomRange(0, IntCount(teamDefend) - 1)); };
  for (int attempt = 0; attempt < kMaxDefenderDraws; ++attempt) {
    if (Shared<ServerUserData> fighter = draw(); !fighter->IsDie()) return fighter;
  }
  // Reached only after 500 dead draws; one more is then returned unchecked, so the turn still gets
  // a defender, though it may be a dead one.
  Context.Trace(LogLevel::Error, "ko set turn dc ");
  return draw();
}

// The old attacker's name is saved first because SetTurn overwrites UserAttack. The remaining
// turns are read after logicChangeTurn, which may count one off, and actionChangeTurn runs last
// before sending, so that a computer's move travels in the same message as the turn change.
void ServerGameLogicBasic::ChangeTurnHandler() {
  if (IsEndGame) return;
  const RealtimeObject response{{kBeforeTurnKey, UserAttack->UserName}};
  SetTurn();
  logicChangeTurn(response);
  response.PutArray(Wire::LIST_USER_INFO_POINT, GetListUserInfoPoint(false));
  response.PutString(Wire::NAME_ATTACK, UserAttack->UserName);
  response.PutString(Wire::NAME_DEFEND, UserDefend->UserName);
  response.PutInt(Wire::REMAIN_TURN, remainTurn);
  response.PutObject(Wire::LIST_USER_STATUS, getStatusAllUser());
  actionChangeTurn(response);
  ServerResponse(ServerCommand::CHANGE_TURN, response);
}

// The marked pieces are read after the reshuffle, so that they describe the board that is in play
// for this turn.
void ServerGameLogicBasic::logicChangeTurn(const RealtimeObject& response) {
  beginTurn();
  checkProcessX2Piece(response);
  UserAttack->BonusAngry();
  UserAttack->UpdateCooldown();
  checkLogicEffectUser(response);
  reshuffleDeadBoard(response);
  if (const RealtimeArray marks = serverGameBoard->GetSpecSkillPiece()) {
    response.PutArray(Wire::LIST_SPEC_SKILL_PIECE, marks);
  }
}

void ServerGameLogicBasic::beginTurn() {
  checkAngryInTurn = checkAngryInTurnFake = checkTrueHpInTurn = 0;
  onTimerTurn();
  resetInTurn();
}

void ServerGameLogicBasic::resetInTurn() {
  serverGameBoard->ResetPieceInList();
  for (const auto& fighter : ListUserInGame) fighter->ResetInTurn();
}

// The quarter is rounded up before it is doubled: a limit of 30 gives 7.5, then 8, so turn 16; a
// limit of 20 gives turn 10. The test is for equality, so the piece list is sent on that one turn
// only.
void ServerGameLogicBasic::checkProcessX2Piece(const RealtimeObject& response) {
  const int doublingTurn = 2 * TruncToInt(std::ceil(maxLimitTurn * 0.25f));
  if (!enableX2 || CurrentTurn() != doublingTurn) return;
  HaveX2 = true;
  response.PutString(Wire::LIST_PIECE_X2, serverGameBoard->GetListPieceActionX2());
}

// The board needs the previous attacker's name, so the key is removed only after this call. Both
// fighters' special statuses act before either one's statuses are updated.
void ServerGameLogicBasic::checkLogicEffectUser(const RealtimeObject& response) {
  serverGameBoard->CheckLogicTurnForBoard(response.GetString(kBeforeTurnKey));
  response.Remove(kBeforeTurnKey);

  const RealtimeObject actions = RealtimeObject::New();
  UserAttack->Status.ActiveSpecialStatusBeforeTurn(true, actions);
  UserDefend->Status.ActiveSpecialStatusBeforeTurn(false, actions);
  response.PutObject(Wire::LIST_USER_ACTION_BEFORE_TURN, actions);

  UserAttack->Status.UpdateStatusInTurn(true, response);
  UserDefend->Status.UpdateStatusInTurn(false, response);
}

// A new board is sent only when no move is left; otherwise the flag alone goes out.
void ServerGameLogicBasic::reshuffleDeadBoard(const RealtimeObject& response) {
  const bool hasMove = serverGameBoard->LookForPossibles();
  response.PutBool(Wire::LOOK_BOARD, hasMove);
  if (!hasMove) response.PutArray(Wire::BOARD, serverGameBoard->ChangeBoard());
}

void ServerGameLogicBasic::onTimerTurn() {
  isTimerPlaying = true;
  Context.Clock.StartCountdown(MAX_TIME_TURN, [this] {
    if (started) ChangeTurnHandler();
  });
  // With the help open, the new countdown is paused at once. Stopping it clears isTimerPlaying, so
  // lastTimerPlaying is set by hand to let the closing of the help resume it.
  if (!isShowHelp) return;
  StopTimerChangeTurn();
  lastTimerPlaying = true;
}

void ServerGameLogicBasic::StopTimerChangeTurn() {
  Context.Clock.PauseCountdown();
  isTimerPlaying = false;
}

void ServerGameLogicBasic::PlayTimerChangeTurn() {
  Context.Clock.ResumeCountdown();
  isTimerPlaying = true;
}

void ServerGameLogicBasic::completeSkillHandler() {
  if (!IsEndGame && UserAttack->IsPlayer()) PlayTimerChangeTurn();
}

// Closing the help resumes the clock only if it ran when the help opened, so a countdown paused
// for another reason stays paused.
void ServerGameLogicBasic::showHelpClientHandler(const RealtimeObject& param) {
  isShowHelp = param.GetBool(Wire::IS_SHOW_HELP);
  if (isShowHelp) {
    lastTimerPlaying = isTimerPlaying;
    StopTimerChangeTurn();
  } else if (lastTimerPlaying) {
    PlayTimerChangeTurn();
  }
}

}  // namespace vorn
