/*
 * Puts marks on board pieces for a skill and lists them in the skill's result. Chess pieces are
 * drawn here one by one, by chances that shift as kinds run out, and their holder remembers them
 * for later calls. The other kinds leave the choice of pieces to the board and only collect the
 * marks it has set.
 */
#include "battle/rules/skills/skill_pieces.h"

#include <algorithm>
#include <utility>

#include "battle/rules/board/server_game_board.h"
#include "battle/rules/fighter/server_user_data.h"
#include "battle/rules/rule_terms.h"
#include "battle/rules/server_game_logic_basic.h"

namespace vorn {
namespace {

struct ChessKind {
  const char* name;
  int cap;
};

// The order matters: the pawn must stay at kPawn, and the last entry is the one that kindAt falls
// back on.
constexpr ChessKind kChessKinds[] = {
    {SkillChess::PAWN, SkillChess::MAX_PAWN},     {SkillChess::ROOK, SkillChess::MAX_ROOK},
    {SkillChess::KNIGHT, SkillChess::MAX_KNIGHT}, {SkillChess::BISHOP, SkillChess::MAX_BISHOP},
    {SkillChess::QUEEN, SkillChess::MAX_QUEEN},   {SkillChess::KING, SkillChess::MAX_KING}};
constexpr size_t kPawn = 0;
constexpr const char* kBlack = "b";
constexpr const char* kWhite = "w";

using ChessChances = std::array<float, std::size(kChessKinds)>;

/// The king takes whatever the other kinds leave.
const ChessKind& kindAt(int draw, const ChessChances& chances) {
  // With pawn 40 and rook 20, a draw of 50 passes the pawn's sum of 40 and stops at 60, the rook.
  // A kind with chance 0 leaves the sum as it was and cannot be drawn here.
  float sum = 0;
  for (size_t kind = 0; kind + 1 < chances.size(); ++kind) {
    sum += chances[kind];
    if (draw <= sum) return kChessKinds[kind];
  }
  return kChessKinds[chances.size() - 1];
}

// `field` names the mark to read, and it must be set on each of the pieces, since it is
// dereferenced unchecked.
RealtimeArray marksOf(const ServerGameBoard::PieceList& pieces, ServerPieceData::MarkField field) {
  const RealtimeArray marks = RealtimeArray::New();
  for (const auto& piece : pieces) marks.Add(((*piece).*field)->ParseData());
  return marks;
}

}  // namespace

void SkillChess::GenerateChess(int maxChess, const JsonMap& config, const RealtimeObject& resEffect) {
  ChessChances chances;
  for (size_t kind = 0; kind < chances.size(); ++kind) {
    chances[kind] = config.GetDictionary(kChessKinds[kind].name).GetFloat(Param::PERCENT);
  }

  const RealtimeArray placed = RealtimeArray::New();
  for (int made = 0; made < maxChess; ++made) {
    for (size_t kind = kPawn + 1; kind < chances.size(); ++kind) {
      // Checked again before each piece, as the last one may have used up its kind. The chance
      // moves to the pawn, so the sum stays the same: pawn 40 and rook 20 become 60 and 0. Later
      // passes move 0 and change nothing.
      const bool usedUp = std::ssize(DataChess[kChessKinds[kind].name]) >= kChessKinds[kind].cap;
      if (usedUp) chances[kPawn] += std::exchange(chances[kind], 0);
    }
    const ChessKind& kind = kindAt(engine.Context.RandomRange(1, 100), chances);
    const JsonMap values = config.GetDictionary(kind.name);
    ChessList& ofKind = DataChess[kind.name];
    const auto chess = MakeShared<SkillPieceMark>(SkillPieceMark{.TypeChess = kind.name,
                                                                 .Color = getColor(ofKind, kind.cap),
                                                                 .Turn = values.GetInt(Param::TURN).Value(),
                                                                 .Quantity = values.GetInt(Param::VALUE).Value(),
                                                                 .Owner = engine.UserAttack->UserName});
    // Stored before it is placed, so a piece that gets no cell still counts towards its kind's
    // cap, though it is left out of `placed`.
    ofKind.push_back(chess);
    if (const auto piece = engine.serverGameBoard->AttachChessToGrid(chess)) {
      placed.Add(chess->ParseDataAt(piece->Row, piece->Col));
    }
  }
  resEffect.PutArray("list_chess", placed);
}

std::string SkillChess::getColor(const ChessList& listChess, int cap) const {
  const char* coin = engine.Context.RandomRange(1, 2) == 1 ? kBlack : kWhite;
  const auto isFull = [&](const char* color) {
    return std::count_if(listChess.begin(), listChess.end(),
                         [&](const auto& chess) { return chess->Color == color; }) >= cap;
  };
  // A full colour overrides the coin: after 16 black pawns the next is white. If both colours are
  // full, the black test comes first and white is the answer.
  if (isFull(kBlack)) return kWhite;
  return isFull(kWhite) ? kBlack : coin;
}

void SkillMana3054::GenerateMana(const JsonMap& config, const RealtimeObject& resEffect) const {
  const auto pieces = engine.serverGameBoard->AttachAllManaToGrid(config);
  resEffect.PutArray("list_mana", marksOf(pieces, &ServerPieceData::DataMana3054));
}

void SkillShoot3056::GeneratePieceShoot(const JsonMap& config, const RealtimeObject& resEffect) const {
  const auto pieces = engine.serverGameBoard->AttachAllShootToGrid(config);
  resEffect.PutArray("list_piece_shoot", marksOf(pieces, &ServerPieceData::DataShoot3056));
}

void SkillBeat3070::GeneratePieceBeat(const JsonMap& config, const RealtimeObject& resEffect) const {
  const auto pieces = engine.serverGameBoard->AttachAllBeatToGrid(config);
  resEffect.PutArray("list_piece_beat", marksOf(pieces, &ServerPieceData::DataBeat3070));
}

void SkillPiece5013::GeneratePiece5013(const JsonMap& config, const RealtimeObject& resEffect) const {
  const auto pieces = engine.serverGameBoard->AttachAllPiece5013ToGrid(config);
  resEffect.PutArray("list_piece_5013", marksOf(pieces, &ServerPieceData::DataPiece5013));
}

}  // namespace vorn
