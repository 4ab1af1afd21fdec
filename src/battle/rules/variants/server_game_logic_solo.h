#pragma once

#include <exception>
#include <memory>
#include <string>

#include "battle/rules/param_init_game.h"
#include "battle/rules/server_game_logic_basic.h"

namespace vorn {

struct BossStats;

/// The small ways in which the single-player modes differ.
struct ModeRules {
  /// The request's "boost" items count.
  bool takesBoosts = false;
  /// A failure in the computer's turn goes to the server's error log, and the battle goes on.
  bool guardsBossTurn = false;
  /// The battle log lists the boss's bare name before each turn in which it may act.
  bool logsBareName = false;
  /// The fighters of the battle log carry their "name".
  bool logsFighterNames = true;
  /// The first battle: a boss of level 0 moves too, the player makes no counter-attacks, and the log is short.
  bool isScripted = false;
};

/// What all single-player modes share: the player against one fighter that the computer plays, within a turn limit
/// whose end is the player's defeat.
class ServerGameLogicSolo : public ServerGameLogicBasic {
 public:
  void HandleEndGame(const RealtimeObject& infoReturn, const std::string& teamWin) override;
  /// The player leaves and loses; the rules answer "ExitGame" with the end of the battle.
  void Leave(const std::string& userName);

 protected:
  ServerGameLogicSolo(BattleContext context, ModeRules rules);

  /// Sets the turn limit and builds the two sides. Throwing fails the set-up.
  virtual void initUserData(const ParamInitGame& paramInitGame) = 0;
  /// Adds the mode's keys to "data_end_game".
  virtual void addModeKeys(const RealtimeObject& dataEndGame) const {}
  virtual void reportFailedSetUp(const std::exception& error, const ParamInitGame& paramInitGame) const {}
  virtual std::unique_ptr<ServerGameBoard> createBoard();
  /// The pet records of the player's team.
  virtual JsonMap readLineUp(const RealtimeObject& param) const;

  void InitGame(const RealtimeObject& param) override;
  void logicChangeTurn(const RealtimeObject& response) override;
  void actionChangeTurn(const RealtimeObject& response) override;
  void countTurnLimit(const RealtimeObject& response);

  /// Completes a new player's fighter and puts it on team A.
  void addPlayer(const ParamInitGame& paramInitGame, Shared<ServerUserData> player = nullptr);
  /// Completes a new boss's fighter and puts it on team B, under the name of its pet or guardian.
  void addBoss(const Shared<ServerUserData>& boss, const BossStats& record, const JsonMap& guardian);
  void initBoss(ServerUserData& boss, const BossStats& record, const JsonMap& guardian) const;
  /// Puts a complete fighter on team B, for the computer to play.
  void addOpponent(const Shared<ServerUserData>& opponent, const std::string& name);
  void addOwnedGuardian(const JsonMap& lineUp, int guardianId) const;

  /// The fighter that the computer plays, if any.
  Shared<ServerUserData> bossData;

 private:
  bool checkBossCanAction() const;
  void bossTurnHandler(const RealtimeObject& resChangeTurn);
  bool swapForBoss(const RealtimeObject& action);
  RealtimeObject fighterLog(const ServerUserData& fighter) const;

  const ModeRules rules;
};

}  // namespace vorn
