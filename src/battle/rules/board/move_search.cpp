#include "battle/rules/board/move_search.h"

#include <bit>
#include <numeric>
#include <utility>

#include "core/clamped.h"

namespace vorn {
namespace {

constexpr int kUsualReplies = 512;

/// One swap played out on a copy of the board. It is lighter than the real resolution: nothing is refilled, and at most
/// one special piece is made, which fires right after the first fall.
class Simulation {
 public:
  Simulation(const SearchBoard& start, const PieceSets& sets) : board(start), sets(sets) {}

  /// On a board at rest only the lines through the two swapped cells can hold a run after the swap.
  void checkMatchOneCase(int cell1, int cell2, bool atRest) {
    sets.Change(cell1, board.types[cell1], board.types[cell2]);
    sets.Change(cell2, board.types[cell2], board.types[cell1]);
    std::swap(board.types[cell1], board.types[cell2]);
    std::swap(board.counts[cell1], board.counts[cell2]);
    removeFirstMatches({.first = cell2, .second = cell1},
                       atRest ? LinesThrough(cell1) | LinesThrough(cell2) : kAllLines);
    dropPiece();
    if (special.cell != kNoCell) fireSpecial();
    while (removeMatches()) dropPiece();
  }

  SearchBoard board;
  PieceSets sets;
  PieceCounts removed{};

 private:
  void removePiece(int cell) {
    if (board.types[cell] == kHole) return;
    removed[BaseTypeOf(board.types[cell])] += board.counts[cell];
    sets.Change(cell, board.types[cell], kHole);
    board.types[cell] = kHole;
  }

  /// Which of the matches removes a piece makes no difference to what is counted, so only their cells matter here. The
  /// whole board is looked over at once, which costs no more than the lines that have changed would.
  bool removeMatches() {
    const CellSet runs = sets.Runs(kAllLines).All();
    for (CellSet left = runs; left != 0; left &= left - 1) removePiece(std::countr_zero(left));
    return runs != 0;
  }

  void removeFirstMatches(SwappedCells swapped, LineSet lines) {
    const TypeGrid before = board.types;
    const MatchList matches = lookForMatch(before, sets.Runs(lines));
    for (int index = 0; index < matches.Count(); ++index) {
      const Match& match = matches[index];
      for (const int cell : match) removePiece(cell);
      if (special.cell != kNoCell) continue;

      const int type = before[match[0]];
      special = match.Count() > 3
                    ? SpecialOfRun(match, type, swapped)
                    : SpecialPiece{FindCrossing(matches, index, 3), type + GameConstants::DISTANCE_SQUARE};
      if (special.cell == kNoCell) continue;
      sets.Change(special.cell, board.types[special.cell], special.type);
      board.types[special.cell] = SaturatedCast<int16_t>(special.type);
      board.counts[special.cell] = board.specialCount;
    }
  }

  /// A special piece that a crossing match has removed again does not fall, and fires from where it was made.
  void dropPiece() {
    ForEachFall([&](int cell) { return board.types[cell] == kHole; },
                [&](int from, int to) {
                  if (from == special.cell) special.cell = to;
                  sets.Move(from, to, board.types[from]);
                  board.types[to] = std::exchange(board.types[from], kHole);
                  board.counts[to] = board.counts[from];
                },
                sets.SunkColumns());
  }

  void fireSpecial() {
    for (const int cell : GetBlastArea(board.types, special)) removePiece(cell);
    removePiece(std::exchange(special.cell, kNoCell));
    dropPiece();
  }

  SpecialPiece special;
};

/// On a board at rest: a swap of two equal pieces leaves it as it was.
bool swapMakesMatch(const TypeGrid& types, PieceSets sets, int cell1, int cell2) {
  const int type1 = types[cell1];
  const int type2 = types[cell2];
  if (type1 == type2) return false;
  sets.Change(cell1, type1, type2);
  sets.Change(cell2, type2, type1);
  return sets.InRun(cell1, type2) || sets.InRun(cell2, type1);
}

/// Calls `found(move, boardLeft, setsLeft)` for every swap that removes something. A board at rest holds no run before
/// the swap, so only the swaps that make one need playing out.
template <class Found>
void forEachMove(const SearchBoard& board, const PieceSets& sets, bool atRest, Found found) {
  const TypeGrid& types = board.types;
  // Without holes the swaps that make a run are told for the whole board at once.
  const bool swapsKnown = atRest && sets.Holes() == 0;
  const auto movable = [&](int cell) { return types[cell] != kHole && board.swappable[cell]; };
  const auto trySwap = [&](int cell1, int cell2) {
    if (!movable(cell1) || !movable(cell2)) return;
    if (atRest && !swapsKnown && !swapMakesMatch(types, sets, cell1, cell2)) return;
    Simulation simulation(board, sets);
    simulation.checkMatchOneCase(cell1, cell2, atRest);
    const PieceCounts& removed = simulation.removed;
    if (std::accumulate(removed.begin(), removed.end(), 0) <= 0) return;
    const int attack = removed[GameConstants::PIECE_BEAT] + removed[GameConstants::PIECE_SHOOT];
    found(ServerDataOneCase{RowOf(cell1), ColOf(cell1), RowOf(cell2), ColOf(cell2), removed, attack, {}},
          simulation.board, simulation.sets);
  };
  if (swapsKnown) {
    const SwapRuns swapRuns(sets);
    for (CellSet left = swapRuns.right | swapRuns.down; left != 0; left &= left - 1) {
      const int cell = std::countr_zero(left);
      if (swapRuns.right >> cell & 1) trySwap(cell, cell + 1);
      if (swapRuns.down >> cell & 1) trySwap(cell, cell + kBoardCols);
    }
    return;
  }
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (trueCol(ColOf(cell) + 1)) trySwap(cell, cell + 1);
    if (trueRow(RowOf(cell) + 1)) trySwap(cell, cell + kBoardCols);
  }
}

/// Replies are counted as the mover would count them, and may swap any piece. A simulation stops only when the board
/// holds no run, and after a fall, so the board that a move leaves is at rest and settled.
void getAllLookForPossiblesRemainGrid(SearchBoard& boardLeft, const PieceSets& setsLeft,
                                      std::vector<ServerDataOneCase>& replies) {
  boardLeft.swappable.fill(true);
  forEachMove(boardLeft, setsLeft, true,
              [&](const ServerDataOneCase& reply, SearchBoard&, const PieceSets&) { replies.push_back(reply); });
}

}  // namespace

MoveList::MoveList(const SearchBoard& board, SearchDepth depth) {
  const bool withReplies = depth == SearchDepth::MovesAndReplies;
  if (withReplies) replies.reserve(kUsualReplies);

  FixedList<size_t, kMaxSwaps + 1> firstReply;
  firstReply.Add(0);
  const PieceSets sets(board.types);
  const bool atRest = sets.Runs(kAllLines).All() == 0;
  forEachMove(board, sets, atRest,
              [&](const ServerDataOneCase& move, SearchBoard& boardLeft, const PieceSets& setsLeft) {
                moves[moveCount++] = move;
                if (withReplies) getAllLookForPossiblesRemainGrid(boardLeft, setsLeft, replies);
                firstReply.Add(replies.size());
              });
  for (size_t index = 0; index < moveCount; ++index) {
    const int at = static_cast<int>(index);
    moves[index].RemainCase = {replies.data() + firstReply[at], replies.data() + firstReply[at + 1]};
  }
}

}  // namespace vorn
