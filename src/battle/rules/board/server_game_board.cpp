/*
 * Holds the real board as an array of shared pieces indexed by cell number, and copies it into
 * plain type grids on which the free grid functions look for runs and possible swaps. Filling and
 * reshuffling draw at random and test the result until the board has no run and at least one
 * useful swap. Other methods put skill marks on pieces, hand a snapshot to the move search, or
 * write the pieces out for the client and the log. Apart from Types(), code that reads pieces
 * expects one in the cell, so InitBoard or LayOut has to come first.
 */
#include "battle/rules/board/server_game_board.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/server_game_logic_basic.h"
#include "core/game_config.h"
#include "core/game_static.h"
#include "core/whole_numbers.h"

namespace vorn {
namespace {

// The grid functions size their arrays by their own constants, so these must agree with the
// game-wide ones at build time.
static_assert(kBoardRows == GameStatic::MAX_ROW && kBoardCols == GameStatic::MAX_COL &&
              kPieceTypes == GameStatic::MAX_TYPE);

// Bounds both the rerolls of a new board and the random picks in AttachChessToGrid.
constexpr int kMaxAttempts = 500;
/// About one shuffle in ten is free of matches, and far fewer on a board that is short of a type.
constexpr int kMaxShuffles = 2000;

}  // namespace

// Both settings are read once here, so a board keeps the same thresholds for its whole life.
ServerGameBoard::ServerGameBoard(ServerGameLogicBasic& engine)
    : engine(engine),
      turnX2Piece(GameConfig::GamePlayLogic().GetInt("turn_x2")),
      percentX2(GameConfig::GameData().GetInt("percent_x2")) {}

void ServerGameBoard::InitBoard() {
  fillAtRandom();
  setUpTruePiece();
}

// Puts a new piece into each cell, so marks and quantities of the pieces that stood there do not
// carry over.
void ServerGameBoard::LayOut(const TypeGrid& types) {
  for (int cell = 0; cell < kBoardCells; ++cell) {
    gridPiece[cell] = ServerPieceData::Make(RowOf(cell), ColOf(cell), types[cell], 1);
  }
}

TypeGrid ServerGameBoard::Types() const {
  TypeGrid types;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    types[cell] = SaturatedCast<int16_t>(gridPiece[cell] ? gridPiece[cell]->Type : kHole);
  }
  return types;
}

int ServerGameBoard::randomType() const { return engine.Context.RandomRange(1, kPieceTypes); }

void ServerGameBoard::fillAtRandom() {
  TypeGrid types;
  for (auto& type : types) type = SaturatedCast<int16_t>(randomType());
  LayOut(types);
}

// Rerolls only the cells that lie in runs and keeps the rest, which settles sooner than drawing a
// whole new board. New types can form new runs, hence the repeated check. When the attempts run
// out, the board stays as the last one left it.
void ServerGameBoard::setUpTruePiece() {
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    const MatchList matches = lookForMatch(Types());
    if (matches.Count() == 0) {
      if (LookForPossibles()) return;
      // A board without runs but also without a useful swap is drawn afresh. The match list is
      // empty here, so the loop below does nothing and the next attempt checks the new board.
      fillAtRandom();
    }
    for (const Match& match : matches) {
      for (const int cell : match) gridPiece[cell]->Type = randomType();
    }
  }
  engine.Context.Trace(LogLevel::Debug, "SAI ROI KO DC");
}

// Keeps the piece's own Row and Col in step with its index in the array; OldRow and OldCol are
// left alone.
void ServerGameBoard::place(Shared<ServerPieceData> piece, int cell) {
  piece->Row = RowOf(cell);
  piece->Col = ColOf(cell);
  gridPiece[cell] = std::move(piece);
}

bool ServerGameBoard::isPlayable() const { return lookForMatch(Types()).Count() == 0 && LookForPossibles(); }

// Takes the list by value because each draw moves a piece out and erases it; the caller's list
// stays whole for another try. The range shrinks with the list: 0 to 48 for the first cell, 0 to 0
// for the last.
void ServerGameBoard::shufflePieces(PieceList pieces) {
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const auto drawn = pieces.begin() + engine.Context.RandomRange(0, IntCount(pieces) - 1);
    place(std::move(*drawn), cell);
    pieces.erase(drawn);
  }
}

RealtimeArray ServerGameBoard::ChangeBoard() {
  const PieceList pieces(gridPiece.begin(), gridPiece.end());
  for (const auto& piece : pieces) piece->ApplyIndex();

  // A board that is already playable is not shuffled at all.
  for (int attempt = 0; attempt < kMaxShuffles && !isPlayable(); ++attempt) shufflePieces(pieces);
  // The loop also ends when its attempts are used up, so the board is tested again. The list is
  // still in the original cell order, and placing by index undoes the shuffles.
  if (!isPlayable()) {
    engine.Context.Trace(LogLevel::Warning, "No reshuffle gives a playable board");
    for (int cell = 0; cell < kBoardCells; ++cell) place(pieces[cell], cell);
  }

  const RealtimeArray moves = RealtimeArray::New();
  for (const auto& piece : gridPiece) {
    moves.Add(RealtimeObject{{Wire::ROW, piece->Row},
                             {Wire::COL, piece->Col},
                             {Wire::OLD_ROW, piece->OldRow},
                             {Wire::OLD_COL, piece->OldCol}});
    piece->ApplyIndex();
  }
  return moves;
}

// The result holds its moves and replies itself and keeps no reference to the local snapshot.
MoveList ServerGameBoard::GetAllLookForPossibles(SearchDepth depth) const {
  const int extra = lateTurnExtra();
  // From the late turns on, a special piece made in the search counts 2 instead of 1, like the
  // extra given to unmarked pieces below.
  SearchBoard board{.specialCount = 1 + extra};
  const std::string& attacker = attackerName();
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const ServerPieceData& piece = *gridPiece[cell];
    board.types[cell] = static_cast<int16_t>(piece.Type);
    // Most pieces bear no mark.
    const bool marked = piece.IsHaveSpecDataPiece() || piece.DataPiece5013;
    board.counts[cell] = marked ? piece.GetQuantity(attacker, extra) : piece.Quantity + extra;
    board.swappable[cell] = !marked || piece.CanSwap(attacker);
  }
  return MoveList(board, depth);
}

std::string ServerGameBoard::GetListPieceActionX2() {
  std::vector<std::string> cells;
  for (const auto& piece : gridPiece) {
    // With 30 percent, rolls of 1 to 30 double up and 31 to 100 skip; 0 picks no piece and 100
    // picks all of them.
    if (percentX2 < engine.Context.RandomRange(1, 100)) continue;
    ++piece->Quantity;
    cells.push_back(fmt::format("{}_{}", piece->Row, piece->Col));
  }
  // Gives text such as "0_3,5_1", or an empty string when no piece was picked.
  return fmt::format("{}", fmt::join(cells, ","));
}

int ServerGameBoard::GetSumListCountPiece() const {
  return std::accumulate(listPieceInTurn.begin(), listPieceInTurn.end(), 0);
}

// Skips index 0, which stands for no type. Counts of 0, 3, 5, 2, 0, 4 give 3.
int ServerGameBoard::GetCountPieceThree() const {
  return SaturatedCast<int>(
      std::count_if(listPieceInTurn.begin() + 1, listPieceInTurn.end(), [](int count) { return count >= 3; }));
}

std::string ServerGameBoard::ParseListPieceInTurnToString() const {
  return fmt::format("{}", fmt::join(listPieceInTurn, "_"));
}

// Picks cells at random until one has no mark yet. Returns null if no attempt finds one, so
// callers must be ready for that.
Shared<ServerPieceData> ServerGameBoard::AttachChessToGrid(const Shared<SkillPieceMark>& chess) {
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    const int row = engine.Context.RandomRange(0, kBoardRows - 1);
    const int col = engine.Context.RandomRange(0, kBoardCols - 1);
    const Shared<ServerPieceData>& piece = PieceAt(row, col);
    if (piece->IsHaveSpecDataPiece()) continue;
    piece->DataChess = chess;
    return piece;
  }
  return nullptr;
}

ServerGameBoard::PieceList ServerGameBoard::AttachAllManaToGrid(const JsonMap& config) {
  return markAll({GameConstants::PIECE_MANA}, &ServerPieceData::DataMana3054, config);
}

ServerGameBoard::PieceList ServerGameBoard::AttachAllShootToGrid(const JsonMap& config) {
  return markAll({GameConstants::PIECE_SHOOT}, &ServerPieceData::DataShoot3056, config);
}

ServerGameBoard::PieceList ServerGameBoard::AttachAllBeatToGrid(const JsonMap& config) {
  return markAll({GameConstants::PIECE_BEAT}, &ServerPieceData::DataBeat3070, config);
}

ServerGameBoard::PieceList ServerGameBoard::AttachAllPiece5013ToGrid(const JsonMap& config) {
  return markAll({GameConstants::PIECE_BEAT, GameConstants::PIECE_SHOOT}, &ServerPieceData::DataPiece5013, config);
}

// The member pointer chooses which mark is set, so one loop serves all four skills. Pieces already
// marked are passed over, and each newly marked one gets its own mark object, owned by the current
// attacker.
ServerGameBoard::PieceList ServerGameBoard::markAll(std::initializer_list<int> baseTypes,
                                                    ServerPieceData::MarkField field, const JsonMap& config) {
  PieceList marked;
  for (const auto& piece : gridPiece) {
    const bool ofKind = std::find(baseTypes.begin(), baseTypes.end(), piece->TrueType()) != baseTypes.end();
    if (!ofKind || piece->IsHaveSpecDataPiece()) continue;
    (*piece).*field = MakeShared<SkillPieceMark>(SkillPieceMark{.Turn = config.GetInt(Param::TURN).Value(),
                                                                .Row = piece->Row,
                                                                .Col = piece->Col,
                                                                .Quantity = config.GetInt(Param::VALUE).Value(),
                                                                .Owner = attackerName()});
    marked.push_back(piece);
  }
  return marked;
}

void ServerGameBoard::CheckLogicTurnForBoard(const std::string& userName) {
  for (const auto& piece : gridPiece) piece->CheckLogicTurn(userName);
}

RealtimeArray ServerGameBoard::GetSpecSkillPiece() const {
  RealtimeArray entries;
  for (const auto& piece : gridPiece) {
    // Pieces with nothing to report are left out, so an entry's position does not tell its cell.
    if (const RealtimeObject entry = piece->GetSpecSkillPiece()) entries.Add(entry);
  }
  return entries;
}

RealtimeArray ServerGameBoard::ParseBoardGameList() const {
  const RealtimeArray cells = RealtimeArray::New();
  for (const auto& piece : gridPiece) cells.Add(piece->ParseData());
  return cells;
}

void ServerGameBoard::ShowBoard() const {
  // Leaves before any text is built when debug logging is off.
  if (!engine.Context.Traces(LogLevel::Debug)) return;
  const TypeGrid types = Types();
  std::string text;
  for (auto row = types.begin(); row != types.end(); row += kBoardCols) {
    text += fmt::format("\n{}", fmt::join(row, row + kBoardCols, " "));
  }
  engine.Context.WriteLog(LogLevel::Debug, text);
}

const std::string& ServerGameBoard::attackerName() const { return engine.UserAttack->UserName; }

// The threshold turn itself counts as late: with a setting of 10, turn 9 adds 0 and turn 10 adds
// 1.
int ServerGameBoard::lateTurnExtra() const { return engine.CurrentTurn() >= turnX2Piece ? 1 : 0; }

}  // namespace vorn
