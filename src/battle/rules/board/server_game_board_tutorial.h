#pragma once

#include "battle/rules/board/server_game_board.h"

namespace vorn {

/// The board of the first battle, on which every new player sees the same pieces fall.
class ServerGameBoardTutorial : public ServerGameBoard {
 public:
  using ServerGameBoard::ServerGameBoard;

  void InitBoard() override;

 protected:
  Shared<ServerPieceData> drawNewPiece(int row, int col) override;

 private:
  /// How many refill pieces have been drawn.
  size_t count = 0;
};

}  // namespace vorn
