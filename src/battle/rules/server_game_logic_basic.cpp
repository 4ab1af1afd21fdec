/*
 * Runs the frame of a battle: it routes client commands, enrols the fighters in two teams, starts
 * the first turn and decides who has won. The fighter lists and the `started` flag are the shared
 * state; `resetSides` empties them, `addFighter` fills the lists and `startGame` opens the battle
 * to the remaining commands. Leaving and winning automatically both work by setting a fighter's
 * hit points to zero and then letting the ordinary end check find the winner.
 */
#include "battle/rules/server_game_logic_basic.h"

#include <algorithm>
#include <stdexcept>

#include "battle/rules/board/server_game_board.h"
#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "core/constants/server_command.h"
#include "core/game_config.h"

namespace vorn {
namespace {

constexpr int kLastGuidedStep = 999;

// An undying effect can keep a fighter with no hit points from counting as beaten. An empty team
// counts as beaten.
bool isBeaten(const ServerGameLogicBasic::Fighters& team) {
  return std::all_of(team.begin(), team.end(), [](const auto& fighter) { return fighter->IsDie(); });
}

}  // namespace

ServerGameLogicBasic::ServerGameLogicBasic(BattleContext context)
    : Context(std::move(context)), enableX2(GameConfig::GameData().GetBool("enable_x2")) {}

ServerGameLogicBasic::~ServerGameLogicBasic() = default;

// Starting a battle and asking for help work at any time; the other commands are silently dropped
// until `startGame` has run. An unknown command is ignored.
void ServerGameLogicBasic::HandleClientRequest(const std::string& cmd, const RealtimeObject& param) {
  if (cmd == ServerCommand::INIT_GAME) return InitGame(param);
  if (cmd == ServerCommand::SHOW_HELP_CLIENT) return showHelpClientHandler(param);
  if (!started) return;
  if (cmd == ServerCommand::SWAP_PIECE) return SwapPieceHandler(param);
  if (cmd == ServerCommand::CHANGE_TURN) return ChangeTurnHandler();
  if (cmd == ServerCommand::ACTIVE_SKILL) return ActiveSkillHandler(param);
  if (cmd == ServerCommand::COMPLETE_SKILL) return completeSkillHandler();
}

void ServerGameLogicBasic::onHandleUserDisconnect() {
  StopTimerChangeTurn();
  Context.Trace(LogLevel::Debug, "server onHandleUserDisconnect");
}

// Steps 1 to 999 are guided; 0 and 1000 are not. The step is read anew on each call, so the answer
// can change during a battle.
bool ServerGameLogicBasic::IsGuided() const {
  const int step = Context.TutorialStep();
  return step >= 1 && step <= kLastGuidedStep;
}

// A limit of 0 or less turns the turn limit off. Attacker and defender stay null until a turn is
// set.
void ServerGameLogicBasic::resetSides(int turnLimit) {
  started = false;
  maxLimitTurn = remainTurn = turnLimit;
  checkLimitTurn = turnLimit > 0;
  UserAttack = UserDefend = nullptr;
  localPosA = localPosB = 0;
  ListUserInGame.clear();
  ListTeamA.clear();
  ListTeamB.clear();
}

// Names must be unique because fighters are looked up, and their statuses keyed, by name. The
// check comes before any change, so a throw leaves the lists as they were. Any team other than
// TEAM_A joins team B.
void ServerGameLogicBasic::addFighter(const Shared<ServerUserData>& fighter, const std::string& team) {
  if (GetServerUserData(fighter->UserName)) throw std::invalid_argument("Two fighters are named " + fighter->UserName);
  fighter->Team = team;
  (team == GameConstants::TEAM_A ? ListTeamA : ListTeamB).push_back(fighter);
  ListUserInGame.push_back(fighter);
}

void ServerGameLogicBasic::startGame() {
  checkTurn = 1;
  // Attacker and defender must be set from here on, since the response below reads both names.
  SetTurn();
  started = true;
  HaveX2 = false;
  listTurn = RealtimeArray::New();
  countSwapA = countSwapB = countPieceA = countPieceB = 0;
  startTime = Context.Clock.Elapsed();

  const RealtimeObject response{{Wire::BOARD, serverGameBoard->ParseBoardGameList()},
                                {Wire::LIST_USER_INFO_POINT, GetListUserInfoPoint(true)},
                                {Wire::NAME_ATTACK, UserAttack->UserName},
                                {Wire::NAME_DEFEND, UserDefend->UserName},
                                {Wire::CHECK_LIMIT_TURN, checkLimitTurn},
                                {Wire::REMAIN_TURN, remainTurn},
                                {Wire::MAX_LIMIT_TURN, maxLimitTurn}};
  onTimerTurn();
  addValueToResponse(response);
  ServerResponse(ServerCommand::INIT_GAME, response);
}

Shared<ServerUserData> ServerGameLogicBasic::GetServerUserData(std::string_view name) const {
  for (const auto& fighter : ListUserInGame) {
    if (fighter->UserName == name) return fighter;
  }
  return nullptr;
}

RealtimeArray ServerGameLogicBasic::GetListUserInfoPoint(bool isInitGame) const {
  const RealtimeArray fighters = RealtimeArray::New();
  for (const auto& fighter : ListUserInGame) fighters.Add(fighter->GetInfoPoint(isInitGame));
  return fighters;
}

// Hands out the previous object again while no fighter's status has changed, so callers must not
// write to it. A change builds a new object, which leaves replies that hold the old one intact.
RealtimeObject ServerGameLogicBasic::getStatusAllUser() {
  std::vector<RealtimeObject> snapshots;
  snapshots.reserve(ListUserInGame.size());
  for (const auto& fighter : ListUserInGame) snapshots.push_back(fighter->Status.ParseData());

  const auto unchanged = [&] {
    // The counts must match before the loop, which steps through the old entries without checking
    // for their end.
    if (!lastStatus || lastStatus.Count() != std::ssize(snapshots)) return false;
    const RealtimeEntry* entry = lastStatus.begin();
    for (size_t index = 0; index < snapshots.size(); ++index, ++entry) {
      const RealtimeObject* shown = entry->value.GetIf<RealtimeObject>();
      if (entry->key != ListUserInGame[index]->UserName || !shown || !shown->IsSame(snapshots[index])) return false;
    }
    return true;
  };
  if (unchanged()) return lastStatus;

  lastStatus = RealtimeObject::New();
  for (size_t index = 0; index < snapshots.size(); ++index) {
    lastStatus.PutObject(ListUserInGame[index]->UserName, std::move(snapshots[index]));
  }
  return lastStatus;
}

// Gives "" while both teams still stand. If both fall together, the attacker's team wins: with A
// and B beaten on B's turn, the result is TEAM_B.
std::string ServerGameLogicBasic::CheckEndGame() {
  const bool beatenA = isBeaten(ListTeamA);
  const bool beatenB = isBeaten(ListTeamB);
  if (!beatenA && !beatenB) return "";
  IsEndGame = true;
  const bool winnerIsA = beatenA && beatenB ? UserAttack->IsOnTeamA() : beatenB;
  return winnerIsA ? GameConstants::TEAM_A : GameConstants::TEAM_B;
}

void ServerGameLogicBasic::HandleEndGame(const RealtimeObject& infoReturn, const std::string& teamWin) {
  infoReturn.PutString(Wire::TEAM_WIN, teamWin);
  StopTimerChangeTurn();
}

// Leaves `infoReturn` untouched while the battle is undecided.
std::string ServerGameLogicBasic::endIfDecided(const RealtimeObject& infoReturn) {
  const std::string teamWin = CheckEndGame();
  if (!teamWin.empty()) HandleEndGame(infoReturn, teamWin);
  return teamWin;
}

void ServerGameLogicBasic::ExitGame() {
  const Shared<ServerUserData> player = GetServerUserData(Context.Player.SmartFoxName);
  if (started && player) leaveGame(*player);
}

void ServerGameLogicBasic::leaveGame(ServerUserData& fighter) {
  fighter.Hp = 0;
  // Without this, an undying effect could keep the fighter from counting as beaten at zero hit
  // points.
  fighter.IsOut = true;
  replyWithOutcome(ServerCommand::EXIT_GAME);
}

// Works once, and only on a started battle that has a boss. The search runs backwards, so of
// several bosses the one added last falls.
void ServerGameLogicBasic::AutoWin() {
  const auto boss =
      std::find_if(ListUserInGame.rbegin(), ListUserInGame.rend(), [](const auto& fighter) { return fighter->IsBoss; });
  if (!started || checkAutoWin || boss == ListUserInGame.rend()) return;
  checkAutoWin = true;
  (*boss)->Hp = 0;
  replyWithOutcome(ServerCommand::AUTO_WIN);
}

void ServerGameLogicBasic::replyWithOutcome(const std::string& cmd) {
  const RealtimeObject response = RealtimeObject::New();
  endIfDecided(response);
  response.PutArray(Wire::LIST_USER_INFO_POINT, GetListUserInfoPoint(false));
  ServerResponse(cmd, response);
}

}  // namespace vorn
