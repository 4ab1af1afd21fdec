/*
 * Works out what a marked piece counts for each fighter, who may swap it, when its mark runs out
 * and how both are reported to the client. A piece has five mark slots, and countedKind() picks
 * the one that matters by walking a fixed table. Counting, countdown and reports all go through
 * that choice, so they agree on the same mark. CanSwap() alone looks at every slot.
 */
#include "battle/rules/board/server_piece_data.h"

#include "battle/rules/rule_terms.h"

namespace vorn {
namespace {

constexpr const char* kColorKey = "color";
constexpr const char* kOwnerKey = "owner";

struct MarkKind {
  ServerPieceData::MarkField field;
  int effectId;
};

// The order is the priority: a piece with both DataChess and DataBeat3070 counts by DataChess.
constexpr MarkKind kMarkKinds[] = {{&ServerPieceData::DataChess, Fx::SPECIAL_CHESS},
                                   {&ServerPieceData::DataMana3054, Fx::SPECIAL_MANA},
                                   {&ServerPieceData::DataShoot3056, Fx::SPECIAL_ANGRY_PIECE},
                                   {&ServerPieceData::DataBeat3070, Fx::SPECIAL_KIEM},
                                   {&ServerPieceData::DataPiece5013, Fx::SPECIAL_PIECE_5013}};

const MarkKind* countedKind(const ServerPieceData& piece) {
  for (const MarkKind& kind : kMarkKinds) {
    if (piece.*kind.field) return &kind;
  }
  return nullptr;
}

RealtimeObject identityOf(const SkillPieceMark& mark) {
  if (mark.TypeChess.empty()) return {{kOwnerKey, mark.Owner}};
  return {{Wire::TYPE, mark.TypeChess}, {kColorKey, mark.Color}, {kOwnerKey, mark.Owner}};
}

}  // namespace

RealtimeObject SkillPieceMark::ParseData() const {
  const RealtimeObject data = identityOf(*this).PutInt(Wire::TURN, Turn).PutInt(Param::VALUE, Quantity);
  // A chess mark has no cell of its own, so its row and column are left out.
  if (TypeChess.empty()) data.PutInt(Wire::ROW, Row).PutInt(Wire::COL, Col);
  return data;
}

RealtimeObject SkillPieceMark::ParseDataAt(int row, int col) const {
  const RealtimeObject data = identityOf(*this).PutInt(Wire::ROW, row).PutInt(Wire::COL, col);
  return data.PutInt(Wire::TURN, Turn).PutInt(Param::VALUE, Quantity);
}

// With Quantity 1, a mark of 2 and extra 1, the owner gets 4 and the other side 0. Without a mark
// both get 2.
int ServerPieceData::GetQuantity(const std::string& userName, int extra) const {
  const MarkKind* kind = countedKind(*this);
  if (!kind) return Quantity + extra;
  const SkillPieceMark& mark = *(this->*kind->field);
  return mark.Owner == userName ? Quantity + extra + mark.Quantity : 0;
}

bool ServerPieceData::CanSwap(const std::string& userName) const {
  for (const MarkKind& kind : kMarkKinds) {
    const Shared<SkillPieceMark>& mark = this->*kind.field;
    if (mark && mark->Owner != userName) return false;
  }
  return true;
}

void ServerPieceData::ApplyIndex() {
  OldRow = Row;
  OldCol = Col;
}

void ServerPieceData::CheckLogicTurn(const std::string& userName) {
  const MarkKind* kind = countedKind(*this);
  if (!kind) return;
  Shared<SkillPieceMark>& mark = this->*kind->field;
  // Only reaching exactly 0 clears the mark, so Turn must start at 1 or more. Once it is cleared,
  // the next mark in the table takes over.
  if (mark->Owner == userName && --mark->Turn == 0) mark = nullptr;
}

RealtimeObject ServerPieceData::GetSpecSkillPiece() const {
  const MarkKind* kind = countedKind(*this);
  if (!kind) return {};
  return {{std::to_string(kind->effectId), (this->*kind->field)->ParseDataAt(Row, Col)}};
}

RealtimeObject ServerPieceData::ParseData() const {
  const RealtimeObject data{
      {Wire::ROW, Row}, {Wire::COL, Col}, {Wire::TYPE_PIECE, Type}, {Wire::QUANTITY_PIECE, Quantity}};
  if (const MarkKind* kind = countedKind(*this)) {
    data.PutObject(Wire::SKILL_EFFECT, {{std::to_string(kind->effectId), (this->*kind->field)->ParseData()}});
  }
  return data;
}

}  // namespace vorn
