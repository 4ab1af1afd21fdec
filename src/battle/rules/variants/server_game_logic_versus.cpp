/*
 * Runs a hosted battle between two named sides, with the computer allowed to play side B. The
 * constructor stores both sides, and initUserData later turns each into a fighter through
 * buildFighter. Each change of turn, by either side, counts against one shared limit, and when it
 * runs out winnerAtTurnLimit picks the winner for HandleEndGame.
 */
#include "battle/rules/variants/server_game_logic_versus.h"

#include <stdexcept>

#include "battle/rules/board/server_game_board.h"
#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/turn/computer_opponent.h"
#include "core/constants/game_constants.h"

namespace vorn {
namespace {

/// How well the computer plays for a player who has asked it to.
constexpr int kStandInIq = 3;

/// The fighter's hit points as a share of its most, over a whole team.
double hitPointShare(const ServerGameLogicBasic::Fighters& team) {
  // Hit points below zero count as zero, so overkill on one fighter doesn't eat into its
  // teammates' share: fighters at -50 and 100, each of 200, give 100 / 400 = 0.25.
  int64_t hp = 0;
  int64_t most = 0;
  for (const auto& fighter : team) {
    hp += std::max<int64_t>(fighter->Hp, 0);
    most += fighter->MaxHp;
  }
  // An empty team gets 0 instead of a division by zero.
  return most > 0 ? static_cast<double>(hp) / static_cast<double>(most) : 0;
}

}  // namespace

ServerGameLogicVersus::ServerGameLogicVersus(BattleContext context, Side a, Side b, int turnLimit)
    : ServerGameLogicSolo(std::move(context), {}), sideA(std::move(a)), sideB(std::move(b)), turnLimit(turnLimit) {
  // Tests the member, since the parameter has already been moved from.
  if (sideA.IsBot) throw std::invalid_argument("the computer plays side B only");
}

// Throws when the line-up has no main pet, which fails the set-up. The names are left to
// initUserData, because the two kinds of opponent get them in different ways.
Shared<ServerUserData> ServerGameLogicVersus::buildFighter(const Side& side, bool forComputer) {
  const JsonMap mainPet = side.LineUp.GetDictionary(kMainSlot);
  if (!mainPet) throw std::invalid_argument("side " + side.UserName + " has no main pet");
  const auto fighter = MakeShared<ServerUserData>(*this);
  fighter->IsBotPlayer = forComputer;
  fighter->InitData(mainPet.GetInt(Wire::PET_ID).Value(), side.LineUp);
  fighter->UserId = side.UserId;
  fighter->UserLevel = side.Level;
  fighter->UserAvatarId = side.AvatarId;
  return fighter;
}

void ServerGameLogicVersus::initUserData(const ParamInitGame&) {
  resetSides(turnLimit);
  const Shared<ServerUserData> a = buildFighter(sideA, false);
  a->UserName = sideA.UserName;
  a->DisplayName = sideA.DisplayName;
  addFighter(a, GameConstants::TEAM_A);

  const Shared<ServerUserData> b = buildFighter(sideB, sideB.IsBot);
  if (sideB.IsBot) {
    addOpponent(b, sideB.UserName);
    b->DisplayName = sideB.DisplayName;
  } else {
    // The login name is set before addFighter because it is the key under which a player's fighter
    // is known.
    b->UserName = sideB.UserName;
    b->DisplayName = sideB.DisplayName;
    addFighter(b, GameConstants::TEAM_B);
  }
}

RealtimeObject ServerGameLogicVersus::ChooseSwapForAttacker() const {
  // Outside a running battle the result is an empty object, the same answer as when the computer
  // finds no move.
  if (!HasStarted() || IsEndGame) return {};
  const MoveList moves = serverGameBoard->GetAllLookForPossibles(ComputerOpponent::DepthFor(kStandInIq));
  const ComputerOpponent::Choice move =
      ComputerOpponent(Context, *UserAttack, *UserDefend).Choose(kStandInIq, moves.Moves());
  if (!move) return {};
  return {{Wire::ROW_1, move->Row1},
          {Wire::COL_1, move->Col1},
          {Wire::ROW_2, move->Row2},
          {Wire::COL_2, move->Col2},
          {Wire::PRIORITY_SUPPORT, 0}};
}

// Against the computer, running out of turns is side A's defeat whatever the hit points. Between
// players shares count, not points: 300 of 1000 (0.3) loses to 200 of 500 (0.4).
std::string ServerGameLogicVersus::winnerAtTurnLimit() const {
  if (sideB.IsBot) return GameConstants::TEAM_B;
  return hitPointShare(ListTeamA) > hitPointShare(ListTeamB) ? GameConstants::TEAM_A : GameConstants::TEAM_B;
}

void ServerGameLogicVersus::logicChangeTurn(const RealtimeObject& response) {
  // The counter goes down before the test, so a remainder of 1 ends the battle at this change of
  // turn.
  if (checkLimitTurn && --remainTurn <= 0) {
    IsEndGame = true;
    HandleEndGame(response, winnerAtTurnLimit());
  }
  // Goes straight to the basic rules, past the version in ServerGameLogicSolo, because the limit
  // has been counted here.
  ServerGameLogicBasic::logicChangeTurn(response);
}

void ServerGameLogicVersus::addModeKeys(const RealtimeObject& dataEndGame) const {
  dataEndGame.PutString(Wire::RIVAL_ID, sideB.UserId);
}

void ServerGameLogicVersus::HandleEndGame(const RealtimeObject& infoReturn, const std::string& teamWin) {
  ServerGameLogicSolo::HandleEndGame(infoReturn, teamWin);
  // Written after the shared handling, so this winner is the value that stays under the key.
  infoReturn.GetObject(Wire::DATA_END_GAME).PutString(Wire::TEAM_WIN, teamWin);
}

}  // namespace vorn
