#pragma once

#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

#include "core/realtime_object.h"

/// Moves on a board as a scripted client finds them, from the "board" of "InitGame".
namespace vorn::board_moves {

constexpr int kSide = 7;
using Grid = std::array<std::array<int, kSide>, kSide>;

struct Cell {
  int row = 0;
  int col = 0;
};

inline Grid GridOf(const RealtimeArray& board) {
  Grid grid{};
  for (const RealtimeObject& cell : board.Objects())
    grid[cell.GetInt("r").Value()][cell.GetInt("c").Value()] = cell.GetInt("t").Value();
  return grid;
}

/// Whether the cell stands in a run of three or more of its type.
inline bool InRun(const Grid& grid, Cell at) {
  const int type = grid[at.row][at.col];
  int across = 1;
  for (int c = at.col - 1; c >= 0 && grid[at.row][c] == type; --c) ++across;
  for (int c = at.col + 1; c < kSide && grid[at.row][c] == type; ++c) ++across;
  int down = 1;
  for (int r = at.row - 1; r >= 0 && grid[r][at.col] == type; --r) ++down;
  for (int r = at.row + 1; r < kSide && grid[r][at.col] == type; ++r) ++down;
  return across >= 3 || down >= 3;
}

/// Whether exchanging the two cells lines up three, whatever lies between them.
inline bool LinesUp(Grid grid, Cell first, Cell second) {
  std::swap(grid[first.row][first.col], grid[second.row][second.col]);
  return InRun(grid, first) || InRun(grid, second);
}

inline int Distance(Cell first, Cell second) {
  return std::abs(first.row - second.row) + std::abs(first.col - second.col);
}

/// The first pair of cells that far apart or farther (or exactly, with `exactly`) whose exchange lines up three, or
/// does not; none when the board has none.
inline std::optional<std::pair<Cell, Cell>> FindPair(const Grid& grid, int distance, bool linesUp,
                                                     bool exactly = true) {
  for (int first = 0; first < kSide * kSide; ++first) {
    for (int second = first + 1; second < kSide * kSide; ++second) {
      const Cell one{first / kSide, first % kSide};
      const Cell other{second / kSide, second % kSide};
      const int apart = Distance(one, other);
      if (exactly ? apart != distance : apart < distance) continue;
      if (grid[one.row][one.col] != grid[other.row][other.col] && LinesUp(grid, one, other) == linesUp) {
        return std::pair{one, other};
      }
    }
  }
  return std::nullopt;
}

/// "SwapPiece" of the two cells.
inline RealtimeObject SwapOf(Cell first, Cell second) {
  return {{"row_1", first.row},
          {"col_1", first.col},
          {"row_2", second.row},
          {"col_2", second.col},
          {"priority_support", 0}};
}

/// A swap of neighbours that lines up three, as the battle screen sends one; absent when the board has none.
inline RealtimeObject BoardMove(const RealtimeArray& board) {
  const auto pair = FindPair(GridOf(board), 1, true);
  return pair ? SwapOf(pair->first, pair->second) : RealtimeObject{};
}

/// The pieces whose runs strike the rival.
constexpr int kBeat = 1;
constexpr int kShoot = 4;

/// A swap of neighbours that lines up three pieces that strike, so that the move deals damage; absent when the board
/// has none.
inline RealtimeObject StrikeMove(const RealtimeArray& board) {
  const Grid grid = GridOf(board);
  const auto strikes = [](const Grid& swapped, Cell at) {
    const int type = swapped[at.row][at.col];
    return (type == kBeat || type == kShoot) && InRun(swapped, at);
  };
  for (int row = 0; row < kSide; ++row) {
    for (int col = 0; col < kSide; ++col) {
      for (const Cell other : {Cell{row, col + 1}, Cell{row + 1, col}}) {
        if (other.row >= kSide || other.col >= kSide) continue;
        Grid swapped = grid;
        std::swap(swapped[row][col], swapped[other.row][other.col]);
        if (strikes(swapped, {row, col}) || strikes(swapped, other)) return SwapOf({row, col}, other);
      }
    }
  }
  return {};
}

}  // namespace vorn::board_moves
