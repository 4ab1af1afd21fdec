/*
 * Checks the board from single functions up to whole swaps: matches, blast areas, special, double
 * and skill pieces, reshuffles, and the search that lists possible moves. Grid draws boards from
 * rows of digits, and cells are numbered row by row, seven to a row. Swap tests lay out such a
 * board in a Duel and script the refills; search tests fill a SearchBoard directly, where 0 is a
 * hole.
 */
#include <fmt/format.h>

#include "tests/battle/rules/duel.h"

namespace vorn {
namespace {

using testing::ElementsAre;

/// No two equal pieces stand within two cells of each other in a line.
TypeGrid DeadGrid() {
  TypeGrid grid;
  // Row 0 is 1 2 3 4 5 1 2 and row 1 is 3 4 5 1 2 3 4. A swap moves only one piece into a run of
  // three, so the other two would already have to stand that close.
  for (int cell = 0; cell < kBoardCells; ++cell) grid[cell] = (ColOf(cell) + 2 * RowOf(cell)) % 5 + 1;
  return grid;
}

std::vector<std::vector<int>> MatchesOf(const TypeGrid& grid) {
  std::vector<std::vector<int>> matches;
  for (const Match& match : lookForMatch(grid)) matches.emplace_back(match.begin(), match.end());
  return matches;
}

RealtimeObject FirstWave(const RealtimeObject& reply) { return reply.GetArray("list_data_piece").GetObject(0); }

TEST(Matches, RunsPassOverHolesAndStopAtSpecialPieces) {
  EXPECT_THAT(MatchesOf(Grid({"111111", "1", "1"})), ElementsAre(ElementsAre(0, 7, 14), ElementsAre(0, 1, 2, 3, 4, 5)));
  EXPECT_THAT(MatchesOf(Grid({"1011"})), ElementsAre(ElementsAre(0, 2, 3)));
  TypeGrid split = Grid({"11111"});
  split[2] = 101;
  EXPECT_TRUE(MatchesOf(split).empty());
}

TEST(Matches, ABlastClearsItsLineOrSquareWithinTheBoard) {
  using G = GameConstants;
  const auto area = [](TypeGrid grid, int cell, int kind) {
    const SpecialPiece special{cell, BaseTypeOf(grid[cell]) + kind};
    grid[cell] = static_cast<int16_t>(special.type);
    const BlastArea blast = GetBlastArea(grid, special);
    return std::vector<int>(blast.begin(), blast.end());
  };
  const TypeGrid dead = DeadGrid();
  EXPECT_THAT(area(dead, 0, G::DISTANCE_SQUARE), ElementsAre(1, 7, 8));
  EXPECT_THAT(area(dead, 48, G::DISTANCE_SQUARE), ElementsAre(40, 41, 47));
  EXPECT_THAT(area(dead, 24, G::DISTANCE_SQUARE), ElementsAre(16, 17, 18, 23, 25, 30, 31, 32));
  EXPECT_THAT(area(dead, 27, G::DISTANCE_VER), ElementsAre(6, 13, 20, 34, 41, 48));
  EXPECT_THAT(area(dead, 2, G::DISTANCE_HOR), ElementsAre(0, 1, 3, 4, 5, 6));
  // With seven columns the type of a cell is its number % 5 + 1, so the pieces of type 1 stand at
  // the multiples of 5. The special piece at 0 is not part of its own area.
  EXPECT_THAT(area(dead, 0, G::DISTANCE_ALL_TYPE), ElementsAre(5, 10, 15, 20, 25, 30, 35, 40, 45));

  TypeGrid holed = dead;
  holed[1] = kHole;
  // From the corner's 1, 7 and 8 only 7 is left: a blast skips the hole and another special piece.
  holed[8] = static_cast<int16_t>(G::DISTANCE_HOR + 2);
  EXPECT_THAT(area(holed, 0, G::DISTANCE_SQUARE), ElementsAre(7));
}

TEST(Board, AStartWithoutAMoveIsDrawnAnew) {
  Duel duel({.start = false});
  const TypeGrid dead = DeadGrid();
  ASSERT_FALSE(LookForPossibles(dead));
  // InitGame draws the cells in order, so these 49 rolls deal the dead board. The dice are still
  // lenient, so the new deal comes from free rolls.
  duel.Rolls({dead.begin(), dead.end()});
  duel.Start();
  EXPECT_TRUE(duel.Board().LookForPossibles());
  EXPECT_TRUE(MatchesOf(duel.Board().Types()).empty());
}

TEST(Board, ADeadBoardIsReshuffledOrElseLeftAlone) {
  Duel duel;
  duel.AnyRolls();
  const TypeGrid dead = DeadGrid();
  duel.Board().LayOut(dead);
  // Sent directly, because Duel::ChangeTurn would lay out a live board in place of the dead one.
  const RealtimeObject reply = duel.Send("ChangeTurn");
  EXPECT_FALSE(reply.GetBool("look_board"));
  ASSERT_EQ(reply.GetArray("board").Count(), kBoardCells);
  for (const RealtimeObject& move : reply.GetArray("board").Objects()) {
    EXPECT_EQ(duel.Board().PieceAt(move.GetInt("r").Value(), move.GetInt("c").Value())->Type,
              dead[CellAt(move.GetInt("or").Value(), move.GetInt("oc").Value())]);
  }
  EXPECT_TRUE(duel.Board().LookForPossibles());

  TypeGrid hopeless;
  // Forty-nine different types can never match, so the reshuffle gives up and lists each piece as
  // coming from its own cell.
  std::iota(hopeless.begin(), hopeless.end(), 1);
  duel.Board().LayOut(hopeless);
  EXPECT_TRUE(Holds(duel.Board().ChangeBoard().GetObject(10), "{'r': 1, 'c': 3, 'or': 1, 'oc': 3}"));
  EXPECT_EQ(duel.Board().Types(), hopeless);
}

TEST(Swap, TheShapeOfTheMatchDecidesItsSpecialPieces) {
  // Four in a row make a 201, four in a column a 101, five in a line a 401 and crossing runs a
  // 301. A crossing beats a four, and a five beats a crossing. The last case makes two matches
  // with one swap, each with its own special piece.
  const struct {
    std::vector<std::string> rows;
    std::array<int, 4> swap;
    const char* specials;
  } cases[] = {
      {{"11.1"}, {0, 2, 0, 3}, "[]"},
      {{"11.1", "..1"}, {1, 2, 0, 2}, "[{'r': 0, 'c': 2, 't': 201}]"},
      {{"1", ".1", "1", "1"}, {1, 0, 1, 1}, "[{'r': 1, 'c': 0, 't': 101}]"},
      {{"11.11", "..1"}, {0, 2, 1, 2}, "[{'r': 0, 'c': 2, 't': 401}]"},
      {{"1.11", ".1", ".1"}, {0, 0, 0, 1}, "[{'r': 0, 'c': 1, 't': 301}]"},
      {{".1", "1.11", ".1", ".1"}, {1, 0, 1, 1}, "[{'r': 1, 'c': 1, 't': 301}]"},
      {{"..1", "11.1", "..1", "..1"}, {0, 2, 1, 2}, "[{'r': 1, 'c': 2, 't': 301}]"},
      {{"..1", "11.11", "..1", "..1"}, {0, 2, 1, 2}, "[{'r': 1, 'c': 2, 't': 401}]"},
      {{"11314", "33134"}, {0, 2, 1, 2}, "[{'r': 0, 'c': 2, 't': 201}, {'r': 1, 'c': 2, 't': 203}]"},
  };
  for (const auto& [rows, swap, specials] : cases) {
    Duel duel;
    duel.AnyRolls();
    duel.Board().LayOut(Grid(rows));
    const RealtimeArray made = FirstWave(duel.Swap(swap[0], swap[1], swap[2], swap[3])).GetArray("list_add_spec_piece");
    EXPECT_TRUE(Holds({{"made", made.GetArray(0)}}, fmt::format("{{'made': {}}}", specials))) << rows[0];
    for (int step = 1; step < made.Count(); ++step) EXPECT_EQ(made.GetArray(step).Count(), 0);
  }
}

TEST(Swap, ASquareBlastFollowsTheCascadeAndCountsEachPieceOnce) {
  Duel duel;
  duel.Board().LayOut(Grid({"1.11", ".1", ".1"}));
  // The special piece falls from (0, 1) to (2, 1), with a refill of 1 and 3 above it.
  duel.Rolls({1, 4, 5, 3});
  duel.AnyRolls();
  const RealtimeObject wave = FirstWave(duel.Swap(0, 0, 0, 1));
  const RealtimeObject step = wave.GetArray("list_remove_piece").GetObject(0);
  // Row and column both list the piece where they cross, so there are 3 + 3 = 6 removals but five
  // pieces counted.
  EXPECT_EQ(step.GetArray("list_remove_piece_step").Count(), 6);
  EXPECT_THAT(step.GetIntArray("array_count_piece_in_step"), ElementsAre(0, 5, 0, 0, 0, 0));
  EXPECT_TRUE(Holds(wave, R"({'list_piece_in_turn': '0_5_0_0_0_0', 'list_spec_piece_action': [{
    'list_remove_piece': [{'r': 2, 'c': 1, 't': 301}, {'t': 4}, {'t': 3}, {'t': 2}, {'t': 2}, {'t': 4},
      {'t': 4}, {'t': 5}, {'t': 2}],
    'data_per_step': {'bonus_hp': 135, 'bonus_mana': 40, 'bonus_angry': 30}}]})"));
}

TEST(Swap, WithoutAMatchThePiecesStayExchanged) {
  Duel duel;
  duel.Board().LayOut(Grid({"1"}));
  EXPECT_TRUE(
      Holds(duel.Swap(0, 0, 6, 6), "{'list_data_piece': [], 'info_return': {'team_win': ''}, 'counter_attack': null}"));
  EXPECT_EQ(duel.Board().PieceAt(6, 6)->Type, 1);
}

TEST(Swap, WithoutAConfiguredLateTurnEveryPieceCountsOneMore) {
  // The empty section replaces the default turn_x2 of 999 whole. Without it doubling applies from
  // the first turn: three pieces count 6, and 3 * 40 = 120 mana become 240.
  Duel duel({.config = "{'game_play_logic': {}}"});
  EXPECT_TRUE(Holds(duel.MatchThree(3), R"({
    'list_data_piece': [{'list_remove_piece': [{'data_per_step': {'bonus_mana': 120}}]}],
    'info_return': {'list_piece_in_turn': '0_0_0_6_0_0', 'bonus_mana': 240}})"));
}

TEST(DoublePieces, AppearAtHalfTheLimitAndThenInRefills) {
  Duel duel({.boss = "{'limit_turn': 4}", .config = "{'game_data': {'enable_x2': true, 'percent_x2': 30}}"});
  // One roll per cell: up to 30 makes the piece double, 31 does not. Cell 34 is row 4, column 6.
  std::vector<int> rolls(kBoardCells, 31);
  rolls[3] = 30;
  rolls[34] = 1;
  EXPECT_EQ(duel.ChangeTurn(rolls).GetString("list_piece_x2"), "0_3,4_6");
  EXPECT_FALSE(duel.ChangeTurn().ContainsKey("list_piece_x2"));

  duel.Board().LayOut(Grid({"55.5"}, 5));
  // Each refill draws its type and then its chance. Here 30 already misses, unlike in the marking
  // above, so only the 29 gives a double piece.
  duel.Rolls({1, 29, 2, 30, 3, 100});
  EXPECT_TRUE(Holds(FirstWave(duel.Swap(0, 2, 0, 3)), "{'list_add_piece': [[{'q': 2}, {'q': 1}, {'q': 1}]]}"));
}

TEST(SkillPieces, CountForTheirOwnerOnlyAndLastItsTurns) {
  Duel duel({.skill = "{'special_effect': {'42': {'config_piece_aqua': {'turn': 2, 'value': 4}}}}"});
  duel.Board().LayOut(Grid({"33.3"}, 3));
  EXPECT_EQ(duel.Cast({1, 1, 1}).GetObject("data_spec_skill").GetObject("42").GetArray("list_mana").Count(), 3);
  const ServerPieceData& marked = *duel.Board().PieceAt(0, 3);
  EXPECT_EQ(marked.GetQuantity("me", 1), 6);
  EXPECT_EQ(marked.GetQuantity("Brute", 1), 0);
  // The three marked pieces count 1 + 4 each, which makes 15.
  EXPECT_EQ(duel.Board().GetAllLookForPossibles(SearchDepth::Moves).Moves()[0].ListPieceResult[3], 15);

  EXPECT_TRUE(Holds(duel.ChangeTurn().GetArray("list_spec_skill_piece").GetObject(2),
                    "{'42': {'owner': 'me', 'r': 0, 'c': 3, 'turn': 1, 'value': 4}}"));
  // In the boss's turn the only move is gone, because it needs pieces marked for the player.
  EXPECT_TRUE(duel.Board().GetAllLookForPossibles(SearchDepth::Moves).Moves().empty());
  EXPECT_TRUE(duel.ChangeTurn().ContainsKey("list_spec_skill_piece"));
  EXPECT_FALSE(duel.ChangeTurn().ContainsKey("list_spec_skill_piece"));
}

TEST(SkillPieces, ChessKindsRunOutAndTakenCellsAreDrawnAgain) {
  Duel duel({.skill = R"({'special_effect': {'30': {'config_chess': {
    'pawn': {'percent': 10, 'turn': 1, 'value': 1}, 'queen': {'percent': 50, 'turn': 2, 'value': 3}}}}})"});
  // Each piece draws its kind, its colour, and then a row and a column.
  const RealtimeObject cast = duel.Cast(
      {1, 1, 1, /**/ 11, 1, 0, 0, /**/ 60, 2, 0, 0, 0, 1, /**/ 60, 1, 0, 2, /**/ 61, 2, 0, 3, /**/ 10, 2, 6, 5});
  // The percents add up: over 10 and up to 60 is a queen. The third such roll still gives a pawn,
  // since two queens are out, and 61 gives a king. The second piece first drew the taken (0, 0)
  // and then (0, 1).
  EXPECT_TRUE(Holds(cast, R"({'data_spec_skill': {'30': {'list_chess': [
    {'type': 'queen', 'color': 'b', 'turn': 2, 'value': 3}, {'type': 'queen', 'color': 'w', 'r': 0, 'c': 1},
    {'type': 'pawn'}, {'type': 'king'}, {'type': 'pawn', 'r': 6, 'c': 5}]}}})"));
}

TEST(MoveSearch, ACrossingBlastCountsItsOwnPieceAndNothingIsRefilled) {
  SearchBoard board{.types = Grid({"0000000", "0000000", "0000000", "0000000", "0100000", "4130000", "1211552"})};
  board.types[CellAt(5, 6)] = 5;
  board.counts.fill(1);
  board.swappable.fill(true);
  const MoveList list(board, SearchDepth::MovesAndReplies);
  const auto move = std::find_if(list.Moves().begin(), list.Moves().end(),
                                 [](const auto& found) { return found.Row1 == 6 && found.Col1 == 0; });
  ASSERT_NE(move, list.Moves().end());
  // The swap puts a 1 at (6, 1), where a row and a column of three cross. Those five pieces and
  // the special piece they make are six, and its square takes the 2, 3 and 4 around it.
  EXPECT_THAT(move->ListPieceResult, ElementsAre(0, 6, 1, 1, 1, 0));
  EXPECT_EQ(move->TotalAttack, 7);
  ASSERT_EQ(move->RemainCase.size(), 1u);
  // Holes stay empty, so the one reply lowers the 5 in column 6 beside the two in the bottom row.
  EXPECT_THAT(move->RemainCase[0].ListPieceResult, ElementsAre(0, 0, 0, 0, 0, 3));
}

TEST(MoveSearch, ARunThatAFallMakesCountsInTheSameMove) {
  SearchBoard board{.types = Grid({"0000000", "0000000", "0000000", "0030000", "0020000", "0020000", "3312000"})};
  board.counts.fill(1);
  board.swappable.fill(true);
  const MoveList list(board, SearchDepth::MovesAndReplies);
  ASSERT_EQ(list.Moves().size(), 1u);
  const ServerDataOneCase& move = list.Moves()[0];
  EXPECT_EQ(std::tuple(move.Row1, move.Col1, move.Row2, move.Col2), std::tuple(6, 2, 6, 3));
  // The three 2s of column 2 vanish, and the 3 above them falls beside the two in the bottom row.
  EXPECT_THAT(move.ListPieceResult, ElementsAre(0, 0, 3, 3, 0, 0));
  EXPECT_TRUE(move.RemainCase.empty());
}

TEST(MoveSearch, ListsExactlyTheSwapsThatMakeAMatch) {
  for (uint64_t seed = 0; seed < 20; ++seed) {
    Duel duel({.start = false});
    duel.dice->Seed(seed);
    duel.Start();
    std::vector<std::pair<int, int>> expected;
    for (int cell = 0; cell < kBoardCells; ++cell) {
      // Only the right and lower neighbours are tried, so no pair comes twice; kBoardCells marks a
      // missing right neighbour and is skipped.
      for (const int other : {ColOf(cell) < 6 ? cell + 1 : kBoardCells, cell + kBoardCols}) {
        if (other >= kBoardCells) continue;
        TypeGrid grid = duel.Board().Types();
        std::swap(grid[cell], grid[other]);
        if (!MatchesOf(grid).empty()) expected.emplace_back(cell, other);
      }
    }
    std::vector<std::pair<int, int>> found;
    const MoveList list = duel.Board().GetAllLookForPossibles(SearchDepth::Moves);
    for (const auto& move : list.Moves())
      found.emplace_back(CellAt(move.Row1, move.Col1), CellAt(move.Row2, move.Col2));
    EXPECT_EQ(found, expected);
  }
}

}  // namespace
}  // namespace vorn
