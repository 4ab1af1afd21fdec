/*
 * Checks the fast search for runs, which works on sets of pieces, against a slow walk over the
 * cells. Random boards from fixed seeds go through both ways, and the results must agree in
 * content and order. The same piece sets are then changed step by step and compared with sets
 * built anew, and finally used to predict which swaps make a run. Since the seeds are fixed, a
 * board or step number in a failure message leads to the same position again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "battle/rules/board/board_grid.h"

namespace vorn {
namespace {

using Runs = std::vector<std::vector<int>>;

/// The runs of one line, walked cell by cell: the plain reading of the rule that the piece sets must keep.
void walkLine(const TypeGrid& grid, int start, int stride, Runs& runs) {
  std::vector<int> run;
  const auto close = [&] {
    if (run.size() >= 3) runs.push_back(run);
    run.clear();
  };
  // Rows and columns share this count, so the walk relies on both being seven cells long.
  for (int cell = start, left = 7; left > 0; cell += stride, --left) {
    // A hole is passed over without ending the run, so equal pieces on both sides of it still
    // join.
    if (grid[cell] == kHole) continue;
    // A special piece closes the run before it and can't be continued by the next one, even of the
    // same type, so it never reaches three.
    if (!run.empty() && (grid[cell] != grid[run[0]] || IsSpecialType(grid[cell]))) close();
    run.push_back(cell);
  }
  // Without this last call, a run that touches the end of the line would be lost.
  close();
}

// The low bits of the set stand for the columns and the bits above them for the rows. Columns come
// first in the result, and the tests compare whole lists, so this order must match that of the
// search.
Runs walkLines(const TypeGrid& grid, LineSet lines) {
  Runs runs;
  for (int col = 0; col < kBoardCols; ++col) {
    if (lines >> col & 1) walkLine(grid, CellAt(0, col), kBoardCols, runs);
  }
  for (int row = 0; row < kBoardRows; ++row) {
    if (lines >> (kBoardCols + row) & 1) walkLine(grid, CellAt(row, 0), 1, runs);
  }
  return runs;
}

Runs found(const TypeGrid& grid, LineSet lines) {
  Runs runs;
  for (const Match& match : lookForMatch(grid, lines)) runs.emplace_back(match.begin(), match.end());
  return runs;
}

/// Boards of few types, so that runs are common, with holes anywhere or only at the tops of the columns, and some
/// special pieces.
TypeGrid randomGrid(std::mt19937& random) {
  const int types = 2 + static_cast<int>(random() % 3);
  const int holePercent = static_cast<int>(random() % 4) * 15;
  const bool fallen = random() % 2 == 0;
  TypeGrid grid;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    // One draw decides between hole, special and plain piece. With 15 % holes, rolls 0 to 14 are
    // holes and 15 to 18 are special: roll 15 with type 2 gives 2 + 100 x 4 = 402. Remainders of
    // raw draws are used, so the boards don't depend on how a standard library implements its
    // distributions.
    const int roll = static_cast<int>(random() % 100);
    const int type = 1 + static_cast<int>(random() % types);
    grid[cell] = static_cast<int16_t>(roll < holePercent       ? kHole
                                      : roll < holePercent + 4 ? type + 100 * (1 + roll % 4)
                                                               : type);
  }
  if (fallen) {
    // Each piece leaves a hole behind as it falls, which is how the holes gather at the tops.
    ForEachFall([&](int cell) { return grid[cell] == kHole; },
                [&](int from, int to) { grid[to] = std::exchange(grid[from], kHole); });
  }
  return grid;
}

TEST(RunFinding, PieceSetsFindTheRunsThatAWalkOfEachLineFinds) {
  std::mt19937 random(7);
  for (int board = 0; board < 4000; ++board) {
    const TypeGrid grid = randomGrid(random);
    // Odd boards search a random part of the lines, which shows that runs in lines not asked for
    // are left out.
    const LineSet lines = board % 2 == 0 ? kAllLines : static_cast<LineSet>(random() & kAllLines);
    const Runs expected = walkLines(grid, lines);
    ASSERT_EQ(found(grid, lines), expected) << "board " << board;

    std::vector<bool> inRun(kBoardCells);
    // Membership is always checked over the full set of lines, whatever part was searched above.
    for (const std::vector<int>& run : walkLines(grid, kAllLines)) {
      for (const int cell : run) inRun[cell] = true;
    }
    const PieceSets sets(grid);
    CellSet all = 0;
    for (int cell = 0; cell < kBoardCells; ++cell) {
      ASSERT_EQ(sets.InRun(cell, grid[cell]), inRun[cell]) << "board " << board << ", cell " << cell;
      if (inRun[cell]) all |= CellBit(cell);
    }
    ASSERT_EQ(sets.Runs(kAllLines).All(), all) << "board " << board;
  }
}

TEST(RunFinding, ChangedPieceSetsFollowTheGrid) {
  std::mt19937 random(11);
  TypeGrid grid = randomGrid(random);
  PieceSets sets(grid);
  for (int step = 0; step < 3000; ++step) {
    const int cell = static_cast<int>(random() % kBoardCells);
    const int hole = static_cast<int>(std::find(grid.begin(), grid.end(), kHole) - grid.begin());
    // When the board has no hole, the index equals the number of cells, so it has to be tested
    // before it is used.
    if (random() % 3 == 0 && hole < kBoardCells && grid[cell] != kHole) {
      sets.Move(cell, hole, grid[cell]);
      std::swap(grid[cell], grid[hole]);
    } else {
      const int type = random() % 5 == 0 ? kHole : random() % 9 == 0 ? 301 : 1 + static_cast<int>(random() % 3);
      // The old type is read from the grid, so the sets must be changed before the grid is.
      sets.Change(cell, grid[cell], type);
      grid[cell] = static_cast<int16_t>(type);
    }
    ASSERT_TRUE(sets == PieceSets(grid)) << "step " << step;
  }
}

TEST(RunFinding, SwapRunsTellTheSwapsAfterWhichAPieceIsInARun) {
  std::mt19937 random(13);
  for (int board = 0; board < 2000; ++board) {
    TypeGrid grid = randomGrid(random);
    // Holes are filled with plain types first, so each swap below exchanges two pieces.
    for (auto& type : grid) {
      if (type == kHole) type = static_cast<int16_t>(1 + random() % 3);
    }
    const SwapRuns swapRuns{PieceSets(grid)};
    for (int cell = 0; cell < kBoardCells; ++cell) {
      // Looking right and down visits each pair of neighbours once. In the last column, cell 6 and
      // cell 7 follow each other in number but lie in different rows, so that pair is skipped.
      for (const int other : {cell + 1, cell + kBoardCols}) {
        if (other >= kBoardCells || (other == cell + 1 && ColOf(other) == 0)) continue;
        TypeGrid swapped = grid;
        std::swap(swapped[cell], swapped[other]);
        const PieceSets after(swapped);
        // Swapping equal types never counts, even where the pieces already lie in a run. Otherwise
        // it is enough that one of the two places is in a run afterwards.
        ASSERT_EQ(swapRuns.Makes(cell, other),
                  grid[cell] != grid[other] && (after.InRun(cell, swapped[cell]) || after.InRun(other, swapped[other])))
            << "board " << board << ", cells " << cell << " and " << other;
      }
    }
  }
}

}  // namespace
}  // namespace vorn
