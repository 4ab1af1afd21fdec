#include "battle/rules/board/server_game_board_tutorial.h"

namespace vorn {
namespace {

constexpr TypeGrid kLayout = {5, 4, 2, 1, 4, 1, 5,  //
                              4, 5, 3, 2, 4, 2, 5,  //
                              4, 5, 2, 4, 1, 5, 1,  //
                              3, 4, 1, 1, 2, 2, 3,  //
                              1, 4, 1, 1, 4, 3, 2,  //
                              1, 3, 5, 5, 1, 2, 4,  //
                              3, 5, 3, 3, 2, 2, 3};

/// The types of the refill pieces, which start over when they are used up.
constexpr std::array defaultList = {2, 4, 5, 2, 5, 1, 2, 1, 1, 5, 1, 2, 3, 3, 5, 1, 1, 3, 1, 5, 1, 2, 3, 2, 1, 1, 2,
                                    5, 5, 3, 3, 4, 1, 3, 3, 2, 2, 3, 2, 3, 1, 2, 5, 1, 4, 3, 2, 3, 4, 5, 1, 5, 3, 4,
                                    5, 1, 2, 3, 2, 1, 1, 2, 5, 1, 2, 3, 4, 1, 2, 3, 5, 1, 3, 5, 5, 1, 2, 3, 1, 5, 1,
                                    2, 3, 4, 5, 1, 5, 3, 4, 5, 1, 2, 3, 2, 4, 4, 4, 1, 2, 5, 1, 2, 3, 4, 1, 2, 3};
static_assert(defaultList.size() == 107);

}  // namespace

void ServerGameBoardTutorial::InitBoard() {
  LayOut(kLayout);
  setUpTruePiece();
}

Shared<ServerPieceData> ServerGameBoardTutorial::drawNewPiece(int row, int col) {
  // The draw is thrown away, but later rolls depend on its having been made.
  randomType();
  return ServerPieceData::Make(row, col, defaultList[count++ % defaultList.size()], 1);
}

}  // namespace vorn
