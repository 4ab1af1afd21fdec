// The attacker's two requests, a swap and a skill, and the order in which a swap's results are dealt.

#include <algorithm>

#include "battle/rules/board/server_game_board.h"
#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/server_game_logic_basic.h"
#include "core/constants/server_command.h"

namespace vorn {
namespace {

constexpr int kFirstSwapTutorialStep = 500;

/// Read where the step holds them, as the board put them there.
PieceCounts countsOf(const RealtimeObject& step) {
  // Types that the list does not reach stay 0, and a step without a list gives only zeros, so its
  // preview is empty.
  PieceCounts counts{};
  if (const auto* sent = step.Get(Wire::ARRAY_COUNT_PIECE_IN_STEP).GetIf<std::vector<int>>()) {
    std::copy(sent->begin(), sent->end(), counts.begin());
  }
  return counts;
}

}  // namespace

// Plays the swap on the board, deals its result, lets the defender strike back and only then reads
// the status, so the response shows the fighters after the counter-attacks.
void ServerGameLogicBasic::SwapPieceHandler(const RealtimeObject& param) {
  const int row1 = param.GetInt(Wire::ROW_1).Value();
  const int col1 = param.GetInt(Wire::COL_1).Value();
  const int row2 = param.GetInt(Wire::ROW_2).Value();
  const int col2 = param.GetInt(Wire::COL_2).Value();
  // Refused before anything has changed: the swap is not counted, the timer keeps running and no
  // response goes out.
  if (!trueRow(row1) || !trueCol(col1) || !trueRow(row2) || !trueCol(col2)) return;

  countSwap();
  if (UserAttack->IsOnTeamA() && Context.TutorialStep() == kFirstSwapTutorialStep && Context.LogEvent) {
    Context.LogEvent("newbie_b02_1_Play_tutorial_drag_piece_yellow", {});
  }
  StopTimerChangeTurn();
  UserAttack->PrioritySupportId = param.GetInt(Wire::PRIORITY_SUPPORT).Value();

  // Has to come before DealResultPieceOneTurn, which needs the board's counts for the turn and the
  // hit-point sum that the previews build up.
  const RealtimeObject response{{Wire::LIST_DATA_PIECE, playSwap(row1, col1, row2, col2)}};
  response.PutObject(Wire::INFO_RETURN, DealResultPieceOneTurn());
  answerWithCounterAttacks(response);
  const RealtimeObject status = getStatusAllUser();
  response.PutObject(Wire::LIST_USER_STATUS, status);

  // A listener may change the turn before it returns.
  const RealtimeObject logEntry{{Wire::NAME, UserAttack->UserName}, {Wire::LIST_USER_STATUS, status}};
  ServerResponse(ServerCommand::SWAP_PIECE, response);
  listTurn.Add(logEntry);
}

void ServerGameLogicBasic::countSwap() { ++(UserAttack->IsOnTeamA() ? countSwapA : countSwapB); }

RealtimeArray ServerGameLogicBasic::playSwap(int row1, int col1, int row2, int col2) {
  // The board finishes all waves first; the previews are then worked out step by step in the order
  // in which the pieces fell.
  const RealtimeArray waves = serverGameBoard->SwapPieceHandler(row1, col1, row2, col2);
  // Each wave and step is visited where it lies; a step gains a key, which leaves the lists that hold it as they are.
  for (const RealtimeValue& item : waves) {
    const RealtimeObject* wave = item.GetIf<RealtimeObject>();
    const RealtimeArray* steps = wave ? wave->Get(Wire::LIST_REMOVE_PIECE).GetIf<RealtimeArray>() : nullptr;
    if (steps == nullptr) continue;
    for (const RealtimeValue& each : *steps) {
      if (const RealtimeObject* step = each.GetIf<RealtimeObject>()) {
        step->PutObject(Wire::DATA_PER_STEP, ParseDataPerStep(countsOf(*step)));
      }
    }
  }
  return waves;
}

// Only the three gains have a preview. The two attacks are dealt once, from the counts of the
// whole turn.
RealtimeObject ServerGameLogicBasic::ParseDataPerStep(const PieceCounts& piecesInTurn) {
  const RealtimeObject preview = RealtimeObject::New();
  activePieceHitPoint(preview, piecesInTurn[GameConstants::PIECE_HP], true);
  activePieceMana(preview, piecesInTurn[GameConstants::PIECE_MANA], true);
  activePieceAngry(preview, piecesInTurn[GameConstants::PIECE_ANGRY], true);
  return preview;
}

RealtimeObject ServerGameLogicBasic::DealResultPieceOneTurn() {
  const PieceCounts& counts = serverGameBoard->ListPieceInTurn();
  const RealtimeObject result = RealtimeObject::New();
  // The gains come before the attacks, so a heal that has turned into a loss can end the battle
  // before the attacker strikes.
  activePieceHitPoint(result, counts[GameConstants::PIECE_HP], false);
  activePieceMana(result, counts[GameConstants::PIECE_MANA], false);
  activePieceAngry(result, counts[GameConstants::PIECE_ANGRY], false);
  // A battle decided by the hit-point pieces skips the attacks, the skills and the guardian, but
  // the screen still gets its summary.
  if (result.ContainsKey(Wire::EARLY_WIN)) {
    putSwapSummary(result);
    return result;
  }

  activePieceShoot(result, counts[GameConstants::PIECE_SHOOT]);
  activePieceBeat(result, counts[GameConstants::PIECE_BEAT]);
  const FiredSkills fired = activeSkillInTurn(result);
  // Comes after all five piece types, as each of them adds to the PieceCount that charges the
  // guardian.
  activeSkillGuardian(result);
  (UserAttack->IsOnTeamA() ? countPieceA : countPieceB) += serverGameBoard->GetSumListCountPiece();

  const Shared<ServerDataEffect> darkSeal = UserAttack->Status.GetActive(Fx::HAC_AN);
  // The seal ends in the same swap that reaches its count: with a count of 3, a value of 3 or more
  // sets its turns to 0.
  if (darkSeal && serverGameBoard->GetCountPieceThree() >= darkSeal->DataEffect.GetInt(Wire::COUNT)) darkSeal->Turn = 0;

  const std::string teamWin = CheckEndGame();
  result.PutString(Wire::TEAM_WIN, teamWin);
  // Written before HandleEndGame, so the summary shows the points as the swap left them.
  putSwapSummary(result);
  if (!teamWin.empty()) HandleEndGame(result, teamWin);
  answerFiredSkills(fired);
  return result;
}

void ServerGameLogicBasic::putSwapSummary(const RealtimeObject& result) const {
  result.PutArray(Wire::LIST_USER_INFO_POINT, GetListUserInfoPoint(false));
  result.PutString(Wire::LIST_PIECE_IN_TURN, serverGameBoard->ParseListPieceInTurnToString());
}

void ServerGameLogicBasic::ActiveSkillHandler(const RealtimeObject& param) {
  // Read before the timer is stopped, so that a refused skill restarts it only if it was running.
  const bool wasTimerPlaying = isTimerPlaying;
  StopTimerChangeTurn();
  const int skillId = param.GetInt(Wire::SKILL_ID).Value();
  const RealtimeObject response{{Wire::SKILL_ID, skillId}};
  // Only a swap earns the ultimate, so the request's own "is_ultimate" is not passed on.
  activeSkillLogic(skillId, {{Wire::PET_ID, param.GetInt(Wire::PET_ID)}}, response);

  // A missing RES_SKILL means that the skill was refused. The winner then stays empty, which also
  // keeps HandleEndGame from being called without a result.
  const RealtimeObject resSkill = response.GetObject(Wire::RES_SKILL);
  const std::string teamWin = resSkill ? CheckEndGame() : "";
  if (resSkill) resSkill.PutString(Wire::TEAM_WIN, teamWin);
  response.PutObject(Wire::LIST_USER_STATUS, getStatusAllUser());
  response.PutObject(Wire::INFO_RETURN, {{Wire::LIST_USER_INFO_POINT, GetListUserInfoPoint(false)}});
  if (!teamWin.empty()) HandleEndGame(resSkill, teamWin);
  // Taken again after HandleEndGame, so the response carries the status as the end of the battle
  // leaves it.
  response.PutObject(Wire::LIST_USER_STATUS, getStatusAllUser());

  // No "CompleteSkill" follows a refusal.
  if (!resSkill && wasTimerPlaying) PlayTimerChangeTurn();
  ServerResponse(ServerCommand::ACTIVE_SKILL, response);
}

}  // namespace vorn
