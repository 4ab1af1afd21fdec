#include "battle/rules/board/board_grid.h"

#include <algorithm>
#include <cstdlib>
#include <span>

namespace vorn {
namespace {

constexpr int kMatchSize = 3;

struct Offset {
  int row;
  int col;
};

/// Two equal pieces, and the places from which a third can be swapped in to join them.
struct MovePattern {
  Offset must;
  std::span<const Offset> needOne;
};

constexpr Offset kVerticalPair[] = {{-2, 0}, {-1, -1}, {-1, 1}, {2, -1}, {2, 1}, {3, 0}};
constexpr Offset kVerticalGap[] = {{1, -1}, {1, 1}};
constexpr Offset kHorizontalPair[] = {{0, -2}, {-1, -1}, {1, -1}, {-1, 2}, {1, 2}, {0, 3}};
constexpr Offset kHorizontalGap[] = {{-1, 1}, {1, 1}};
constexpr MovePattern kMovePatterns[] = {
    {{1, 0}, kVerticalPair}, {{2, 0}, kVerticalGap}, {{0, 1}, kHorizontalPair}, {{0, 2}, kHorizontalGap}};

bool matchType(const TypeGrid& grid, int row, int col, int type) {
  return trueRow(row) && trueCol(col) && grid[CellAt(row, col)] == type;
}

bool matchPattern(const TypeGrid& grid, int row, int col, const MovePattern& pattern) {
  const int type = grid[CellAt(row, col)];
  const auto holds = [&](Offset offset) { return matchType(grid, row + offset.row, col + offset.col, type); };
  return holds(pattern.must) && std::any_of(pattern.needOne.begin(), pattern.needOne.end(), holds);
}

/// Adds the runs of three or more among the `length` cells from `start` that lie `stride` apart. A run passes over
/// holes, and a special piece is never part of one.
void addRunsOfLine(const TypeGrid& grid, int start, int stride, int length, MatchList& matches) {
  Match run;
  for (int cell = start; length > 0; cell += stride, --length) {
    const int type = grid[cell];
    if (type == kHole) continue;
    if (run.Count() > 0 && (type != grid[run[0]] || IsSpecialType(type))) {
      if (run.Count() >= kMatchSize) matches.Add(run);
      run = Match();
    }
    run.Add(cell);
  }
  if (run.Count() >= kMatchSize) matches.Add(run);
}

/// Whether a line holds a run, told without listing it: most lines hold none, and the search asks of every line of the
/// board after every fall.
bool holdsRun(const TypeGrid& grid, int start, int stride, int length) {
  int previous = kHole;
  int same = 0;
  for (int cell = start; length > 0; cell += stride, --length) {
    const int type = grid[cell];
    if (type == kHole) continue;
    same = type == previous && !IsSpecialType(type) ? same + 1 : 1;
    if (same >= kMatchSize) return true;
    previous = type;
  }
  return false;
}

/// How many pieces of the start's type follow it among the next `length` cells that lie `stride` apart.
int followersOf(const TypeGrid& grid, int start, int stride, int length) {
  const int type = grid[start];
  if (IsSpecialType(type)) return 0;
  int followers = 0;
  for (int cell = start + stride; length > 0; cell += stride, --length) {
    if (grid[cell] == kHole) continue;
    if (grid[cell] != type) break;
    ++followers;
  }
  return followers;
}

bool contains(const Match& match, int cell) { return std::find(match.begin(), match.end(), cell) != match.end(); }

bool isInBlast(SpecialPiece special, int cell, int type) {
  const int rows = std::abs(RowOf(cell) - RowOf(special.cell));
  const int cols = std::abs(ColOf(cell) - ColOf(special.cell));
  if (special.type >= GameConstants::DISTANCE_ALL_TYPE) return type == BaseTypeOf(special.type);
  if (special.type >= GameConstants::DISTANCE_SQUARE) return rows <= 1 && cols <= 1;
  return special.type >= GameConstants::DISTANCE_VER ? cols == 0 : rows == 0;
}

}  // namespace

MatchList lookForMatch(const TypeGrid& grid) { return lookForMatch(grid, kAllLines); }

MatchList lookForMatch(const TypeGrid& grid, LineSet lines) {
  MatchList matches;
  for (int col = 0; col < kBoardCols; ++col) {
    if ((lines >> col & 1) == 0 || !holdsRun(grid, CellAt(0, col), kBoardCols, kBoardRows)) continue;
    addRunsOfLine(grid, CellAt(0, col), kBoardCols, kBoardRows, matches);
  }
  for (int row = 0; row < kBoardRows; ++row) {
    if ((lines >> (kBoardCols + row) & 1) == 0 || !holdsRun(grid, CellAt(row, 0), 1, kBoardCols)) continue;
    addRunsOfLine(grid, CellAt(row, 0), 1, kBoardCols, matches);
  }
  return matches;
}

bool IsInMatch(const TypeGrid& grid, int cell) {
  if (grid[cell] == kHole || IsSpecialType(grid[cell])) return false;
  const int row = RowOf(cell);
  const int col = ColOf(cell);
  const int inRow = 1 + followersOf(grid, cell, -1, col) + followersOf(grid, cell, 1, kBoardCols - 1 - col);
  if (inRow >= kMatchSize) return true;
  const int above = followersOf(grid, cell, -kBoardCols, row);
  return 1 + above + followersOf(grid, cell, kBoardCols, kBoardRows - 1 - row) >= kMatchSize;
}

bool LookForPossibles(const TypeGrid& grid) {
  for (int cell = 0; cell < kBoardCells; ++cell) {
    for (const MovePattern& pattern : kMovePatterns) {
      if (matchPattern(grid, RowOf(cell), ColOf(cell), pattern)) return true;
    }
  }
  return false;
}

int checkCrossTwoMatch(const Match& match1, const Match& match2) {
  for (const int cell : match1) {
    if (contains(match2, cell)) return cell;
  }
  return kNoCell;
}

int FindCrossing(const MatchList& matches, int index, int maxSize) {
  for (int other = matches.Count() - 1; other > index; --other) {
    if (matches[other].Count() > maxSize) continue;
    const int crossing = checkCrossTwoMatch(matches[index], matches[other]);
    if (crossing != kNoCell) return crossing;
  }
  return kNoCell;
}

int getPositionPiece(SwappedCells swapped, const Match& match) {
  if (swapped.first == kNoCell || swapped.second == kNoCell) return match[match.Count() / 2 - 1];
  if (contains(match, swapped.first)) return swapped.first;
  if (contains(match, swapped.second)) return swapped.second;
  return CellAt(0, 0);
}

SpecialPiece SpecialOfRun(const Match& match, int baseType, SwappedCells swapped) {
  // A run of four clears the line across itself.
  const bool horizontal = RowOf(match[0]) == RowOf(match[1]);
  const int lineKind = horizontal ? GameConstants::DISTANCE_VER : GameConstants::DISTANCE_HOR;
  return {getPositionPiece(swapped, match),
          baseType + (match.Count() > 4 ? GameConstants::DISTANCE_ALL_TYPE : lineKind)};
}

// The move search fires a special piece in most of its swaps, so a line or a square is walked rather than the board.
// Either way the cells come in ascending order.
BlastArea GetBlastArea(const TypeGrid& grid, SpecialPiece special) {
  BlastArea area;
  const auto consider = [&](int cell) {
    const int type = grid[cell];
    if (type != kHole && !IsSpecialType(type) && cell != special.cell) area.Add(cell);
  };
  const int row = RowOf(special.cell);
  const int col = ColOf(special.cell);
  if (special.cell < 0 || special.cell >= kBoardCells || special.type >= GameConstants::DISTANCE_ALL_TYPE) {
    for (int cell = 0; cell < kBoardCells; ++cell) {
      if (isInBlast(special, cell, grid[cell])) consider(cell);
    }
  } else if (special.type >= GameConstants::DISTANCE_SQUARE) {
    for (int near = std::max(row - 1, 0); near <= std::min(row + 1, kBoardRows - 1); ++near) {
      for (int across = std::max(col - 1, 0); across <= std::min(col + 1, kBoardCols - 1); ++across) {
        consider(CellAt(near, across));
      }
    }
  } else if (special.type >= GameConstants::DISTANCE_VER) {
    for (int along = 0; along < kBoardRows; ++along) consider(CellAt(along, col));
  } else {
    for (int along = 0; along < kBoardCols; ++along) consider(CellAt(row, along));
  }
  return area;
}

}  // namespace vorn
