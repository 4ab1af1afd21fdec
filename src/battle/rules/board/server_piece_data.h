#pragma once

#include <string>

#include "battle/rules/board/board_grid.h"
#include "core/block_pool.h"
#include "core/realtime_object.h"
#include "engine/base/shared.h"

namespace vorn {

/// A skill's mark on a piece. While it lasts, only its owner may swap the piece, which counts extra for the owner and
/// nothing for the other side.
struct SkillPieceMark {
  /// The mark as it was placed.
  RealtimeObject ParseData() const;
  /// The mark on the cell where its piece stands now.
  RealtimeObject ParseDataAt(int row, int col) const;

  // Empty unless the mark is a chess piece.
  std::string TypeChess;
  std::string Color;
  /// Turns of the owner left.
  int Turn = 0;
  // Where the piece stood when it was marked; never set for a chess piece.
  int Row = 0;
  int Col = 0;
  int Quantity = 0;
  std::string Owner;
};

/// One piece of the board. It keeps its identity when it falls or is reshuffled.
struct ServerPieceData {
  using MarkField = Shared<SkillPieceMark> ServerPieceData::*;

  ServerPieceData(int row, int col, int type, int quantity)
      : Row(row), Col(col), OldRow(row), OldCol(col), Type(type), Quantity(quantity) {}
  /// A new piece and its count of holders in one block, from the pool of their size: a battle draws thousands.
  static Shared<ServerPieceData> Make(int row, int col, int type, int quantity) {
    return std::allocate_shared<ServerPieceData>(PooledAllocator<void>(), row, col, type, quantity);
  }

  int Cell() const { return CellAt(Row, Col); }
  int TrueType() const { return BaseTypeOf(Type); }
  /// What the piece counts for that fighter, with `extra` added unless the piece is the other side's.
  int GetQuantity(const std::string& userName, int extra = 0) const;
  bool CanSwap(const std::string& userName) const;
  /// Whether the piece is closed to new marks. DataPiece5013 alone does not close it.
  bool IsHaveSpecDataPiece() const { return DataChess || DataMana3054 || DataShoot3056 || DataBeat3070; }
  void ApplyIndex();

  /// Counts the mark down when it belongs to the fighter whose turn has ended.
  void CheckLogicTurn(const std::string& userName);
  /// The piece's entry of "list_spec_skill_piece"; absent when it is unmarked.
  RealtimeObject GetSpecSkillPiece() const;
  /// The piece's entry of a whole board.
  RealtimeObject ParseData() const;

  int Row;
  int Col;
  // The cell before the last reshuffle.
  int OldRow;
  int OldCol;
  int Type;
  int Quantity;
  // Of several marks only the first counts, counts down and is reported.
  Shared<SkillPieceMark> DataChess;
  Shared<SkillPieceMark> DataMana3054;
  Shared<SkillPieceMark> DataShoot3056;
  Shared<SkillPieceMark> DataBeat3070;
  Shared<SkillPieceMark> DataPiece5013;
};

}  // namespace vorn
