// The board's half of a swap's replay: the waves, their flying pieces, and the turn's summary.

#include "app/sound_controller.h"
#include "battle/screen/board/game_board_logic.h"
#include "battle/screen/board/piece_controller.h"
#include "battle/screen/board/pool_game_play_controller.h"
#include "battle/screen/fighter/guardian_card.h"
#include "battle/screen/game_main_basic.h"
#include "battle/screen/pet/pet_controller.h"
#include "core/constants/game_constants.h"
#include "core/constants/name_prefab_constant.h"
#include "core/constants/server_key.h"
#include "core/constants/sound_constant.h"
#include "core/game_static.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "core/utilities/text.h"
#include "core/whole_numbers.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "ui/lists/object_moving.h"

namespace vorn {
namespace {

constexpr float kSummaryDelay = 0.1f;
constexpr float kSummarySpacing = 100;
constexpr float kSpecialPause = 0.2f;
constexpr float kFlightSpeed = 10;
constexpr float kAbsorbSpeed = 15;
constexpr float kLingerAfterFlight = 0.2f;
constexpr int kMatchSounds = 6;

// Removes the entry from the list itself, even through a const reference, and that shrinking is
// what ends the replay's loops. The list must hold at least one entry, so callers test
// IsNullOrEmpty first.
RealtimeValue takeFirst(const RealtimeArray& list) {
  const RealtimeValue first = list[0];
  list.RemoveAt(0);
  return first;
}

// Doubles as the bounds check for the per-step counts, which are indexed by type: zero, negative
// types and those above MAX_TYPE must not reach them.
bool isBaseType(int type) { return type >= 1 && type <= GameStatic::MAX_TYPE; }

// True while the type's count stands at one. With three pieces of type 2 in a step the count runs
// 1, 2, 3, so just the first flight carries the step's gains; otherwise they would be paid three
// times.
bool isKeyCheck(int type, std::span<const int> checkUsed) { return isBaseType(type) && checkUsed[type] == 1; }

Vec2 targetPoint(const UserController& fighter) {
  const Ref<PetController> pet = fighter.MainPetController();
  return (pet ? pet->TransformTarget() : fighter.TransformPetContainer)->Position();
}

}  // namespace

// Stores the reply first, because loadNextWave reads the turn's counts from responseInTurn and
// endLogicOneTurn reads the result there. Just a rival's swap is animated here before its waves.
void GameMainBasic::onHandleSwapPiece(const RealtimeObject& response) {
  replayMove(response, false);
  if (const Ref<PetController> pet = UserControllerAttack->MainPetController()) pet->PetBuff();
  if (Log::Wants(LogLevel::Debug)) Log::Debug("responseInTurn {}", response.ToJson());
  listProcessPiece = response.GetArray(ServerKey::LIST_DATA_PIECE);
  const RealtimeObject rivalSwap = response.GetObject(ServerKey::DATA_SWAP);
  if (!rivalSwap || UserControllerAttack->IsMe) return processOneWave();

  stopTimer();
  const auto pieces = swappedPieces(rivalSwap);
  gameBoardLogic->ActionSwap(pieces.first, pieces.second, inThisTurn([this, pieces] {
                               // Either cell may turn out to have no piece. The exchange is then
                               // skipped, but the waves still follow, so the turn does not stall.
                               if (pieces.first && pieces.second)
                                 gameBoardLogic->SwapPiece(pieces.first, pieces.second);
                               processOneWave();
                             }));
}

std::pair<Ref<PieceController>, Ref<PieceController>> GameMainBasic::swappedPieces(const RealtimeObject& swap) const {
  return {
      gameBoardLogic->GetPieceByRowCol(swap.GetInt(ServerKey::ROW_1).Value(), swap.GetInt(ServerKey::COL_1).Value()),
      gameBoardLogic->GetPieceByRowCol(swap.GetInt(ServerKey::ROW_2).Value(), swap.GetInt(ServerKey::COL_2).Value())};
}

// Each wave goes through its removal steps, its special pieces and a refill, and then comes back
// here. An empty list means that the last wave is over and the summary is due.
void GameMainBasic::processOneWave() {
  if (listProcessPiece.IsNullOrEmpty()) return after(kSummaryDelay, Bind(this, &GameMainBasic::showAnimationAllPiece));
  loadNextWave();
  removePiece();
}

// Spreads one wave over the member lists, which the later steps consume from the front. The
// remove, add and special lists advance together: the second step's removals go with the second
// entries of the other two.
void GameMainBasic::loadNextWave() {
  const RealtimeObject wave = takeFirst(listProcessPiece).AsObject();
  listSpecPieceAdd = wave.GetArray(ServerKey::LIST_ADD_SPEC_PIECE);
  listPieceRemove = wave.GetArray(ServerKey::LIST_REMOVE_PIECE);
  listPieceAdd = wave.GetArray(ServerKey::LIST_ADD_PIECE);
  listSpecPieceAction = wave.GetArray(ServerKey::LIST_SPEC_PIECE_ACTION);
  listAddAfterSpecPieceAction = wave.GetArray(ServerKey::LIST_ADD_AFTER_SPEC_ACTION);

  // The turn's result has the whole turn's counts; a computer's wave may carry them itself.
  const RealtimeObject result = responseInTurn.GetObject(ServerKey::INFO_RETURN);
  const RealtimeObject& counted = result.ContainsKey(ServerKey::LIST_PIECE_IN_TURN) ? result : wave;
  const std::vector<std::string> counts = Utf8::Split(counted.GetString(ServerKey::LIST_PIECE_IN_TURN), '_');
  // Each slot is written, so no count of an earlier wave survives. The text "0_3_5" gives 0, 3 and
  // 5 to types 0, 1 and 2; types past its end get 0, and surplus numbers are ignored.
  for (size_t type = 0; type < listPieceInTurn.size(); ++type) {
    listPieceInTurn[type] = type < counts.size() ? GameUtilities::ParseStringToInt(counts[type]).Value() : 0;
  }
}

void GameMainBasic::removePiece() { _enumeratorRemovePiece = StartRoutine(enumeratorRemovePiece(kSpecialPause)); }

// One run does one of three things: it plays the next removal step, whose drop starts this routine
// again; it goes on to the next wave if no special piece is to fire; or it fires the specials.
Routine GameMainBasic::enumeratorRemovePiece(float specialPause) {
  if (!listPieceRemove.IsNullOrEmpty()) co_return removeStep(takeFirst(listPieceRemove).AsObject());
  if (listSpecPieceAction.IsNullOrEmpty()) co_return processOneWave();

  co_await Seconds(specialPause);
  for (const RealtimeObject& firing : listSpecPieceAction.Objects()) {
    const RealtimeArray hits = firing.GetArray(ServerKey::LIST_REMOVE_PIECE);
    if (hits.IsNullOrEmpty()) continue;
    // The first entry is the special piece itself and the others are what it strikes: of four
    // entries, one fires and three are hit. The returned wait is served before the next firing, so
    // the specials play one after another.
    const RealtimeObject special = takeFirst(hits).AsObject();
    const float wait = gameBoardLogic->ActionSpecPiece(special, hits, firing.GetObject(ServerKey::DATA_PER_STEP));
    co_await Seconds(wait);
  }
  dropPiece(Bind(this, &GameMainBasic::refillAfterSpecials));
}

void GameMainBasic::removeStep(const RealtimeObject& step) {
  // Climbs by one with each step of the turn and stays at 6, so an eighth step sounds like the
  // sixth. resetDataInTurn puts it back to 0.
  indexSoundMatch = std::min(indexSoundMatch + 1, kMatchSounds);
  SoundController::Instance().PlaySoundEffect(fmt::format("{}{}", SoundConstant::MATCH_PIECE, indexSoundMatch));

  const RealtimeObject data = step.GetObject(ServerKey::DATA_PER_STEP);
  GameBoardLogic::StepCounts checkUsed{};
  for (const RealtimeObject& piece : step.GetArray(ServerKey::LIST_REMOVE_PIECE_STEP).Objects()) {
    const int row = piece.GetInt(ServerKey::ROW).Value(), col = piece.GetInt(ServerKey::COL).Value(),
              type = piece.GetInt(ServerKey::TYPE_PIECE).Value();
    if (isBaseType(type)) {
      ++checkUsed[type];
      // The flight starts before BurstPiece because it takes its type and starting point from the
      // piece on the board. The count must already be raised, or the first piece would be seen at
      // zero and carry no gains.
      ShowActionMovingPiece(gameBoardLogic->GetPieceByRowCol(row, col), checkUsed, data);
    } else {
      // An unknown type gets no flight, since it cannot index the counts, but its cell is still
      // burst below.
      Log::Warning("A removed piece has the unknown type {}", type);
    }
    gameBoardLogic->BurstPiece(row, col, type, piece.GetInt(ServerKey::QUANTITY_PIECE).Value());
  }
  addSpecPiece();
  addNewPiece();
  dropPiece(Bind(this, &GameMainBasic::removePiece));
}

void GameMainBasic::addSpecPiece() {
  if (!listSpecPieceAdd.IsNullOrEmpty()) gameBoardLogic->AddSpecPiece(takeFirst(listSpecPieceAdd).AsArray());
}

void GameMainBasic::addNewPiece() {
  if (!listPieceAdd.IsNullOrEmpty()) gameBoardLogic->AddNewPiece(takeFirst(listPieceAdd).AsArray());
}

void GameMainBasic::dropPiece(const Action<>& callback) { gameBoardLogic->DropPiece(inThisTurn(callback)); }

void GameMainBasic::refillAfterSpecials() {
  // The whole list goes in at once, unlike in addNewPiece, which takes one entry per step. The
  // drop then leads to the next wave, not to another removal step.
  if (listAddAfterSpecPieceAction) gameBoardLogic->AddNewPiece(listAddAfterSpecPieceAction);
  dropPiece(Bind(this, &GameMainBasic::processOneWave));
}

void GameMainBasic::ShowActionMovingPiece(const Ref<PieceController>& piece, std::span<const int> checkUsed,
                                          const RealtimeObject& dataPerStep) {
  if (!piece) return;
  const int type = piece->TrueType();
  Action<Vec2> landing;
  if (isKeyCheck(type, checkUsed)) landing = Bind(this, &GameMainBasic::applyGains, type, dataPerStep);
  showEffectMovingOnePiece(piece, landing);
}

// Packs the numbers into the object that applyGains reads. The two unnamed values are dropped, and
// without a curse flag in the object a negative bonusHp changes nothing.
void GameMainBasic::ShowActionMovingPiece(const Ref<PieceController>& piece, std::span<const int> checkUsed,
                                          int bonusAngry, int bonusMana, int, int, int bonusHp) {
  ShowActionMovingPiece(
      piece, checkUsed,
      {{ServerKey::BONUS_ANGRY, bonusAngry}, {ServerKey::BONUS_MANA, bonusMana}, {ServerKey::BONUS_HP, bonusHp}});
}

// Runs when the key piece lands, so the battle may have ended during the flight. The attacker gets
// the bonus and the defender the steal entry; amounts of zero or less are ignored, apart from
// cursed health.
void GameMainBasic::applyGains(int type, const RealtimeObject& data, Vec2 landing) {
  if (IsEndGame) return;
  UserController& attacker = *UserControllerAttack;
  UserController& defender = *UserControllerDefend;
  if (type == GameConstants::PIECE_ANGRY) {
    if (const auto gain = data.GetInt(ServerKey::BONUS_ANGRY); gain > 0)
      attacker.UpdateAngry(gain.Value(), true, landing);
    if (const auto stolen = data.GetInt(ServerKey::STEAL_ANGRY); stolen > 0)
      defender.UpdateAngry(stolen.Value(), true, landing);
  } else if (type == GameConstants::PIECE_MANA) {
    if (const auto gain = data.GetInt(ServerKey::BONUS_MANA); gain > 0)
      attacker.UpdateMana(gain.Value(), true, landing);
    if (const auto stolen = data.GetInt(ServerKey::STEAL_MANA); stolen > 0)
      defender.UpdateMana(stolen.Value(), true, landing);
  } else if (type == GameConstants::PIECE_HP) {
    const auto gain = data.GetLong(ServerKey::BONUS_HP);
    // A negative health bonus counts only with one of the two flags: -50 with a flag goes to the
    // attacker's health and then to checkFate, while -50 without one is ignored.
    const bool isCursed = gain < 0 && (data.GetBool(ServerKey::IS_QUYAN) || data.GetBool(ServerKey::IS_XUYENTHAU));
    if (gain > 0 || isCursed) attacker.UpdateBlood(gain.Value(), true);
    if (isCursed) checkFate(attacker, Hit::From(data, true));
    if (const auto stolen = data.GetLong(ServerKey::STEAL_HP); stolen > 0) defender.UpdateBlood(stolen.Value(), true);
  }
}

void GameMainBasic::showEffectMovingOnePiece(const Ref<PieceController>& piece, const Action<Vec2>& callback) {
  fly(piece->TrueType(), piece->GetNode()->Position(), targetPoint(*UserControllerAttack), kFlightSpeed, callback);
}

void GameMainBasic::showEffectMovingToSlot(const Ref<PieceController>& piece, const Ref<GuardianCardSlot>& slot) {
  fly(piece->TrueType(), piece->GetNode()->Position(), slot->GetNode()->Position(), kFlightSpeed,
      Bind(slot, [slot](Vec2) { slot->SetStateSlot(true); }));
}

// With show false the callback is not called at all, so nothing that the turn waits for may hang
// on it.
void GameMainBasic::showEffectMovingAbsorb(bool show, int type, const Action<Vec2>& callback) {
  if (show) fly(type, targetPoint(*UserControllerDefend), targetPoint(*UserControllerAttack), kAbsorbSpeed, callback);
}

// The random start angle gives each flight a curve of its own.
void GameMainBasic::fly(int type, Vec2 from, Vec2 to, float speed, const Action<Vec2>& callback) {
  const Ref<Node> effect = PoolGamePlayController::Instance().GetGameObjectByName(
      fmt::format("{}_{}", NamePrefabConstant::EffectActive, type));
  // No effect for this type means no flight, and the callback is never called.
  if (!effect) return;
  // A pooled node may still have the scale, place and angle of an earlier flight, so all three are
  // set anew.
  effect->SetScale(1);
  effect->SetPosition(from);
  effect->SetRotation(Random::Global().Range(-360, 360));

  const Ref<ObjectMoving> flight = effect->GetOrAdd<ObjectMoving>();
  flight->IsBusy = false;
  flight->MovingToTarget(to, effect, speed, inThisTurn([effect, to, callback] {
                           PoolGamePlayController::Instance().AddToPool(effect, kLingerAfterFlight, false);
                           callback(to);
                         }));
}

// The board makes room for the counts and stays hidden until ShowGameCenter, which the next turn
// calls through showTurnFighters.
void GameMainBasic::showAnimationAllPiece() {
  HideGameCenter();
  std::vector<Ref<PieceController>> shown;
  for (const int type : {GameConstants::PIECE_SHOOT, GameConstants::PIECE_BEAT}) {
    if (listPieceInTurn[type] <= 0) continue;
    listPieceAnimations[type]->ShowQuantityEffect(listPieceInTurn[type]);
    listPieceAnimations[type]->InitSource();
    shown.push_back(listPieceAnimations[type]);
  }
  // The index counts the shown entries, not the types, so a lone summary is placed as a row of one
  // whichever type it has.
  for (int i = 0; i < std::ssize(shown); ++i) {
    const float x = GameUtilities::GetPosXForRow(i, IntCount(shown), kSummarySpacing, Enums::TypeAlignHorizontal::Mid);
    shown[i]->GetNode()->SetLocalPosition({x, 0});
  }
  after(0, Bind(this, &GameMainBasic::showUpdatePowerPet));
}

void GameMainBasic::showUpdatePowerPet() {
  isBonusAngry = false;
  showActionPet(nullptr);
}

void GameMainBasic::hidePieceAnimation() {
  for (const Ref<PieceController>& piece : listPieceAnimations) {
    if (piece) piece->SetActive(false);
  }
}

void GameMainBasic::HideGameCenter() { gameBoardLogic->SetActive(false); }

void GameMainBasic::ShowGameCenter() {
  gameBoardLogic->SetActive(true);
  hidePieceAnimation();
}

void GameMainBasic::checkUserStatus(const RealtimeObject& data) {
  if (!data) return;
  const RealtimeObject statuses = data.GetObject(ServerKey::LIST_USER_STATUS);
  for (const Shared<UserController>& fighter : {UserControllerAttack, UserControllerDefend}) {
    fighter->CheckUserStatus(statuses.GetObject(fighter->UserName), data, false);
  }
}

}  // namespace vorn
