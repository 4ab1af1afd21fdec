/*
 * Stores the data of a skill mark and switches its picture on. InitData ends in UpdateTurn, which
 * redraws through the virtual showImage, so a subclass must set the fields its picture needs
 * before it calls the base method.
 */
#include "battle/screen/board/piece_marks.h"

#include "core/realtime_object.h"
#include "ui/widgets/sprite_sheet_helper.h"

namespace vorn {

REGISTER_COMPONENT(PieceMana3054)
REGISTER_COMPONENT(PieceShoot3056)
REGISTER_COMPONENT(PieceBeat3070)
REGISTER_COMPONENT(PieceSpecial5013)
REGISTER_COMPONENT(PieceChess)

void PieceMark::InitData(const RealtimeObject& data) {
  Onwer = data.GetString("owner");
  Value = data.GetInt("value").Value();
  UpdateTurn(data.GetInt("turn").Value());
}

void PieceMark::UpdateTurn(int turn) {
  Turn = turn;
  showImage();
}

Ref<SpriteSheetHelper> PieceMark::spriteSheetHelper() const {
  return GetNode()->GetInChildren<SpriteSheetHelper>(true);
}

void PieceMark::showImage() {
  spriteSheetHelper()->SetActive(true);
  restOnFirstFrame(spriteSheetHelper());
}

void PieceMark::Hide() { spriteSheetHelper()->SetActive(false); }

void PieceMark::restOnFirstFrame(const Ref<SpriteSheetHelper>& frames) {
  if (frames) frames->HandleEnd = Bind(frames, &SpriteSheetHelper::ShowFirstImage);
}

void PieceChess::InitData(const RealtimeObject& data) {
  TypeChess = data.GetString("type");
  Color = data.GetString("color");
  PieceMark::InitData(data);
}

void PieceChess::showImage() {
  Hide();
  // Any other colour leaves both sets hidden.
  if (Color != "b" && Color != "w") return;
  const Ref<Node> set = Color == "b" ? transformBlack : transformWhite;
  set->SetActive(true);
  for (const Ref<Node>& figure : set->Children()) {
    // Figures are matched by node name, so a TypeChess that no node bears shows none of them.
    figure->SetActive(figure->Name() == TypeChess);
    restOnFirstFrame(figure->GetInChildren<SpriteSheetHelper>(true));
  }
}

void PieceChess::Hide() {
  transformBlack->SetActive(false);
  transformWhite->SetActive(false);
}

}  // namespace vorn
