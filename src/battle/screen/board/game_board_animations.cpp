// What the replay does to the board: bursts, special pieces, drops and the reshuffle.

#include <numbers>

#include "app/sound_controller.h"
#include "battle/screen/board/game_board_logic.h"
#include "battle/screen/board/piece_controller.h"
#include "battle/screen/board/pool_game_play_controller.h"
#include "battle/screen/board/utilities_board.h"
#include "battle/screen/fighter/user_controller.h"
#include "battle/screen/game_main_basic.h"
#include "core/constants/name_prefab_constant.h"
#include "core/utilities/parsing.h"
#include "core/utilities/text.h"
#include "engine/base/log.h"

namespace vorn {
namespace {

constexpr float kBurstLife = 1;
constexpr float kStreakFlight = 0.3f;
// Longer than the flight, so a streak reaches its target before the pool takes it back.
constexpr float kStreakLife = 0.5f;
constexpr float kLaserFlight = 0.2f;
constexpr float kLaserLife = 0.3f;
// Slightly longer than kLaserFlight, so a caller that waits this long finds the victims already
// burst.
constexpr float kWaitAfterLasers = 0.25f;
constexpr float kDropTime = 0.3f;
// Ten falling pieces start over 0.18 seconds, and the last lands after 0.18 + 0.3 = 0.48.
constexpr float kDropStagger = 0.02f;
constexpr float kShuffleHalf = 0.2f;
// Higher type numbers belong to special pieces, so 99 is still plain and 100 is not.
constexpr int kLastPlainType = 99;

Vec2 homeOf(const Ref<PieceController>& piece) { return UtilitiesBoard::CellPosition(piece->Row, piece->Col); }

/// Takes an effect from the pool for so many seconds. Empty when there is none.
Ref<Node> showEffectAt(const std::string& name, Vec2 position, float life, bool reparent) {
  PoolGamePlayController& pool = PoolGamePlayController::Instance();
  const Ref<Node> effect = pool.GetGameObjectByName(name);
  if (!effect) return nullptr;
  // A pooled node may still carry the scale of its last use.
  effect->SetScale(1);
  effect->SetPosition(position);
  // The return to the pool is booked at once, so callers must be done with the effect within
  // `life` seconds.
  pool.AddToPool(effect, life, reparent);
  return effect;
}

/// Sends an effect on its way, head first.
void launch(const Ref<Node>& effect, Vec2 target, float seconds) {
  // An empty pool gives no effect, and the replay goes on without it.
  if (!effect) return;
  const Vec2 way = target - effect->Position();
  // The angle is in degrees from the positive x axis: a target straight above gives 90.
  effect->SetRotation(std::atan2(way.y, way.x) * 180 / std::numbers::pi_v<float>);
  Tweens::Move(effect, target, seconds);
}

}  // namespace

// An empty cell is a no-op, so bursting the same cell twice does no harm and adds to the skill
// counters once. The effect must come before the node goes to the pool, because it is placed at
// the node's position.
void GameBoardLogic::BurstPiece(int row, int col, int type, int quantity) {
  const Ref<PieceController> piece = GetPieceByRowCol(row, col);
  if (!piece) return;
  piece->RemoveDataSpecPiece();
  showEffectBurstPiece(piece);
  PoolGamePlayController::Instance().AddToPool(piece->GetNode(), 0, false);
  RemovePiece(row, col);

  const auto& attacker = gameMainBasic->UserControllerAttack;
  // Without an attacker the piece is still gone from the board; just the skill counters are
  // skipped.
  if (!attacker) return;
  attacker->UpdateUltimateSkill(piece, quantity);
  attacker->UpdateGuardianCount(piece, quantity);
  attacker->UpdateSpecialSkill(piece, quantity);
}

void GameBoardLogic::RemovePiece(int row, int col) {
  if (trueRow(row) && trueCol(col)) cell(row, col) = nullptr;
}

void GameBoardLogic::showEffectBurstPiece(const Ref<PieceController>& piece) {
  const std::string name = fmt::format("{}{}", NamePrefabConstant::EffectExploActive, piece->TrueType());
  showEffectAt(name, piece->GetNode()->Position(), kBurstLife, true);
}

void GameBoardLogic::sendFlying(const Ref<PieceController>& piece, int type, StepCounts& checkUsed,
                                const RealtimeObject& data) {
  if (!piece) return;
  if (type < 0 || type >= std::ssize(checkUsed)) return Log::Warning("Unknown piece type {}", type);
  // Counted before the call, so the third piece of type 2 in a step is shown with a count of 3 for
  // that type.
  ++checkUsed[type];
  gameMainBasic->ShowActionMovingPiece(piece, checkUsed, data);
}

// Returns the seconds to wait before the replay goes on: 0 when the blast is finished on return,
// kWaitAfterLasers when lasers are still in flight.
float GameBoardLogic::ActionSpecPiece(const RealtimeObject& special, const RealtimeArray& listAction,
                                      const RealtimeObject& dataPerStep) {
  using Kind = Enums::TypePiece;
  const Ref<PieceController> view = pieceAt(special);
  if (!view || !view->IsSpecPiece()) return 0;
  const Kind kind = view->ParseTypeToEnums();
  // Shared, because the laser callbacks go on counting after this function has returned.
  const auto checkUsed = MakeShared<StepCounts>();

  SoundController::Instance().PlaySoundEffect("Gems_Row");
  if (kind == Kind::Hor || kind == Kind::Ver) showEffectLightJump(view);
  if (kind == Kind::All) showEffectLeze(view, listAction, checkUsed, dataPerStep);
  // The effects and the flight start while the piece is still on the board; the burst on the next
  // line hands its node to the pool.
  sendFlying(view, view->TrueType(), *checkUsed, dataPerStep);
  BurstPiece(view->Row, view->Col, 0, special.GetInt("q").Value());
  // The lasers burst their victims on arrival, so the loop below must not burst them now.
  if (kind == Kind::All) return kWaitAfterLasers;

  // Special pieces in the blast fire by themselves later.
  for (const RealtimeObject& hit : listAction.Objects()) {
    if (hit.GetInt("t") > kLastPlainType) continue;
    sendFlying(pieceAt(hit), hit.GetInt("t").Value(), *checkUsed, dataPerStep);
    BurstPiece(hit.GetInt("r").Value(), hit.GetInt("c").Value(), 0, hit.GetInt("q").Value());
  }
  return 0;
}

void GameBoardLogic::showEffectLightJump(const Ref<PieceController>& special) {
  const int row = special->Row;
  const int col = special->Col;
  // Each streak starts at the special piece and ends one unit past the last cell, so that it
  // leaves the board. Row 0 is the top row, which is why its streak goes on in positive y.
  const auto streakTo = [&](int lastRow, int lastCol, Vec2 beyond) {
    launch(showEffectAt(NamePrefabConstant::LightJump, GetWorldPoitionByRowAndCol(row, col), kStreakLife, false),
           GetWorldPoitionByRowAndCol(lastRow, lastCol) + beyond, kStreakFlight);
  };
  if (special->ParseTypeToEnums() == Enums::TypePiece::Ver) {
    streakTo(0, col, {0, 1});
    streakTo(maxRow - 1, col, {0, -1});
  } else {
    streakTo(row, 0, {-1, 0});
    streakTo(row, maxCol - 1, {1, 0});
  }
}

// Each victim gets a laser, and its burst waits until that laser arrives. The callback looks the
// cell up again, so a piece that has gone by then is passed over by BurstPiece.
void GameBoardLogic::showEffectLeze(const Ref<PieceController>& special, const RealtimeArray& victims,
                                    const Shared<StepCounts>& checkUsed, const RealtimeObject& dataPerStep) {
  Log::Debug("listAction {}", victims.Count());
  for (const RealtimeObject& hit : victims.Objects()) {
    const Ref<PieceController> victim = pieceAt(hit);
    if (!victim) continue;
    launch(showEffectAt(NamePrefabConstant::LazeEatPiece, special->GetNode()->Position(), kLaserLife, true),
           victim->GetNode()->Position(), kLaserFlight);
    track(Tweens::Delay(this, kLaserFlight, Bind(this, [this, special, hit, checkUsed, dataPerStep] {
                          // A victim that is itself special is counted under its base type.
                          sendFlying(special, PieceController::BaseTypeOf(hit.GetInt("t").Value()), *checkUsed,
                                     dataPerStep);
                          BurstPiece(hit.GetInt("r").Value(), hit.GetInt("c").Value(), 0, 1);
                        })));
  }
}

// The piece now in the cell is handed to placePiece along with the new data. If nothing comes
// back, the cell keeps what it had.
void GameBoardLogic::AddSpecPiece(const RealtimeArray& pieces) {
  for (const RealtimeObject& data : pieces.Objects()) {
    if (const Ref<PieceController> piece = placePiece(data, pieceAt(data))) cell(piece->Row, piece->Col) = piece;
  }
}

// Cells that the list doesn't name stay as they are.
void GameBoardLogic::CheckNewBoard(const RealtimeArray& board) {
  for (const RealtimeObject& data : board.Objects()) {
    if (const Ref<PieceController> piece = placePiece(data, pieceAt(data), data)) cell(piece->Row, piece->Col) = piece;
  }
}

void GameBoardLogic::AddNewPiece(const RealtimeArray& pieces) {
  // Settles the pieces of an earlier drop first, since this also empties both lists.
  mapPieceToGrid();
  std::map<int, int> newInColumn;
  for (const RealtimeObject& data : pieces.Objects()) ++newInColumn[data.GetInt("c").Value()];
  for (const RealtimeObject& data : pieces.Objects()) {
    const Ref<PieceController> piece = placePiece(data);
    if (!piece) continue;
    // Starts the new pieces above the board in their final order. With three new in a column for
    // rows 0, 1 and 2, they start at -4, -3 and -2, and each falls four rows.
    const int startRow = piece->Row - newInColumn[piece->Col] - 1;
    piece->GetNode()->SetLocalPosition(UtilitiesBoard::CellPosition(startRow, piece->Col));
    // Not put in the grid yet: its target cell may still hold an old piece that DropPiece has to
    // move down, and writing here would lose that piece.
    listTempAdd.push_back(piece);
    falling.push_back(piece);
  }
}

// Works down each column and closes every gap by moving all above it one row down. For A, gap, B,
// gap from the top, the first gap takes A to row 1; the second takes B to row 3 and A to row 2.
// Going from the top matters, as the rows already passed hold their gaps above their pieces.
void GameBoardLogic::DropPiece(Action<> onComplete) {
  for (int col = 0; col < maxCol; ++col) {
    for (int row = 0; row < maxRow; ++row) {
      if (!cell(row, col)) abovePiece(row, col);
    }
  }
  showTweenDrop(std::move(onComplete));
}

void GameBoardLogic::abovePiece(int row, int col) {
  // Goes upwards from the gap, so each piece moves into a cell that has just been emptied.
  for (int above = row - 1; above >= 0; --above) {
    const Ref<PieceController> piece = std::exchange(cell(above, col), nullptr);
    if (!piece) continue;
    // Relies on the piece's Row matching the grid row it was taken from.
    cell(++piece->Row, col) = piece;
    // A piece may pass several gaps but must be listed once, or it would get two tweens and be
    // counted twice in showTweenDrop.
    if (std::find(falling.begin(), falling.end(), piece) == falling.end()) falling.push_back(piece);
  }
}

void GameBoardLogic::showTweenDrop(Action<> onComplete) {
  // With nothing to drop, the callback runs at once, inside this call.
  if (falling.empty()) return onComplete();
  // Larger rows are lower on the board, so the lowest pieces start first and make room for those
  // above.
  std::stable_sort(falling.begin(), falling.end(), [](const auto& a, const auto& b) { return a->Row > b->Row; });
  const auto stillFalling = MakeShared<size_t>(falling.size());
  float delay = 0;
  for (const Ref<PieceController>& piece : falling) {
    const Action<> land = Bind(this, [this, piece, stillFalling, onComplete] {
      piece->ShowEffectAfterDrop();
      // The tweens share one counter, and the last piece to land finishes the drop for all.
      if (--*stillFalling > 0) return;
      isSwaping = false;
      // The new pieces enter the grid before onComplete, so whatever it starts sees a full board.
      mapPieceToGrid();
      onComplete();
    });
    track(Tweens::MoveLocal(piece->GetNode(), homeOf(piece), kDropTime).SetDelay(delay).OnComplete(land));
    delay += kDropStagger;
  }
}

void GameBoardLogic::mapPieceToGrid() {
  for (const Ref<PieceController>& piece : listTempAdd) cell(piece->Row, piece->Col) = piece;
  listTempAdd.clear();
  falling.clear();
}

// Shrinks all pieces into the board's local origin; the new order is stored and applied halfway,
// when they can't be seen. isSwaping stays set through both halves, 0.4 seconds in all.
void GameBoardLogic::ChangeBoard(const RealtimeArray& newBoard) {
  pendingShuffle = newBoard;
  isSwaping = true;
  for (const Ref<PieceController>& piece : allPieces()) {
    track(Tweens::MoveLocal(piece->GetNode(), {}, kShuffleHalf));
    track(Tweens::Scale(piece->GetNode(), 0.0f, kShuffleHalf));
  }
  track(Tweens::Delay(this, kShuffleHalf, Bind(this, &GameBoardLogic::onStartChangeBoard)));
}

void GameBoardLogic::onStartChangeBoard() {
  // Must come before the tweens below, which read each piece's new row and column.
  applyShuffle();
  for (const Ref<PieceController>& piece : allPieces()) {
    track(Tweens::MoveLocal(piece->GetNode(), homeOf(piece), kShuffleHalf));
    track(Tweens::Scale(piece->GetNode(), 1.0f, kShuffleHalf));
  }
  track(Tweens::Delay(this, kShuffleHalf, Bind(this, [this] { isSwaping = false; })));
}

// Each move names an old cell ("or", "oc") and a new one ("r", "c"). Old cells aren't cleared, so
// the moves together have to fill every cell that they empty.
void GameBoardLogic::applyShuffle() {
  Pieces unmoved = allPieces();
  // Taking the list out of pendingShuffle means that a second call moves nothing.
  for (const RealtimeObject& move : std::exchange(pendingShuffle, {}).Objects()) {
    const int index = getIndexPieceInList(unmoved, move.GetInt("or").Value(), move.GetInt("oc").Value());
    const int row = move.GetInt("r").Value();
    const int col = move.GetInt("c").Value();
    if (index < 0 || !trueRow(row) || !trueCol(col)) continue;
    unmoved[index]->UpdateLocaltion(row, col);
    cell(row, col) = unmoved[index];
    // A moved piece already bears its new cell and could be mistaken for the one that started
    // there. When (0,0) and (0,1) trade places, both pieces stand at (0,1) after the first move,
    // and just the unmoved one is left to be found.
    unmoved.erase(unmoved.begin() + index);
  }
}

// Expects cells as row_column pairs parted by commas, such as "1_2,3_4". Items without both
// numbers and cells without a piece are passed over.
void GameBoardLogic::ActionBoardAcceptListPieceX2(const std::string& cells) {
  for (const std::string& item : Utf8::Split(cells, ',')) {
    const std::vector<std::string> parts = Utf8::Split(item, '_');
    if (parts.size() < 2) continue;
    const Ref<PieceController> piece = GetPieceByRowCol(GameUtilities::ParseStringToInt(parts[0]).Value(),
                                                        GameUtilities::ParseStringToInt(parts[1]).Value());
    if (piece) piece->UpdateToX2();
  }
}

void GameBoardLogic::ShowBoardWithSpecSkill(const RealtimeArray& marks, const std::string& nameAttack) {
  for (const Ref<PieceController>& piece : allPieces()) piece->ShowPieceWithSpecSkill(marks, nameAttack);
}

}  // namespace vorn
