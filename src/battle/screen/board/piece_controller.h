#pragma once

#include <map>
#include <string>

#include "core/enums.h"
#include "core/realtime_object.h"
#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

class Animator;
class Canvas;
class GameBoardLogic;
class NumberImage;
class NumberSprite;
class PieceMark;
class Skeleton;

/// The view of one piece. Types 1 to 5 are plain; 100, 200, 300 or 400 more is a special piece of that base type.
class PieceController : public Component, public PointerHandler, public InertTaps {
 public:
  static int BaseTypeOf(int type);

  /// `dataPiece` may carry skill marks under "skill_effect".
  void InitData(const Ref<GameBoardLogic>& board, int row, int col, int type, int quantity,
                const RealtimeObject& dataPiece = {});
  void ForceSetType(int type);

  int TrueType() const { return BaseTypeOf(Type); }
  /// 0 for a plain piece, else 100, 200, 300 or 400.
  int SpecType() const { return Type - TrueType(); }
  bool IsSpecPiece() const { return SpecType() > 0; }
  Enums::TypePiece ParseTypeToEnums() const;
  std::string GetTrace() const;
  void PrintInfo() const;
  void UpdateLocaltion(int row, int col);
  void UpdateLocaltion(int row) { Row = row; }

  void SetAlpha(float alpha);
  void ShowQuantity();
  void UpdateToX2();
  /// In the tutorial, 8 lifts the piece above the mask and 5 puts it back.
  void SortOrder(int sort);
  void StartFocus();
  void StopFocus();
  /// Only the first two pieces of a hint, the ones to swap, show it.
  void HintPiece(int index);
  void StopHintPiece();

  // As one of the pieces that sum up a turn.
  void InitDataEffect(int type);
  void ShowQuantityEffect(int quantity);
  void InitSource();
  /// Swells and fades.
  void ShowEffect(Action<> onComplete);

  // Skill marks. The named ones are `ShowMark` for their effect.
  void ShowMark(int effectId, const RealtimeObject& data, const Ref<Node>& prefab);
  void ShowPieceChess(const RealtimeObject& data, const Ref<Node>& prefab);
  void ShowPieceMana(const RealtimeObject& data, const Ref<Node>& prefab);
  void ShowPieceShoot(const RealtimeObject& data, const Ref<Node>& prefab);
  void ShowPieceBeat3070(const RealtimeObject& data, const Ref<Node>& prefab);
  void ShowPieceSpecial5013(const RealtimeObject& data, const Ref<Node>& prefab);
  /// Ages the marks at the start of `nameAttack`'s turn.
  void ShowPieceWithSpecSkill(const RealtimeArray& list, const std::string& nameAttack);

  bool CanActionByTutorial() const;
  /// False while the rival's mark lies on the piece.
  bool CanActionBySkill() const;

  /// Takes away the line that a row or column piece draws across the board.
  void RemoveDataSpecPiece();
  void ShowEffectAfterDrop();
  void ShowEffectScaleDrop();

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerHeld(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  /// A piece moves by a drag onto a neighbour; a press alone leaves nothing behind.
  std::string_view WhyTapInert() const override {
    return "pieces move by a drag onto a neighbour; a press alone leaves nothing behind";
  }

  int Row = 0;
  int Col = 0;
  int Type = 0;
  /// What the piece counts for when it is removed.
  int Quantity = 0;

 private:
  void OnCreate() override;
  void OnDisable() override { releaseLine(); }
  void LateUpdate() override;
  void showEffectLinked();
  void releaseLine();
  void applyType(int type);
  void playTypeAnimation(std::string_view suffix = {});
  bool takesTouches() const;
  void destroyMark(int effectId, bool haveUpdateQuantity);

  Ref<Skeleton> spinePiece;
  Ref<NumberSprite> numberQuan;
  Ref<NumberImage> numberImage;
  Ref<Animator> animationClip;  // enabled while the piece is focused
  Ref<Canvas> sorting;
  FIELDS(spinePiece, numberQuan, numberImage, animationClip, sorting)

  Ref<GameBoardLogic> gameBoardLogic;
  bool canAction = false;
  std::map<int, Ref<PieceMark>> marks;  // by effect id
  bool hasLine = false;
  Ref<Node> line;     // only while the piece is shown
  Vec2 restingScale;  // of the skeleton
  float badgeY = 0;
  Tween burstOut;
};

}  // namespace vorn
