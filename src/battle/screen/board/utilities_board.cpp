/*
 * Computes cell positions in steps of kCell from the middle column and row.
 */
#include "battle/screen/board/utilities_board.h"

#include "core/game_static.h"

namespace vorn {
namespace {

constexpr int kMiddleCol = GameStatic::MAX_COL / 2;
constexpr int kMiddleRow = GameStatic::MAX_ROW / 2;
constexpr float kPieceLift = 20;

}  // namespace

float UtilitiesBoard::GetXByCol(int col) {
  // An even number of columns has no middle one, hence the half cell: with 8 columns, 3 and 4 lie
  // at -31.5 and 31.5.
  return static_cast<float>(col - kMiddleCol) * kCell + (GameStatic::MAX_COL % 2 == 0 ? kCell / 2 : 0);
}

float UtilitiesBoard::GetYByRow(int row) { return static_cast<float>(kMiddleRow - row) * kCell - kCell / 2; }

float UtilitiesBoard::GetYByRow(int row, int col) { return GetYByRow(row) + kPieceLift; }

}  // namespace vorn
