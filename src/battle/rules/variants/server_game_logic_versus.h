#pragma once

#include <string>
#include <vector>

#include "battle/rules/variants/server_game_logic_solo.h"

namespace vorn {

/// A battle between two sides that a realtime server hosts: two players, or a player and a team that the computer
/// plays. The host names the sides before "InitGame"; a player is known by the login name that keys its fighter.
class ServerGameLogicVersus : public ServerGameLogicSolo {
 public:
  struct Side {
    std::string UserName;
    std::string UserId;
    std::string DisplayName;
    int Level = 0;
    int AvatarId = 0;
    /// Pet records under "main" and "1" to "5", a guardian record under "guardian".
    JsonMap LineUp;
    /// The computer plays it, as it plays a stored team.
    bool IsBot = false;
  };

  /// Side A moves first. At most one side is the computer's, and it is B.
  ServerGameLogicVersus(BattleContext context, Side a, Side b, int turnLimit);

  /// The swap that the computer would make for the attacker, as a "SwapPiece" request; absent when it has none.
  RealtimeObject ChooseSwapForAttacker() const;

 protected:
  void initUserData(const ParamInitGame& paramInitGame) override;
  JsonMap readLineUp(const RealtimeObject& param) const override { return {}; }
  void logicChangeTurn(const RealtimeObject& response) override;
  void addModeKeys(const RealtimeObject& dataEndGame) const override;
  void HandleEndGame(const RealtimeObject& infoReturn, const std::string& teamWin) override;

 private:
  Shared<ServerUserData> buildFighter(const Side& side, bool forComputer);
  /// Between two players the larger share of hit points wins; B keeps a tie.
  std::string winnerAtTurnLimit() const;

  Side sideA;
  Side sideB;
  int turnLimit;
};

}  // namespace vorn
