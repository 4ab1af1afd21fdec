/*
 * Keeps its own copy of a battle's board, brings it up to date from each reply, and then compares
 * it with the real one. A swap is replayed wave by wave through removing, adding and falling, all
 * on a plain grid of piece types. A mismatch is recorded as text with the number of the reply, and
 * the checking goes on.
 */
#include "tests/support/battle/battle_checker.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "battle/rules/board/server_game_board.h"
#include "battle/rules/fighter/server_user_data.h"

namespace vorn {
namespace {

using Grid = std::array<std::array<int, kBoardCols>, kBoardRows>;

// Throws for a cell outside the board. The reference lets callers both read the cell and write it;
// 0 is a hole.
int& cellOf(Grid& grid, const RealtimeObject& piece) {
  return grid.at(piece.GetInt("r").Value()).at(piece.GetInt("c").Value());
}

/// False when a piece is not where the reply says that it is.
bool remove(Grid& grid, const RealtimeArray& pieces) {
  const std::vector<RealtimeObject> removed = pieces.Objects();
  const bool allThere = std::all_of(removed.begin(), removed.end(),
                                    [&](const auto& piece) { return cellOf(grid, piece) == piece.GetInt("t"); });
  for (const RealtimeObject& piece : removed) cellOf(grid, piece) = 0;
  return allThere;
}

/// False when a piece does not land in a hole.
bool add(Grid& grid, const RealtimeArray& pieces) {
  const std::vector<RealtimeObject> added = pieces.Objects();
  // The exchange fills the cell and yields what was there. The search stops at the first occupied
  // cell, leaving the rest unplaced.
  return std::all_of(added.begin(), added.end(), [&](const auto& piece) {
    return std::exchange(cellOf(grid, piece), piece.GetInt("t").Value()) == 0;
  });
}

bool fallAndRefill(Grid& grid, const RealtimeArray& refill) {
  for (int col = 0; col < kBoardCols; ++col) {
    // Holes rise to the top of their column, the upper ones first: 3,0,5,0 becomes 0,3,5,0 and
    // then 0,0,3,5. Going from the bottom, 3,0,0 would end as 0,3,0, with a hole still under a
    // piece.
    for (int hole = 1; hole < kBoardRows; ++hole) {
      if (grid[hole][col] != 0) continue;
      for (int row = hole; row > 0; --row) std::swap(grid[row][col], grid[row - 1][col]);
    }
  }
  return add(grid, refill);
}

bool replayWave(Grid& grid, const RealtimeObject& wave) {
  const RealtimeArray steps = wave.GetArray("list_remove_piece");
  for (int step = 0; step < steps.Count(); ++step) {
    // Special pieces go into the cells just cleared, so they must be added before anything falls.
    // The three lists run in parallel, one entry for each step.
    const bool fits = remove(grid, steps.GetObject(step).GetArray("list_remove_piece_step")) &&
                      add(grid, wave.GetArray("list_add_spec_piece").GetArray(step)) &&
                      fallAndRefill(grid, wave.GetArray("list_add_piece").GetArray(step));
    if (!fits) return false;
  }
  // Nothing falls between blasts, so their cells all refer to the same resting board, and a piece
  // named by two blasts fails the second time.
  for (const RealtimeObject& blast : wave.GetArray("list_spec_piece_action").Objects()) {
    if (!remove(grid, blast.GetArray("list_remove_piece"))) return false;
  }
  return fallAndRefill(grid, wave.GetArray("list_add_after_spec_action"));
}

bool replay(Grid& grid, const RealtimeArray& waves) {
  const std::vector<RealtimeObject> all = waves.Objects();
  return std::all_of(all.begin(), all.end(), [&](const RealtimeObject& wave) { return replayWave(grid, wave); });
}

// Looking only up and left is enough when every cell is asked: a run is found at its last cell.
bool hasRunAt(const Grid& grid, int row, int col) {
  const int type = grid[row][col];
  return (row >= 2 && grid[row - 1][col] == type && grid[row - 2][col] == type) ||
         (col >= 2 && grid[row][col - 1] == type && grid[row][col - 2] == type);
}

}  // namespace

Shared<BattleChecker> BattleChecker::Watch(ServerGameLogicBasic& battle) {
  const auto checker = MakeShared<BattleChecker>(battle);
  // The listener shares ownership of the checker, which therefore lives as long as the battle
  // keeps the listener.
  battle.AddEventListener(
      [checker](const std::string& cmd, const RealtimeObject& reply) { checker->check(cmd, reply); });
  return checker;
}

void BattleChecker::check(const std::string& cmd, const RealtimeObject& reply) {
  ++replies;
  if (cmd == "InitGame") add(known, reply.GetArray("board"));
  if (cmd == "ChangeTurn") reshuffle(reply.GetArray("board"));
  if (cmd == "SwapPiece" && !battle) {
    const RealtimeObject cells = reply.GetObject("data_swap");
    std::swap(known.at(cells.GetInt("row_1").Value()).at(cells.GetInt("col_1").Value()),
              known.at(cells.GetInt("row_2").Value()).at(cells.GetInt("col_2").Value()));
    expect(replay(known, reply.GetArray("list_data_piece")), "the swap's waves do not fit the board");
  } else if (cmd == "SwapPiece") {
    expect(replayAnySwap(reply.GetArray("list_data_piece")), "no swap fits the waves");
  }
  if (const RealtimeObject action = reply.GetObject("boss_action"); action.GetBool("is_swap")) {
    std::swap(known.at(action.GetInt("row_1").Value()).at(action.GetInt("col_1").Value()),
              known.at(action.GetInt("row_2").Value()).at(action.GetInt("col_2").Value()));
    expect(replay(known, action.GetArray("list_data_piece")), "the computer's waves do not fit the board");
  }
  checkBoard();
  checkFighters();
}

void BattleChecker::reshuffle(const RealtimeArray& moves) {
  // Moves read from a copy: when a 1 and a 4 trade places, reading the live board would leave the
  // same value in both cells.
  const Grid before = known;
  for (const RealtimeObject& move : moves.Objects())
    cellOf(known, move) = before.at(move.GetInt("or").Value()).at(move.GetInt("oc").Value());
}

/// The reply to a player's swap does not name its cells, so every pair of neighbours is tried.
bool BattleChecker::replayAnySwap(const RealtimeArray& waves) {
  const Grid actual = actualGrid();
  for (int row = 0; row < kBoardRows; ++row) {
    for (int col = 0; col < kBoardCols; ++col) {
      // Right and lower neighbours only, so each pair is tried once.
      for (const auto& [otherRow, otherCol] : {std::pair{row, col + 1}, {row + 1, col}}) {
        if (otherRow == kBoardRows || otherCol == kBoardCols) continue;
        Grid grid = known;
        std::swap(grid[row][col], grid[otherRow][otherCol]);
        // Waves that fit are not enough; the outcome must also equal the real board, or a wrong
        // pair could be taken.
        if (!replay(grid, waves) || grid != actual) continue;
        known = grid;
        return true;
      }
    }
  }
  return false;
}

BattleChecker::Grid BattleChecker::actualGrid() const {
  // Without a battle there is nothing to compare with, so the comparison in checkBoard holds by
  // itself and only the piece and match checks can fail.
  if (!battle) return known;
  Grid grid{};
  for (int row = 0; row < kBoardRows; ++row) {
    for (int col = 0; col < kBoardCols; ++col) {
      const auto& piece = battle->serverGameBoard->PieceAt(row, col);
      // A piece whose own position disagrees with its cell is left as 0, which checkBoard reports.
      if (piece && piece->Row == row && piece->Col == col) grid[row][col] = piece->Type;
    }
  }
  return grid;
}

void BattleChecker::checkBoard() {
  const Grid actual = actualGrid();
  // The real board is adopted even on a mismatch, so one error is not reported again after each
  // later reply.
  expect(std::exchange(known, actual) == actual, "the replayed board differs from the real one");
  for (int row = 0; row < kBoardRows; ++row) {
    for (int col = 0; col < kBoardCols; ++col) {
      expect(actual[row][col] >= 1 && actual[row][col] <= kPieceTypes, "a cell holds no plain piece");
      expect(!hasRunAt(actual, row, col), "a match is left standing");
    }
  }
}

void BattleChecker::checkFighters() {
  if (!battle) return;
  for (const auto& fighter : battle->ListUserInGame) {
    expect(fighter->Hp <= fighter->MaxHp, "hit points above the maximum");
    expect(fighter->Mp >= 0 && fighter->Mp <= fighter->MaxMp, "mana out of bounds");
    expect(fighter->Ap >= 0 && fighter->Ap <= fighter->MaxAp, "rage out of bounds");
    expect(fighter->PieceCount >= 0, "a negative guardian charge");
  }
}

void BattleChecker::expect(bool holds, const char* what) {
  if (!holds) violations.push_back(fmt::format("reply {}: {}", replies, what));
}

}  // namespace vorn
