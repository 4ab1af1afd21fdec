#pragma once

#include "engine/base/geometry.h"

namespace vorn {

/// Where the cells lie in the board's piece container. Row 0 is the top; negative rows go on above the board.
struct UtilitiesBoard {
  static constexpr float kCell = 63;

  static float GetRangeSizeTile(float scale) { return kCell; }
  static float GetXByCol(int col);
  static float GetYByRow(int row);
  /// Where a piece stands, which is a little higher.
  static float GetYByRow(int row, int col);
  static Vec2 CellPosition(int row, int col) { return {GetXByCol(col), GetYByRow(row, col)}; }
};

}  // namespace vorn
