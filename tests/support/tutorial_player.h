#pragma once

#include <functional>

#include "tests/support/battle_player.h"

namespace vorn {

/// Plays the tutorial as a newcomer does, by what is on the screen (library `test_tutorial_player`): it follows a hand
/// wherever one shows, plays the battles, and confirms what pops up. A wait with nothing to do throws.
///
///     Game game(Account::New);
///     TutorialPlayer(game).PlayToEnd();
class TutorialPlayer {
 public:
  explicit TutorialPlayer(Game& game) : game(game), battle(game) {}

  /// Until there is something to do at that step, which is left undone.
  void PlayTo(int step);
  /// Until the rename popup can be tapped.
  void PlayToEnd();
  /// Waits for the next thing to do, and does it; false at the rename popup.
  bool PlayOne();

  /// Runs before each thing that the player does, with a word for it: "hand", "swap", "move", "result"...
  std::function<void(std::string_view what)> beforeAction;

 private:
  struct Move {
    std::string_view what;
    std::function<void()> play;
  };

  std::optional<Move> nextMove();
  Move waitForMove();
  void play(const Move& move);
  void followHand();
  void followSwapHand();

  Game& game;
  BattleScreenPlayer battle;
};

}  // namespace vorn
