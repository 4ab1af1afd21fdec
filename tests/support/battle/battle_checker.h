#pragma once

#include <array>
#include <string>
#include <vector>

#include "battle/rules/server_game_logic_basic.h"

namespace vorn {

/// Checks what must hold after every reply of any battle: the board is full and at rest, replaying the reply on the
/// board as it was gives the board as it is, and every fighter's resources are within their bounds. The replay shares
/// no code with the rules.
class BattleChecker {
 public:
  using Grid = std::array<std::array<int, kBoardCols>, kBoardRows>;

  /// Call it before "InitGame". Every swap that follows must make a match.
  static Shared<BattleChecker> Watch(ServerGameLogicBasic& battle);

  explicit BattleChecker(const ServerGameLogicBasic& battle) : battle(&battle) {}
  /// For a battle that runs elsewhere and is known by its replies alone, as a side hears them from "InitGame" on: the
  /// board is checked as the replies leave it, and a swap's reply names its cells under "data_swap". The fighters
  /// are not seen.
  BattleChecker() = default;
  void Hear(const std::string& cmd, const RealtimeObject& reply) { check(cmd, reply); }

  const std::vector<std::string>& Violations() const { return violations; }
  /// The board as the replies have left it.
  const Grid& Board() const { return known; }

 private:
  void check(const std::string& cmd, const RealtimeObject& reply);
  void reshuffle(const RealtimeArray& moves);
  bool replayAnySwap(const RealtimeArray& waves);
  Grid actualGrid() const;
  void checkBoard();
  void checkFighters();
  void expect(bool holds, const char* what);

  const ServerGameLogicBasic* battle = nullptr;
  /// The board as a screen would know it from the replies.
  Grid known{};
  int replies = 0;
  std::vector<std::string> violations;
};

}  // namespace vorn
