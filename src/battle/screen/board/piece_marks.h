#pragma once

#include <string>

#include "engine/scene/component.h"

namespace vorn {

class RealtimeObject;
class SpriteSheetHelper;

/// The overlay on a piece that a pet's skill has marked.
class PieceMark : public Component {
 public:
  virtual void InitData(const RealtimeObject& data);
  void UpdateTurn(int turn);
  virtual void Hide();

  /// The fighter who cast the mark.
  std::string Onwer;
  int Turn = 0;
  /// What the mark adds to the piece's quantity.
  int Value = 0;

 protected:
  virtual void showImage();
  static void restOnFirstFrame(const Ref<SpriteSheetHelper>& frames);

 private:
  Ref<SpriteSheetHelper> spriteSheetHelper() const;
};

class PieceMana3054 : public PieceMark {};
class PieceShoot3056 : public PieceMark {};
class PieceBeat3070 : public PieceMark {};
class PieceSpecial5013 : public PieceMark {};

/// A mark that shows one figure out of a black and a white set.
class PieceChess : public PieceMark {
 public:
  void InitData(const RealtimeObject& data) override;
  void Hide() override;

 private:
  void showImage() override;

  Ref<Node> transformBlack, transformWhite;
  FIELDS(transformBlack, transformWhite)

  std::string TypeChess;
  std::string Color;  // "b" or "w"
};

}  // namespace vorn
