#pragma once

#include <string>
#include <vector>

#include "battle/screen/board/game_board_logic.h"
#include "battle/screen/board/piece_controller.h"
#include "battle/screen/fighter/user_controller.h"
#include "battle/screen/game_main_basic.h"
#include "battle/screen/pet/pet_controller.h"
#include "tests/support/game.h"

namespace vorn {

/// A campaign battle in the player's first turn, with both clocks stopped, so that a test can drive the views itself.
class PausedBattle : public Game {
 public:
  PausedBattle();

  /// Shows a board on which no swap makes a run. The rules keep their own.
  void LayBarrenBoard();
  void Put(int row, int col, int type, int quantity = 1);
  Ref<PieceController> At(int row, int col) const { return board->GetPieceByRowCol(row, col); }
  Vec2 ScreenPointOf(int row, int col) const { return At(row, col)->GetNode()->ScreenPosition(); }
  /// Every cell has a piece, which knows its cell and stands in it.
  void ExpectSettledBoard() const;
  /// Applies a status that is written as JSON, as at a change of turn, with its effects' bundles loaded.
  void GiveStatus(UserController& fighter, const std::string& json);

  Ref<GameMainBasic> screen;
  Ref<GameBoardLogic> board;
  Shared<UserController> me, rival;
};

RealtimeObject WirePiece(int row, int col, int type, int quantity = 1);

}  // namespace vorn
