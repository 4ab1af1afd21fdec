// How the board resolves a swap: matches, special pieces, falls and refills.

#include <algorithm>

#include "battle/rules/board/server_game_board.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/server_game_logic_basic.h"

namespace vorn {
namespace {

/// Only matches of up to this many pieces join into a square blast.
constexpr int kMaxCrossingSize = 4;

bool checkPositionIndexExistInListSpec(const ServerGameBoard::PieceList& specials, int cell) {
  return std::any_of(specials.begin(), specials.end(), [&](const auto& piece) { return piece->Cell() == cell; });
}

}  // namespace

RealtimeArray ServerGameBoard::SwapPieceHandler(int row1, int col1, int row2, int col2) {
  // These are copies of the pointers, not references into the grid, because the first place()
  // overwrites the cell that the second piece came from.
  const Shared<ServerPieceData> piece1 = PieceAt(row1, col1);
  const Shared<ServerPieceData> piece2 = PieceAt(row2, col2);
  place(piece1, CellAt(row2, col2));
  place(piece2, CellAt(row1, col1));
  // Cell() is read after both moves, so the pair names the cells where the pieces ended up.
  // Without a match the result is an empty array and the two pieces stay exchanged.
  return recursiveProcess({piece1->Cell(), piece2->Cell()});
}

// Runs at most two waves. Only the wave that still knows the swapped cells can make special
// pieces; std::exchange empties them for the next one, so its special list stays empty and the
// loop breaks, or ends sooner when nothing matches after the blasts.
RealtimeArray ServerGameBoard::recursiveProcess(SwappedCells swapped) {
  const RealtimeArray waves = RealtimeArray::New();
  while (const RealtimeObject wave = processPieceOneWave(std::exchange(swapped, {}))) {
    waves.Add(wave);
    if (listSpecPieceAction.empty()) break;

    const RealtimeArray blasts = RealtimeArray::New();
    // The specials fire one after another with no fall in between, so a later blast sees the holes
    // of the earlier ones. The list shares ownership, so a special that another blast has removed
    // still fires from its last cell.
    for (const auto& special : listSpecPieceAction) blasts.Add(actionSpecPiece(*special));
    wave.PutArray(Wire::LIST_SPEC_PIECE_ACTION, blasts);
    dropPiece();
    wave.PutArray(Wire::LIST_ADD_AFTER_SPEC_ACTION, addNewPiece());
  }
  return waves;
}

// Repeats match, remove, create, drop and refill until nothing matches. Each step adds one entry
// to each of the three lists, so equal indexes belong to the same step.
RealtimeObject ServerGameBoard::processPieceOneWave(SwappedCells swapped) {
  listSpecPieceAction.clear();
  RealtimeArray steps;
  RealtimeArray specials;
  RealtimeArray refills;
  while (true) {
    // A snapshot from before the removal: createSpecPieces() needs the types of cells that are
    // holes by the time it runs.
    const TypeGrid types = Types();
    const MatchList matches = lookForMatch(types);
    if (matches.Count() == 0) break;
    steps.Add(removeMatches(matches));
    // Must stand between the removal and the fall: a special takes a cell that the match has just
    // emptied, and then drops with the other pieces.
    specials.Add(createSpecPieces(matches, types, std::exchange(swapped, {})));
    dropPiece();
    refills.Add(addNewPiece());
  }
  if (!steps) {
    engine.Context.Trace(LogLevel::Debug, "The board is at rest");
    return {};
  }
  // The turn's counts run over all waves since the last reset, and are written here before the
  // special pieces of this wave have fired.
  return {{Wire::LIST_ADD_SPEC_PIECE, specials},
          {Wire::LIST_REMOVE_PIECE, steps},
          {Wire::LIST_ADD_PIECE, refills},
          {Wire::LIST_PIECE_IN_TURN, ParseListPieceInTurnToString()}};
}

/// A piece in two matches is listed twice and counted once.
RealtimeObject ServerGameBoard::removeMatches(const MatchList& matches) {
  // All pieces are listed before the first is removed, since a cell shared by two matches would be
  // a hole when the second match reaches it.
  const RealtimeArray removed = RealtimeArray::New();
  for (const Match& match : matches) {
    for (const int cell : match) removed.Add(parsePieceToSFSObject(*gridPiece[cell]));
  }
  std::vector<int> counts(kPieceTypes + 1);
  for (const Match& match : matches) {
    for (const int cell : match) {
      // The null check skips a shared cell that the earlier match has emptied. These step counts
      // leave out the late-turn extra, which removePiece() adds to the turn's counts.
      if (const auto& piece = gridPiece[cell]) counts.at(piece->Type) += piece->GetQuantity(attackerName());
      removePiece(cell);
    }
  }
  return {{Wire::LIST_REMOVE_PIECE_STEP, removed}, {Wire::ARRAY_COUNT_PIECE_IN_STEP, std::move(counts)}};
}

/// Only the matches of the swap itself make special pieces, never those of a cascade.
RealtimeArray ServerGameBoard::createSpecPieces(const MatchList& matches, const TypeGrid& types, SwappedCells swapped) {
  const RealtimeArray created = RealtimeArray::New();
  if (swapped.first == kNoCell) return created;

  const auto createSpecPiece = [&](SpecialPiece special) {
    const auto piece = ServerPieceData::Make(RowOf(special.cell), ColOf(special.cell), special.type, 1);
    listSpecPieceAction.push_back(piece);
    gridPiece[special.cell] = piece;
    created.Add(parsePieceToSFSObject(*piece));
  };
  for (int index = 0; index < matches.Count(); ++index) {
    const Match& match = matches[index];
    // A match of 3 or 4 that crosses another gives a square special. Without a crossing, 4 gives a
    // run special and 3 gives nothing; 5 or more skips the crossing test and gives a run special.
    const int crossing = match.Count() <= kMaxCrossingSize ? FindCrossing(matches, index, kMaxCrossingSize) : kNoCell;
    if (crossing != kNoCell) {
      createSpecPiece({crossing, types[crossing] + GameConstants::DISTANCE_SQUARE});
    } else if (match.Count() > 3) {
      const SpecialPiece special = SpecialOfRun(match, types[match[0]], swapped);
      // Keeps a run from replacing a special already made on that cell, which would leave the
      // first one in the list without a place on the board.
      if (!checkPositionIndexExistInListSpec(listSpecPieceAction, special.cell)) createSpecPiece(special);
    }
  }
  return created;
}

RealtimeObject ServerGameBoard::actionSpecPiece(const ServerPieceData& special) {
  // removePiece() adds to the turn's counts, so the blast's own share is the difference: a type
  // that goes from 3 to 8 is reported as 5.
  const PieceCounts before = listPieceInTurn;
  const RealtimeArray removed = RealtimeArray::New().Add(parsePieceToSFSObject(special));
  for (const int cell : GetBlastArea(Types(), {special.Cell(), special.Type})) {
    removed.Add(parsePieceToSFSObject(*gridPiece[cell]));
    removePiece(cell);
  }
  removePiece(special.Cell());
  return {{Wire::LIST_REMOVE_PIECE, removed},
          {Wire::DATA_PER_STEP, engine.ParseDataPerStep(getChangeValuePieceInTurn(before))}};
}

PieceCounts ServerGameBoard::getChangeValuePieceInTurn(const PieceCounts& before) const {
  PieceCounts change;
  std::transform(listPieceInTurn.begin(), listPieceInTurn.end(), before.begin(), change.begin(), std::minus<>());
  return change;
}

void ServerGameBoard::removePiece(int cell) {
  // Moving the pointer out is what makes the hole, and a cell that is already empty counts
  // nothing. A special piece counts toward its base type.
  if (const Shared<ServerPieceData> piece = std::move(gridPiece[cell])) {
    listPieceInTurn.at(piece->TrueType()) += piece->GetQuantity(attackerName(), lateTurnExtra());
  }
}

void ServerGameBoard::dropPiece() {
  ForEachFall([&](int cell) { return !gridPiece[cell]; },
              [&](int from, int to) { place(std::move(gridPiece[from]), to); });
}

RealtimeArray ServerGameBoard::addNewPiece() {
  const RealtimeArray added = RealtimeArray::New();
  // Holes are filled in ascending cell order. This decides which hole gets which draw, and the
  // tutorial board's fixed list of pieces depends on it.
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (gridPiece[cell]) continue;
    gridPiece[cell] = drawNewPiece(RowOf(cell), ColOf(cell));
    added.Add(parsePieceToSFSObject(*gridPiece[cell]));
  }
  return added;
}

Shared<ServerPieceData> ServerGameBoard::drawNewPiece(int row, int col) {
  const int type = randomType();
  // With percentX2 at 30, a roll of 29 doubles the piece and 30 does not. When HaveX2 is off no
  // roll is made, which shifts the later random numbers.
  const bool doubled = engine.HaveX2 && engine.Context.RandomRange(1, 100) < percentX2;
  return ServerPieceData::Make(row, col, type, doubled ? 2 : 1);
}

RealtimeObject ServerGameBoard::parsePieceToSFSObject(const ServerPieceData& piece) const {
  return {{Wire::ROW, piece.Row},
          {Wire::COL, piece.Col},
          {Wire::TYPE_PIECE, piece.Type},
          {Wire::QUANTITY_PIECE, piece.GetQuantity(attackerName())}};
}

}  // namespace vorn
