#include "battle/rules/board/board_grid.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <span>

#include "core/clamped.h"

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

static_assert(kBoardRows == 7 && kBoardCols == 7, "a line's cells are looked up as seven bits");
constexpr int kLine = kBoardCols;
constexpr unsigned kLineCells = (1u << kLine) - 1;
constexpr CellSet kAllCells = (CellSet{1} << kBoardCells) - 1;
constexpr CellSet kFirstColumn = 0x040810204081;
/// Where a horizontal run can start: columns 0 to 4.
constexpr CellSet kRunStarts = kFirstColumn * ((1u << (kBoardCols - kMatchSize + 1)) - 1);

constexpr CellSet columnsCells(LineSet lines) { return (lines & kAllColumns) * kFirstColumn; }

constexpr std::array<CellSet, 1u << kBoardRows> kRowsCells = [] {
  std::array<CellSet, 1u << kBoardRows> cells{};
  for (unsigned rows = 0; rows < cells.size(); ++rows) {
    for (int row = 0; row < kBoardRows; ++row) {
      if (rows >> row & 1) cells[rows] |= CellSet{kLineCells} << CellAt(row, 0);
    }
  }
  return cells;
}();

CellSet rowsCells(LineSet lines) { return kRowsCells[lines >> kBoardCols]; }

/// The runs among the seven cells of a line, as bits in the line's order: `pieces` are of one type, `holes` are passed
/// over and every other cell ends a run.
constexpr uint8_t lineRuns(unsigned pieces, unsigned holes) {
  unsigned runs = 0;
  unsigned run = 0;
  int length = 0;
  for (int index = 0; index < kLine; ++index) {
    const unsigned bit = 1u << index;
    if (holes & bit) continue;
    if (pieces & bit) {
      run |= bit;
      ++length;
      continue;
    }
    if (length >= kMatchSize) runs |= run;
    run = 0;
    length = 0;
  }
  if (length >= kMatchSize) runs |= run;
  return static_cast<uint8_t>(runs);
}

/// By the line's pieces of one type and its holes, seven bits each.
const std::array<uint8_t, 1u << (2 * kLine)> kLineRuns = [] {
  std::array<uint8_t, 1u << (2 * kLine)> runs{};
  for (unsigned pieces = 0; pieces <= kLineCells; ++pieces) {
    for (unsigned holes = 0; holes <= kLineCells; ++holes) {
      if ((pieces & holes) == 0) runs[pieces << kLine | holes] = lineRuns(pieces, holes);
    }
  }
  return runs;
}();

unsigned columnBits(CellSet cells, int col) {
  unsigned bits = 0;
  for (int row = 0; row < kBoardRows; ++row) bits |= static_cast<unsigned>(cells >> CellAt(row, col) & 1) << row;
  return bits;
}

CellSet columnCells(unsigned bits, int col) {
  CellSet cells = 0;
  for (int row = 0; row < kBoardRows; ++row) cells |= CellSet{bits >> row & 1} << CellAt(row, col);
  return cells;
}

/// The columns that hold any of the cells.
LineSet columnsOf(CellSet cells) {
  cells |= cells >> 4 * kBoardCols;
  cells |= cells >> 2 * kBoardCols;
  cells |= cells >> kBoardCols;
  return static_cast<LineSet>(cells & kLineCells);
}

/// The first cell of each row that holds any of the cells.
CellSet rowStarts(CellSet cells) {
  cells |= cells >> 1;
  cells |= cells >> 2;
  cells |= cells >> 3;
  return cells & kFirstColumn;
}

/// The columns that hold a hole under a piece: there a run may pass over a hole. A hole above every piece of its column
/// joins nothing, so a column that has fallen needs no more care. A column with a piece somewhere above a hole has one
/// right above a hole.
LineSet sunkColumns(CellSet holes) {
  const CellSet aboveHole = holes >> kBoardCols & ~holes;
  return aboveHole == 0 ? 0 : columnsOf(aboveHole);
}

unsigned lineRunsAt(CellSet pieces, CellSet holes, int start) {
  return kLineRuns[static_cast<unsigned>(pieces >> start & kLineCells) << kLine |
                   static_cast<unsigned>(holes >> start & kLineCells)];
}

/// Adds the runs among the cells of one line, which are those of its runs and lie `stride` apart: one run ends where
/// the type changes or where a piece that is in none stands between two that are.
void addRunsOfLine(const TypeGrid& grid, CellSet cells, int stride, MatchList& matches) {
  Match run;
  int last = 0;
  for (; cells != 0; cells &= cells - 1) {
    const int cell = std::countr_zero(cells);
    bool joins = run.Count() > 0 && grid[cell] == grid[last];
    for (int between = last + stride; joins && between < cell; between += stride) joins = grid[between] == kHole;
    if (run.Count() > 0 && !joins) {
      matches.Add(run);
      run = Match();
    }
    run.Add(SaturatedCast<uint8_t>(cell));
    last = cell;
  }
  if (run.Count() > 0) matches.Add(run);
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

PieceSets::PieceSets(const TypeGrid& grid) {
  for (int cell = 0; cell < kBoardCells; ++cell) sets[slotOf(grid[cell])] |= CellBit(cell);
}

// Without holes a run is three neighbours in a line, found for every line at once by shifting the cells of a type.
// Where holes lie between the pieces of a line, the line's cells are looked up in a table.
RunCells PieceSets::Runs(LineSet lines) const {
  CellSet verticalStarts = 0;
  CellSet horizontalStarts = 0;
  for (int type = 1; type <= kPieceTypes; ++type) {
    const CellSet pieces = sets[type];
    verticalStarts |= pieces & pieces >> kBoardCols & pieces >> 2 * kBoardCols;
    horizontalStarts |= pieces & pieces >> 1 & pieces >> 2;
  }
  horizontalStarts &= kRunStarts;
  RunCells runs{.vertical = (verticalStarts | verticalStarts << kBoardCols | verticalStarts << 2 * kBoardCols) &
                            columnsCells(lines),
                .horizontal = (horizontalStarts | horizontalStarts << 1 | horizontalStarts << 2) & rowsCells(lines)};
  if (sets[kHole] != 0) addRunsOverHoles(lines, runs);
  return runs;
}

LineSet PieceSets::SunkColumns() const { return sunkColumns(sets[kHole]); }

bool PieceSets::InRun(int cell, int type) const {
  const int slot = slotOf(type);
  if (slot == kHole || slot == kSpecialSlot) return false;
  const CellSet pieces = sets[slot];
  const CellSet holes = sets[kHole];
  const int row = RowOf(cell);
  const int col = ColOf(cell);
  if ((lineRunsAt(pieces, holes, CellAt(row, 0)) >> col & 1) != 0) return true;
  if (holes != 0 && (sunkColumns(holes) >> col & 1) != 0) {
    return (kLineRuns[columnBits(pieces, col) << kLine | columnBits(holes, col)] >> row & 1) != 0;
  }
  const CellSet starts = pieces & pieces >> kBoardCols & pieces >> 2 * kBoardCols;
  return ((starts | starts << kBoardCols | starts << 2 * kBoardCols) & CellBit(cell)) != 0;
}

void PieceSets::addRunsOverHoles(LineSet lines, RunCells& runs) const {
  const CellSet holes = sets[kHole];
  for (CellSet rows = rowStarts(holes) & rowsCells(lines); rows != 0; rows &= rows - 1) {
    const int start = std::countr_zero(rows);
    unsigned found = 0;
    for (int type = 1; type <= kPieceTypes; ++type) found |= lineRunsAt(sets[type], holes, start);
    runs.horizontal |= CellSet{found} << start;
  }
  for (LineSet sunk = sunkColumns(holes) & lines; sunk != 0; sunk &= sunk - 1) {
    const int col = std::countr_zero(sunk);
    const unsigned colHoles = columnBits(holes, col);
    unsigned found = 0;
    for (int type = 1; type <= kPieceTypes; ++type) found |= kLineRuns[columnBits(sets[type], col) << kLine | colHoles];
    runs.vertical |= columnCells(found, col);
  }
}

SwapRuns::SwapRuns(const PieceSets& sets) {
  constexpr CellSet kFromThirdColumn = kRunStarts << 2;
  constexpr CellSet kInnerColumns = kRunStarts << 1;
  constexpr CellSet kBeforeLastColumn = kRunStarts | kRunStarts << 1;
  CellSet equalRight = 0;
  CellSet equalDown = 0;
  for (int type = 1; type <= kPieceTypes; ++type) {
    const CellSet pieces = sets.OfType(type);
    // The cells at which a piece of the type completes a run: with the two to its left, with the two to its right, and
    // so on.
    const CellSet left = pieces << 1 & pieces << 2 & kFromThirdColumn;
    const CellSet rightOf = pieces >> 1 & pieces >> 2 & kRunStarts;
    const CellSet between = pieces << 1 & pieces >> 1 & kInnerColumns;
    const CellSet above = pieces << kBoardCols & pieces << 2 * kBoardCols & kAllCells;
    const CellSet below = pieces >> kBoardCols & pieces >> 2 * kBoardCols;
    const CellSet upAndDown = pieces << kBoardCols & pieces >> kBoardCols;
    const CellSet inColumn = above | below | upAndDown;
    const CellSet inRow = left | rightOf | between;
    // The piece from the right moves in on the left, and the one from the left moves out to the right; likewise in a
    // column.
    right |= (pieces >> 1 & (left | inColumn)) | (pieces & (rightOf | inColumn) >> 1);
    down |= (pieces >> kBoardCols & (inRow | above)) | (pieces & (inRow | below) >> kBoardCols);
    equalRight |= pieces & pieces >> 1;
    equalDown |= pieces & pieces >> kBoardCols;
  }
  right &= ~equalRight & kBeforeLastColumn;
  down &= ~equalDown & (kAllCells >> kBoardCols);
}

MatchList lookForMatch(const TypeGrid& grid) { return lookForMatch(grid, kAllLines); }

MatchList lookForMatch(const TypeGrid& grid, LineSet lines) { return lookForMatch(grid, PieceSets(grid).Runs(lines)); }

MatchList lookForMatch(const TypeGrid& grid, RunCells runs) {
  MatchList matches;
  for (LineSet cols = columnsOf(runs.vertical); cols != 0; cols &= cols - 1) {
    addRunsOfLine(grid, runs.vertical & kFirstColumn << std::countr_zero(cols), kBoardCols, matches);
  }
  for (CellSet rows = rowStarts(runs.horizontal); rows != 0; rows &= rows - 1) {
    addRunsOfLine(grid, runs.horizontal & CellSet{kLineCells} << std::countr_zero(rows), 1, matches);
  }
  return matches;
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
    if (type != kHole && !IsSpecialType(type) && cell != special.cell) area.Add(SaturatedCast<uint8_t>(cell));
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
