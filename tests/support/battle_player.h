#pragma once

#include <functional>

#include "tests/support/game.h"

namespace vorn {

class GameMainBasic;
class ServerGameLogicBasic;

/// Plays battles by pointer through the real battle screen (library `test_battle_player`).
///
///     BattleScreenPlayer player(game);
///     player.LaunchStage(2, 5);  // or tap through a lobby, and then WaitForBattle()
///     EXPECT_TRUE(player.PlayToResult());
///     player.LeaveResult();
class BattleScreenPlayer {
 public:
  explicit BattleScreenPlayer(Game& game) : game(game) {}

  /// Starts a campaign stage with the saved team, as the lobby and the line-up would, and waits for the battle.
  void LaunchStage(int mapId, int node, int mapDiff = 1);
  /// Launches the stage so, and leaves the waiting for its battle to the caller.
  void StartStage(int mapId, int node, int mapDiff = 1);
  /// Until a battle screen has its fighters and the loading view has gone.
  void WaitForBattle();
  Ref<GameMainBasic> Screen() const;
  /// Whether a battle's board is in view: there, and no longer under the battle's loading view.
  bool BoardInView() const;
  /// Of a single-player mode.
  ServerGameLogicBasic& Rules() const;

  /// Until the board takes the player's input and stands still; false when the battle has ended instead.
  bool WaitForMyTurn();
  /// Drags the first piece onto the second.
  void Swap(int row1, int col1, int row2, int col2);
  /// Makes the swap that removes most, favouring attacks, among those that the board lets the player make. Without
  /// one it lets the turn run out.
  void PlayMove();
  /// Plays every turn, then waits for the result's OK button. True for a win.
  bool PlayToResult();
  /// Casts the skill of the player's first support card that has one, as a card that activates its skill does, and
  /// gives the card's pet; 0 when there is no such card. It must be the player's turn, and the server must take the
  /// cast.
  int CastSupportSkill();
  /// Leaves through the exit button and its alert. It must be the player's turn.
  void GiveUp();
  /// Until the result's OK button can be tapped; closes a level-up popup that covers it.
  void WaitForResult();
  /// Taps OK and waits for the home scene.
  void LeaveResult();
  /// How many rewards the result shows; fails the test where one lies under a shortcut of a defeat.
  int RewardsClearOfShortcuts() const;

  /// Fails the test unless the pieces and both fighters' hit points, mana and rage on screen are the rules' own.
  void ExpectScreenMatchesRules() const;

  /// Runs in `PlayToResult` at each of the player's turns, before the move.
  std::function<void()> onMyTurn;

 private:
  Game& game;
};

}  // namespace vorn
