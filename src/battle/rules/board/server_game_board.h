#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "battle/rules/board/board_grid.h"
#include "battle/rules/board/move_search.h"
#include "battle/rules/board/server_piece_data.h"
#include "core/realtime_object.h"

namespace vorn {

class ServerGameLogicBasic;

/// The match-3 board of one battle. Row 0 is the top, and pieces fall toward higher rows.
class ServerGameBoard {
 public:
  using PieceList = std::vector<Shared<ServerPieceData>>;

  explicit ServerGameBoard(ServerGameLogicBasic& engine);
  virtual ~ServerGameBoard() = default;

  /// Fills the board so that it holds no match and at least one move.
  virtual void InitBoard();
  /// Replaces every piece with a single one of the given type.
  void LayOut(const TypeGrid& types);
  const Shared<ServerPieceData>& PieceAt(int row, int col) const { return gridPiece.at(CellAt(row, col)); }
  TypeGrid Types() const;

  bool LookForPossibles() const { return vorn::LookForPossibles(Types()); }
  /// Reshuffles a dead board and reports where each piece came from.
  RealtimeArray ChangeBoard();
  /// The attacker's moves; the board stays as it is.
  MoveList GetAllLookForPossibles(SearchDepth depth) const;

  /// Exchanges two pieces, neighbours or not, and resolves the board to rest. Gives the waves to replay, which are none
  /// when the swap makes no match.
  RealtimeArray SwapPieceHandler(int row1, int col1, int row2, int col2);
  /// Makes some pieces count one more, and lists their cells.
  std::string GetListPieceActionX2();

  // The pieces removed in this turn.
  const PieceCounts& ListPieceInTurn() const { return listPieceInTurn; }
  void ResetPieceInList() { listPieceInTurn.fill(0); }
  int GetSumListCountPiece() const;
  /// Of how many types three or more were removed.
  int GetCountPieceThree() const;
  bool CheckSkillUltimate() const { return GetCountPieceThree() == kPieceTypes; }
  std::string ParseListPieceInTurnToString() const;

  // Skill marks. The kinds that mark many pieces take {"turn", "value"} and belong to the attacker.
  /// The random piece that received the chess piece; empty when no free one was found.
  Shared<ServerPieceData> AttachChessToGrid(const Shared<SkillPieceMark>& chess);
  PieceList AttachAllManaToGrid(const JsonMap& config);
  PieceList AttachAllShootToGrid(const JsonMap& config);
  PieceList AttachAllBeatToGrid(const JsonMap& config);
  PieceList AttachAllPiece5013ToGrid(const JsonMap& config);
  /// Counts down the marks of the fighter whose turn has ended.
  void CheckLogicTurnForBoard(const std::string& userName);
  /// Absent when no piece is marked.
  RealtimeArray GetSpecSkillPiece() const;

  RealtimeArray ParseBoardGameList() const;
  /// Writes the grid to the debug log.
  void ShowBoard() const;

 protected:
  /// The piece that fills a hole.
  virtual Shared<ServerPieceData> drawNewPiece(int row, int col);
  int randomType() const;
  void setUpTruePiece();

 private:
  void fillAtRandom();
  void place(Shared<ServerPieceData> piece, int cell);
  bool isPlayable() const;
  void shufflePieces(PieceList pieces);
  PieceList markAll(std::initializer_list<int> baseTypes, ServerPieceData::MarkField field, const JsonMap& config);

  RealtimeArray recursiveProcess(SwappedCells swapped);
  RealtimeObject processPieceOneWave(SwappedCells swapped);
  RealtimeObject removeMatches(const MatchList& matches);
  RealtimeArray createSpecPieces(const MatchList& matches, const TypeGrid& types, SwappedCells swapped);
  RealtimeObject actionSpecPiece(const ServerPieceData& special);
  PieceCounts getChangeValuePieceInTurn(const PieceCounts& before) const;
  void removePiece(int cell);
  void dropPiece();
  RealtimeArray addNewPiece();
  RealtimeObject parsePieceToSFSObject(const ServerPieceData& piece) const;
  const std::string& attackerName() const;
  /// 1 from the turn on which every removed piece counts one more.
  int lateTurnExtra() const;

  ServerGameLogicBasic& engine;
  /// Has holes only in the middle of a resolution.
  std::array<Shared<ServerPieceData>, kBoardCells> gridPiece;
  /// The special pieces that the current swap made, which fire once its cascade is over.
  PieceList listSpecPieceAction;
  PieceCounts listPieceInTurn{};
  int turnX2Piece;
  int percentX2;
};

}  // namespace vorn
