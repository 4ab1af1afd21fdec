/*
 * Shows one piece of the board and passes its touches on to GameBoardLogic. InitData binds the
 * view to a board and a cell, then derives the clip, picture, trim and touch permission from the
 * type number and rebuilds the skill marks. Marks carry a turn count and an owner that can block a
 * move, and a value that changes the piece's quantity. Pieces of the Hor and Ver kinds also hold a
 * pooled line, laid again in each LateUpdate until the type changes or RemoveDataSpecPiece lets it
 * go. Views are reused, so each setup has to clear what the last one left behind.
 */
#include "battle/screen/board/piece_controller.h"

#include "battle/screen/board/game_board_logic.h"
#include "battle/screen/board/piece_marks.h"
#include "battle/screen/board/pool_game_play_controller.h"
#include "battle/screen/board/utilities_board.h"
#include "battle/screen/game_main_basic.h"
#include "battle/screen/hit_widgets.h"
#include "battle/screen/line_p2p_effect.h"
#include "boot/prefabs_helper.h"
#include "core/constants/effect_constant.h"
#include "core/constants/name_prefab_constant.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "engine/anim/skeleton.h"
#include "engine/base/log.h"
#include "engine/render/pictures.h"
#include "ui/widgets/number_image.h"

namespace vorn {

REGISTER_COMPONENT(PieceController)

namespace {

using Fx = EffectConstant;
using Kind = Enums::TypePiece;

constexpr int kTypesPerKind = 100;
// InitData shows marks in this order and ShowMark clears the others, so when the data holds
// several, a later one here replaces an earlier one.
constexpr int kMarkEffects[] = {Fx::SPECIAL_CHESS, Fx::SPECIAL_MANA, Fx::SPECIAL_ANGRY_PIECE, Fx::SPECIAL_KIEM,
                                Fx::SPECIAL_PIECE_5013};

constexpr int kLastGuidedStep = 1000;
constexpr int kLifted = 8;
constexpr int kLiftedOrder = 80;
constexpr int kLowered = 5;
constexpr float kBurstOutScale = 80;
constexpr float kBurstOutTime = 0.4f;

// Each entry holds its mark under the effect id as a key, and the mark itself names its cell.
// Without a match the result is an empty object.
RealtimeObject getDataSpecialPiece(const RealtimeArray& list, int row, int col, int effectId) {
  for (const RealtimeObject& entry : list.Objects()) {
    const RealtimeObject mark = entry.GetObject(std::to_string(effectId));
    if (mark && mark.GetInt("r") == row && mark.GetInt("c") == col) return mark;
  }
  return {};
}

// All targets are absolute, so the node ends at restY after 0.2 seconds wherever it started, and
// repeated bounces don't add up to a drift.
void bounce(const Ref<Node>& node, float restY) {
  Tweens::NewSequence(node.Get())
      .Append(Tweens::MoveLocalY(node, restY - 2, 0.05f))
      .Append(Tweens::MoveLocalY(node, restY + 2, 0.1f))
      .Append(Tweens::MoveLocalY(node, restY, 0.05f));
}

}  // namespace

// Types up to 100 stay as they are; above that the kind is stripped: 101 gives 1 and 203 gives 3.
// Subtracting 1 before the remainder and adding it after makes 200 give 100 instead of 0.
int PieceController::BaseTypeOf(int type) { return type <= kTypesPerKind ? type : (type - 1) % kTypesPerKind + 1; }

Kind PieceController::ParseTypeToEnums() const {
  // Integer division gives the kind, so a SpecType of 250 gives 2; results beyond the last kind
  // are held at Kind::All.
  return static_cast<Kind>(std::min(SpecType() / kTypesPerKind, static_cast<int>(Kind::All)));
}

std::string PieceController::GetTrace() const { return fmt::format("{}_{}", Row, Col); }

void PieceController::PrintInfo() const { Log::Debug("{}", GetTrace()); }

// Changes only the piece's own record of its cell. Neither the board's grid nor the view's
// position follows by itself.
void PieceController::UpdateLocaltion(int row, int col) {
  Row = row;
  Col = col;
}

void PieceController::OnCreate() {
  // Both are read before any tween has run: InitSource returns to this scale after a burst, and
  // the badge bounces around this height.
  restingScale = spinePiece->GetNode()->Scale();
  badgeY = numberQuan->GetNode()->LocalPosition().y;
}

void PieceController::InitData(const Ref<GameBoardLogic>& board, int row, int col, int type, int quantity,
                               const RealtimeObject& dataPiece) {
  // The board is stored first because ShowQuantity reads the atlas through it.
  gameBoardLogic = board;
  UpdateLocaltion(row, col);
  Quantity = quantity;
  applyType(type);
  ShowQuantity();
  const RealtimeObject marksData = dataPiece.GetObject("skill_effect");
  // A reused view may still carry marks. They go without touching Quantity, which has just been
  // set from the new data.
  for (const int effectId : kMarkEffects) destroyMark(effectId, false);
  for (const int effectId : kMarkEffects) {
    if (const RealtimeObject mark = marksData.GetObject(std::to_string(effectId))) {
      ShowMark(effectId, mark, board->GetGameMainBasic()->GetPrefabByEffect(effectId));
    }
  }
}

// Does nothing for an equal type. Otherwise the view is also put back on its cell, which ends any
// offset it had.
void PieceController::ForceSetType(int type) {
  if (type == Type) return;
  applyType(type);
  GetNode()->SetLocalPosition(UtilitiesBoard::CellPosition(Row, Col));
}

void PieceController::applyType(int type) {
  // Set first, since the clip, the touch permission and the kind are all worked out from it.
  Type = type;
  playTypeAnimation();
  SetAlpha(1);
  canAction = !IsSpecPiece();
  // The old line is let go for every new type; if hasLine comes out true, the next LateUpdate
  // fetches another.
  releaseLine();
  hasLine = ParseTypeToEnums() == Kind::Hor || ParseTypeToEnums() == Kind::Ver;
}

// A skeleton has one picture, so the type's picture and the trim of its kind are set along with the clip.
void PieceController::playTypeAnimation(std::string_view suffix) {
  // Only a special piece without a suffix uses a spec clip. For base type 3 the suffix "_effect"
  // gives "piece_3_effect", whatever the kind.
  const std::string clip = IsSpecPiece() && suffix.empty() ? fmt::format("spec_{}_{}", TrueType(), SpecType())
                                                           : fmt::format("piece_{}{}", TrueType(), suffix);
  spinePiece->Animation()->Play(clip, true);
  spinePiece->SetSprite(Pictures::Find(fmt::format("board_piece_{}", TrueType())));
  const std::string trim = fmt::format("spec_{}", SpecType());
  // Hides every trim but the one whose node name matches, so a reused view doesn't keep the trim
  // of its former kind.
  for (const Ref<Node>& slot : spinePiece->GetNode()->Children()) slot->SetActive(slot->Name() == trim);
}

void PieceController::SetAlpha(float alpha) { spinePiece->SetAlpha(alpha); }

void PieceController::ShowQuantity() {
  numberQuan->SetActive(Quantity > 1);
  // Returns before the board is read, so a count of 1 or less needs no board.
  if (Quantity <= 1) return;
  numberQuan->ShowText(fmt::format("x{}", Quantity), gameBoardLogic->GetGameMainBasic()->GamePlayAtlas,
                       fmt::format("quan_piece_{}", TrueType()), "", -0.05f, 0.6f);
}

void PieceController::UpdateToX2() {
  // Adds one and doesn't double: 1 becomes x2, 2 becomes x3.
  ++Quantity;
  ShowQuantity();
}

void PieceController::SortOrder(int sort) {
  const bool inTutorial = TutorialState::STEP_TUTORIAL > 0;
  // In the tutorial, 8 is a signal as well as an order: the piece moves to the "Effect" layer at
  // order 80, and a later 5 brings it back to "Game". Outside the tutorial both are plain orders.
  if (inTutorial && sort == kLifted) {
    playTypeAnimation("_effect");
    sorting->SetSortingLayer("Effect");
    return sorting->SetSortingOrder(kLiftedOrder);
  }
  if (inTutorial && sort == kLowered) sorting->SetSortingLayer("Game");
  sorting->SetSortingOrder(sort);
}

// CanActionByTutorial reads this same switch, so in a guided step the focus also decides which
// pieces can be moved.
void PieceController::StartFocus() { animationClip->SetEnabled(true); }

void PieceController::StopFocus() { animationClip->SetEnabled(false); }

void PieceController::HintPiece(int index) {
  // GetListPieceHint puts the two pieces to swap first, so with its indexes only that pair is
  // focused and not the rest of the run.
  if (index == 0 || index == 1) StartFocus();
}

void PieceController::StopHintPiece() {
  playTypeAnimation();
  StopFocus();
}

// Sets only the type and its looks; board, cell, marks and line are left alone.
void PieceController::InitDataEffect(int type) {
  Type = type;
  playTypeAnimation();
}

void PieceController::ShowQuantityEffect(int quantity) {
  numberImage->SetActive(true);
  numberImage->ShowNumber(quantity, {}, "number_white");
}

void PieceController::InitSource() {
  // A burst still running would go on scaling and fading the view after the reset, so it is
  // stopped first.
  burstOut.Kill();
  SetActive(true);
  spinePiece->GetNode()->SetScale(restingScale);
  SetAlpha(1);
}

// Scaling and fading run side by side for 0.4 seconds, then the callback comes. The view is left
// huge and transparent until InitSource resets it.
void PieceController::ShowEffect(Action<> onComplete) {
  burstOut = Tweens::NewSequence(this)
                 .Append(Tweens::Scale(spinePiece->GetNode(), kBurstOutScale, kBurstOutTime))
                 .Join(Tweens::Fade(Ref<Graphic>(spinePiece), 0, kBurstOutTime).SetEase(Ease::Linear))
                 .OnComplete(std::move(onComplete));
}

void PieceController::ShowMark(int effectId, const RealtimeObject& data, const Ref<Node>& prefab) {
  for (const int other : kMarkEffects) {
    // The exception works one way: showing SPECIAL_KIEM leaves SPECIAL_PIECE_5013 in place, but
    // showing SPECIAL_PIECE_5013 removes SPECIAL_KIEM.
    const bool stays = other == effectId || (effectId == Fx::SPECIAL_KIEM && other == Fx::SPECIAL_PIECE_5013);
    if (!stays) destroyMark(other, false);
  }
  // The prefab is needed only for the first overlay of an effect; an existing one is kept and just
  // gets the new data.
  if (!marks.contains(effectId)) {
    if (!prefab || !prefab->Get<PieceMark>()) return Log::Warning("No overlay for the piece mark {}", effectId);
    marks[effectId] = PrefabsHelper::CloneGameObject(prefab, GetNode())->Get<PieceMark>();
  }
  marks[effectId]->SetActive(true);
  marks[effectId]->InitData(data);
}

void PieceController::ShowPieceChess(const RealtimeObject& data, const Ref<Node>& prefab) {
  ShowMark(Fx::SPECIAL_CHESS, data, prefab);
}

void PieceController::ShowPieceMana(const RealtimeObject& data, const Ref<Node>& prefab) {
  ShowMark(Fx::SPECIAL_MANA, data, prefab);
}

void PieceController::ShowPieceShoot(const RealtimeObject& data, const Ref<Node>& prefab) {
  ShowMark(Fx::SPECIAL_ANGRY_PIECE, data, prefab);
}

void PieceController::ShowPieceBeat3070(const RealtimeObject& data, const Ref<Node>& prefab) {
  ShowMark(Fx::SPECIAL_KIEM, data, prefab);
}

void PieceController::ShowPieceSpecial5013(const RealtimeObject& data, const Ref<Node>& prefab) {
  ShowMark(Fx::SPECIAL_PIECE_5013, data, prefab);
}

// Does nothing when the piece lacks the mark. Pass true only when the mark's value should come off
// Quantity; a caller that has just set a new count passes false.
void PieceController::destroyMark(int effectId, bool haveUpdateQuantity) {
  const auto entry = marks.extract(effectId);
  if (!entry) return;
  if (haveUpdateQuantity) {
    Quantity -= entry.mapped()->Value;
    ShowQuantity();
  }
  entry.mapped()->GetNode()->Destroy();
}

void PieceController::ShowPieceWithSpecSkill(const RealtimeArray& list, const std::string& nameAttack) {
  // Walks a copy, because destroyMark takes entries out of `marks` and would invalidate the
  // iterator.
  for (const auto& [effectId, mark] : std::map(marks)) {
    const RealtimeObject data = getDataSpecialPiece(list, Row, Col, effectId);
    if (data.GetInt("turn") <= 0) {
      destroyMark(effectId, true);
      continue;
    }
    // Comes before the owner test, so that marks of either side get their new turn count.
    mark->UpdateTurn(data.GetInt("turn").Value());
    if (data.GetString("owner") != nameAttack) continue;
    mark->Hide();
    // With Quantity 1 and a mark of Value 2 the badge shows x3; when destroyMark later takes the 2
    // off, the count is 1 again and the badge hides.
    Quantity += mark->Value;
    ShowQuantity();
  }
}

bool PieceController::CanActionByTutorial() const {
  const int step = TutorialState::STEP_TUTORIAL;
  // Steps below 0 or above 1000 put no limit on the pieces. In between, the piece must also be
  // focused.
  if (step < 0 || step > kLastGuidedStep) return true;
  return TutorialState::CheckBlockByTutorial(500, 600, 700, 800, 900, 910, 1000) && animationClip->Enabled();
}

// A mark blocks only while it has turns left and belongs to someone else; the player's own marks
// don't hold the piece.
bool PieceController::CanActionBySkill() const {
  return std::none_of(marks.begin(), marks.end(), [](const auto& entry) {
    return entry.second->Turn > 0 && entry.second->Onwer != UserInfo::SmartFoxName();
  });
}

bool PieceController::takesTouches() const { return canAction && CanActionByTutorial() && CanActionBySkill(); }

void PieceController::OnPointerDown(const PointerEvent& event) {
  if (takesTouches()) gameBoardLogic->HandleMouseDown(this);
}

void PieceController::OnPointerHeld(const PointerEvent& event) {
  // The tutorial test isn't repeated here: HandleMouseDrag ignores the call until HandleMouseDown
  // has accepted a press, and that press passed takesTouches.
  if (canAction && CanActionBySkill()) gameBoardLogic->HandleMouseDrag(this);
}

void PieceController::OnPointerEnter(const PointerEvent& event) {
  if (takesTouches()) gameBoardLogic->HandleMouseEnter(this);
}

void PieceController::OnPointerUp(const PointerEvent& event) {
  if (takesTouches()) gameBoardLogic->HandleMouseUp(this);
}

// The line is a world object, so it has to be laid anew as the piece moves and the board changes its scale.
void PieceController::LateUpdate() {
  if (hasLine) showEffectLinked();
}

void PieceController::showEffectLinked() {
  if (!line) {
    line = PoolGamePlayController::Instance().GetGameObjectByName(NamePrefabConstant::LightningLinked);
    // If the pool has no line, this clears the flag, so LateUpdate doesn't ask again in every
    // frame.
    hasLine = static_cast<bool>(line);
    if (!line) return;
    // Not left under the pool, where an aborted replay would free it.
    line->SetParent(gameBoardLogic->GetGameMainBasic()->GetNode());
  }
  const GameBoardLogic& board = *gameBoardLogic;
  const Vec2 here = GetNode()->Position();
  const Ref<LineP2PEffect> effect = line->Get<LineP2PEffect>();
  // A Ver piece's line keeps the piece's x and runs from Top to Bot; a Hor piece's keeps its y and
  // runs from Left to Right.
  if (ParseTypeToEnums() == Kind::Ver) {
    effect->StartLine({here.x, board.Top->Position().y}, {here.x, board.Bot->Position().y});
  } else {
    effect->StartLine({board.Left->Position().x, here.y}, {board.Right->Position().x, here.y});
  }
  effect->UpdateParticle(here);
}

void PieceController::releaseLine() {
  // The member is emptied as the line is switched off, so a second call does nothing and the piece
  // can't go on moving a line it has given up.
  if (const Ref<Node> released = std::exchange(line, nullptr)) released->SetActive(false);
}

void PieceController::RemoveDataSpecPiece() {
  // Must be cleared along with the release, or the next LateUpdate would fetch a new line.
  hasLine = false;
  releaseLine();
}

void PieceController::ShowEffectAfterDrop() {
  bounce(spinePiece->GetNode(), 0);
  // The badge rests at its own height and not at 0, so it gets the value kept by OnCreate.
  if (numberQuan->ActiveSelf()) bounce(numberQuan->GetNode(), badgeY);
  for (const auto& [effectId, mark] : marks) {
    if (effectId != Fx::SPECIAL_KIEM) bounce(mark->GetNode(), 0);
  }
}

void PieceController::ShowEffectScaleDrop() {
  // Squashes, stretches and ends at 1 after 0.35 seconds, the same scale that placePiece gives a
  // piece.
  Tweens::NewSequence(this)
      .Append(Tweens::ScaleY(GetNode(), 0.9f, 0.15f))
      .Append(Tweens::ScaleY(GetNode(), 1.1f, 0.1f))
      .Append(Tweens::ScaleY(GetNode(), 1, 0.1f));
}

}  // namespace vorn
