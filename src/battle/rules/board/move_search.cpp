#include "battle/rules/board/move_search.h"

#include <numeric>
#include <utility>

namespace vorn {
namespace {

constexpr int kMaxSwaps = kBoardRows * (kBoardCols - 1) + kBoardCols * (kBoardRows - 1);
constexpr int kUsualReplies = 512;

/// One swap played out on a copy of the board. It is lighter than the real resolution: nothing is refilled, and at most
/// one special piece is made, which fires right after the first fall.
class Simulation {
 public:
  explicit Simulation(const SearchBoard& start) : board(start) {}

  void checkMatchOneCase(int cell1, int cell2) {
    std::swap(board.types[cell1], board.types[cell2]);
    std::swap(board.counts[cell1], board.counts[cell2]);
    removeFirstMatches({.first = cell2, .second = cell1});
    dropPiece();
    if (special.cell != kNoCell) fireSpecial();
    while (removeMatches()) dropPiece();
  }

  SearchBoard board;
  PieceCounts removed{};

 private:
  void removePiece(int cell) {
    if (board.types[cell] == kHole) return;
    removed[BaseTypeOf(board.types[cell])] += board.counts[cell];
    board.types[cell] = kHole;
  }

  bool removeMatches() {
    const MatchList matches = lookForMatch(board.types);
    for (const Match& match : matches) {
      for (const int cell : match) removePiece(cell);
    }
    return matches.Count() > 0;
  }

  void removeFirstMatches(SwappedCells swapped) {
    const TypeGrid before = board.types;
    const MatchList matches = lookForMatch(before);
    for (int index = 0; index < matches.Count(); ++index) {
      const Match& match = matches[index];
      for (const int cell : match) removePiece(cell);
      if (special.cell != kNoCell) continue;

      const int type = before[match[0]];
      special = match.Count() > 3
                    ? SpecialOfRun(match, type, swapped)
                    : SpecialPiece{FindCrossing(matches, index, 3), type + GameConstants::DISTANCE_SQUARE};
      if (special.cell == kNoCell) continue;
      board.types[special.cell] = special.type;
      board.counts[special.cell] = board.specialCount;
    }
  }

  /// A special piece that a crossing match has removed again does not fall, and fires from where it was made.
  void dropPiece() {
    ForEachFall([&](int cell) { return board.types[cell] == kHole; },
                [&](int from, int to) {
                  if (from == special.cell) special.cell = to;
                  board.types[to] = std::exchange(board.types[from], kHole);
                  board.counts[to] = board.counts[from];
                });
  }

  void fireSpecial() {
    for (const int cell : GetBlastArea(board.types, special)) removePiece(cell);
    removePiece(std::exchange(special.cell, kNoCell));
    dropPiece();
  }

  SpecialPiece special;
};

bool swapMakesMatch(TypeGrid& types, int cell1, int cell2) {
  std::swap(types[cell1], types[cell2]);
  const bool matches = IsInMatch(types, cell1) || IsInMatch(types, cell2);
  std::swap(types[cell1], types[cell2]);
  return matches;
}

/// Calls `found(move, boardLeft)` for every swap that removes something.
template <class Found>
void forEachMove(const SearchBoard& board, Found found) {
  TypeGrid types = board.types;
  const bool atRest = lookForMatch(types).Count() == 0;
  const auto movable = [&](int cell) { return types[cell] != kHole && board.swappable[cell]; };
  const auto trySwap = [&](int cell1, int cell2) {
    if (!movable(cell2) || (atRest && !swapMakesMatch(types, cell1, cell2))) return;
    Simulation simulation(board);
    simulation.checkMatchOneCase(cell1, cell2);
    const PieceCounts& removed = simulation.removed;
    if (std::accumulate(removed.begin(), removed.end(), 0) <= 0) return;
    const int attack = removed[GameConstants::PIECE_BEAT] + removed[GameConstants::PIECE_SHOOT];
    found(ServerDataOneCase{RowOf(cell1), ColOf(cell1), RowOf(cell2), ColOf(cell2), removed, attack, {}},
          simulation.board);
  };
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (!movable(cell)) continue;
    if (trueCol(ColOf(cell) + 1)) trySwap(cell, cell + 1);
    if (trueRow(RowOf(cell) + 1)) trySwap(cell, cell + kBoardCols);
  }
}

/// Replies are counted as the mover would count them, and may swap any piece.
void getAllLookForPossiblesRemainGrid(SearchBoard& boardLeft, std::vector<ServerDataOneCase>& replies) {
  boardLeft.swappable.fill(true);
  forEachMove(boardLeft, [&](const ServerDataOneCase& reply, SearchBoard&) { replies.push_back(reply); });
}

}  // namespace

MoveList::MoveList(const SearchBoard& board, SearchDepth depth) {
  const bool withReplies = depth == SearchDepth::MovesAndReplies;
  moves.reserve(kMaxSwaps);
  if (withReplies) replies.reserve(kUsualReplies);

  FixedList<size_t, kMaxSwaps + 1> firstReply;
  firstReply.Add(0);
  forEachMove(board, [&](const ServerDataOneCase& move, SearchBoard& boardLeft) {
    moves.push_back(move);
    if (withReplies) getAllLookForPossiblesRemainGrid(boardLeft, replies);
    firstReply.Add(replies.size());
  });
  for (int index = 0; index < std::ssize(moves); ++index) {
    moves[index].RemainCase = {replies.data() + firstReply[index], replies.data() + firstReply[index + 1]};
  }
}

}  // namespace vorn
