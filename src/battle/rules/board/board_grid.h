#pragma once

// The geometry of the board on a flat array of piece types, shared by the real board and the move search.

#include <array>
#include <cstdint>

#include "core/constants/game_constants.h"

namespace vorn {

inline constexpr int kBoardRows = 7;
inline constexpr int kBoardCols = 7;
inline constexpr int kBoardCells = kBoardRows * kBoardCols;
inline constexpr int kPieceTypes = 5;
inline constexpr int kNoCell = -1;
inline constexpr int kHole = 0;

constexpr bool trueRow(int row) { return row >= 0 && row < kBoardRows; }
constexpr bool trueCol(int col) { return col >= 0 && col < kBoardCols; }
/// Cells are numbered row by row from the top left.
constexpr int CellAt(int row, int col) { return row * kBoardCols + col; }
constexpr int RowOf(int cell) { return cell / kBoardCols; }
constexpr int ColOf(int cell) { return cell % kBoardCols; }

constexpr bool IsSpecialType(int type) { return type >= GameConstants::DISTANCE_HOR; }
constexpr int BaseTypeOf(int type) { return IsSpecialType(type) ? (type - 1) % GameConstants::DISTANCE_HOR + 1 : type; }

using TypeGrid = std::array<int16_t, kBoardCells>;
/// Removed pieces by base type; index 0 stays 0.
using PieceCounts = std::array<int, kPieceTypes + 1>;

/// A short list that lives on the stack.
template <class T, int Capacity>
class FixedList {
 public:
  void Add(T item) { items[count++] = item; }
  int Count() const { return count; }
  const T& operator[](int index) const { return items[index]; }
  const T* begin() const { return items; }
  const T* end() const { return items + count; }

 private:
  T items[Capacity];
  int count = 0;
};

/// The cells of one run, downward or rightward.
using Match = FixedList<uint8_t, kBoardCols>;
/// A line has room for two matches.
using MatchList = FixedList<Match, 2 * (kBoardRows + kBoardCols)>;
using BlastArea = FixedList<uint8_t, kBoardCells>;

/// The two cells of a swap, by where the first and the second piece stand after it.
struct SwappedCells {
  int first = kNoCell;
  int second = kNoCell;
};

struct SpecialPiece {
  int cell = kNoCell;
  int type = 0;
};

/// A set of lines of the board, one bit each: the columns from bit 0, then the rows.
using LineSet = uint16_t;
inline constexpr LineSet kAllLines = (1u << (kBoardCols + kBoardRows)) - 1;
/// The column and the row that cross at the cell.
constexpr LineSet LinesThrough(int cell) {
  return static_cast<LineSet>(1u << ColOf(cell) | 1u << (kBoardCols + RowOf(cell)));
}

/// A set of cells, one bit each by cell number.
using CellSet = uint64_t;
constexpr CellSet CellBit(int cell) { return CellSet{1} << cell; }

/// The cells of the runs of three or more, told apart by their direction.
struct RunCells {
  CellSet vertical = 0;
  CellSet horizontal = 0;
  CellSet All() const { return vertical | horizontal; }
};

/// The board as one set of cells for the holes, one for each plain type and one for the special pieces, on which the
/// runs of a type are found for every line at once rather than cell by cell. Plain types run from 1 to kPieceTypes: a
/// piece of any other type ends a run as a special one does.
class PieceSets {
 public:
  explicit PieceSets(const TypeGrid& grid);

  /// The cell's piece changes from one type to another; either may be a hole.
  void Change(int cell, int from, int to) {
    sets[slotOf(from)] &= ~CellBit(cell);
    sets[slotOf(to)] |= CellBit(cell);
  }
  /// The cells of the runs: the vertical ones among the given columns, the horizontal ones among the given rows.
  RunCells Runs(LineSet lines) const;
  /// A piece of the type falls or moves into a hole, leaving one behind.
  void Move(int from, int to, int type) {
    const CellSet both = CellBit(from) | CellBit(to);
    sets[kHole] ^= both;
    sets[slotOf(type)] ^= both;
  }
  /// Whether the cell, which holds a piece of that type, is part of a run.
  bool InRun(int cell, int type) const;
  bool operator==(const PieceSets&) const = default;
  CellSet Holes() const { return sets[kHole]; }
  /// The columns in which a piece stands above a hole.
  LineSet SunkColumns() const;
  /// The cells of a plain type; none for a hole, a special piece or any other type.
  CellSet OfType(int type) const {
    const int slot = slotOf(type);
    return slot == kHole || slot == kSpecialSlot ? 0 : sets[slot];
  }

 private:
  static constexpr int kSpecialSlot = kPieceTypes + 1;
  static int slotOf(int type) { return static_cast<unsigned>(type) <= kPieceTypes ? type : kSpecialSlot; }

  /// Adds the runs that pass over holes.
  void addRunsOverHoles(LineSet lines, RunCells& runs) const;

  std::array<CellSet, kPieceTypes + 2> sets{};
};

/// Which swaps of neighbours put a piece into a run on a board without holes, told for every cell at once from the
/// cells next to it: a piece that moves in completes a run with two of its new neighbours, never with the one that it
/// left. A swap of two equal pieces makes none.
struct SwapRuns {
  explicit SwapRuns(const PieceSets& sets);

  /// Whether exchanging the pieces of two cells, the second to the right of the first or below it, makes a run.
  bool Makes(int cell1, int cell2) const { return ((cell2 - cell1 == kBoardCols ? down : right) >> cell1 & 1) != 0; }

  /// The cells whose swap with the neighbour to the right makes a run, and those whose swap with the one below does.
  CellSet right = 0;
  CellSet down = 0;
};

/// Every run of three or more: the vertical ones by column, then the horizontal ones by row. A run passes over holes,
/// and a special piece is never part of one.
MatchList lookForMatch(const TypeGrid& grid);
/// The same among the given lines only, for a board on which no other line can hold a run.
MatchList lookForMatch(const TypeGrid& grid, LineSet lines);
/// The matches of the lines in which the grid's `runs` lie, found on its piece sets.
MatchList lookForMatch(const TypeGrid& grid, RunCells runs);
/// Whether some swap of two neighbours would make a match, whoever owns the pieces.
bool LookForPossibles(const TypeGrid& grid);

/// The cell that two matches share, or kNoCell.
int checkCrossTwoMatch(const Match& match1, const Match& match2);
/// The cell at which the last of the later matches of at most `maxSize` pieces crosses this one, or kNoCell.
int FindCrossing(const MatchList& matches, int index, int maxSize);
/// Where the special piece of a match goes: onto the swapped piece that completed it.
int getPositionPiece(SwappedCells swapped, const Match& match);
/// The special piece that a straight match of four or more makes.
SpecialPiece SpecialOfRun(const Match& match, int baseType, SwappedCells swapped);
/// The plain pieces that a special piece clears, in the order of their removal.
BlastArea GetBlastArea(const TypeGrid& grid, SpecialPiece special);

inline constexpr LineSet kAllColumns = (1u << kBoardCols) - 1;

/// Calls `move(from, to)` for every piece that falls, each column from the bottom up; only in the given columns, when
/// the others are known to hold no hole under a piece.
template <class IsHole, class Move>
void ForEachFall(IsHole isHole, Move move, LineSet columns = kAllColumns) {
  for (int col = 0; col < kBoardCols; ++col) {
    if ((columns >> col & 1) == 0) continue;
    int landing = CellAt(kBoardRows - 1, col);
    for (int cell = landing; cell >= 0; cell -= kBoardCols) {
      if (isHole(cell)) continue;
      if (cell != landing) move(cell, landing);
      landing -= kBoardCols;
    }
  }
}

}  // namespace vorn
