#pragma once

#include <array>
#include <span>
#include <vector>

#include "battle/rules/board/board_grid.h"

namespace vorn {

/// A swap that removes pieces, and what it would remove if nothing were refilled.
struct ServerDataOneCase {
  int Row1 = 0;
  int Col1 = 0;
  int Row2 = 0;
  int Col2 = 0;
  PieceCounts ListPieceResult{};
  /// Beat and shoot pieces.
  int TotalAttack = 0;
  /// The swaps on the board that this one leaves. They last as long as their MoveList.
  std::span<const ServerDataOneCase> RemainCase;
};

/// A board as the fighter who is to move sees it.
struct SearchBoard {
  TypeGrid types{};
  /// What each piece counts when it is removed.
  std::array<int, kBoardCells> counts{};
  std::array<bool, kBoardCells> swappable{};
  /// What a special piece made in the search counts.
  int specialCount = 1;
};

enum class SearchDepth { Moves, MovesAndReplies };

/// Every move of a board: row by row, each cell's swap to the right before its swap downward.
class MoveList {
 public:
  MoveList(const SearchBoard& board, SearchDepth depth);
  MoveList(const MoveList&) = delete;
  MoveList(MoveList&&) = default;

  std::span<const ServerDataOneCase> Moves() const { return {moves.data(), moveCount}; }

  /// Every swap of a board: one to the right and one downward for each cell that has them.
  static constexpr size_t kMaxSwaps = kBoardRows * (kBoardCols - 1) + kBoardCols * (kBoardRows - 1);

 private:
  // The computer searches before each of its moves, and the moves are few: they live in the list itself rather than
  // in a block of their own, which would be allocated and freed for every search.
  std::array<ServerDataOneCase, kMaxSwaps> moves;
  size_t moveCount = 0;
  std::vector<ServerDataOneCase> replies;
};

}  // namespace vorn
