// How an open turn proceeds: passes, the computer's move, hints, the input gates and the player's support cards.

#include "app/main_game_controller.h"
#include "battle/screen/board/game_board_logic.h"
#include "battle/screen/board/piece_controller.h"
#include "battle/screen/fighter/effect_status.h"
#include "battle/screen/fighter/pet_support_extra.h"
#include "battle/screen/fighter/skill_controller.h"
#include "battle/screen/game_main_basic.h"
#include "battle/screen/pet/pet_controller.h"
#include "core/config/skill_model.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_key.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/utilities/records.h"
#include "engine/base/log.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

constexpr float kPassDelay = 2;
constexpr float kHintDelay = 4;
constexpr int kFirstStepWithHints = 1000;
constexpr int kLastLevelWithHints = 29;
constexpr float kCardSlideTime = 0.3f;
constexpr const char* kPassTrace = "lastCheckLogicBeforeTurn";

void showListSkillExtra(const UserController::Cards& listSkill) {
  for (int i = 0; i < std::ssize(listSkill); ++i) {
    listSkill[i]->GetNode()->SetLocalPosition({UserController::CardX(i), 0});
    listSkill[i]->GetNode()->SetScale(1);
  }
}

}  // namespace

std::string_view GameMainBasic::WhyTapInertBelow(const Node&) const {
  return GetAllowAction() ? "" : "a battle acts on a tap only in the player's own turn and while no alert waits";
}

// An open alert blocks play only while it refuses to be closed; one that may be closed leaves the
// turn usable.
bool GameMainBasic::GetAllowAction() const {
  const ScreenRef<PopupAlert>& alert = PopupController::Instance().popupAlert;
  if (alert.IsOpen() && !alert->GetStatusCanClosePopup()) return false;
  return AllowAction && IsTurn;
}

void GameMainBasic::SetAllowActionBoard(bool allow) {
  AllowActionBoard = allow;
  // The board turns red only when it is locked for the local player in their own turn. With no
  // attacker set, or with somebody else attacking, it keeps full colour although it is locked.
  const float greenAndBlue = !allow && UserControllerAttack && UserControllerAttack->IsMe ? 0 : 1;
  SetColorBoard(1, greenAndBlue, greenAndBlue, 1);
}

// Picks one way for the turn to go, in this order: a held fighter passes, a computer plays its
// move, a named pet card fires by itself, and otherwise the player may get a hint. The hold is
// tested first, so a held computer passes and its move is not replayed. UserControllerAttack must
// be set before the call.
void GameMainBasic::lastCheckLogicBeforeTurn(const RealtimeObject& response) {
  DestroyHint();
  const UserController& attacker = *UserControllerAttack;
  // The lambdas below copy this object, since they run after a pause, when response may be gone.
  const RealtimeObject bossAction = response.GetObject(ServerKey::BOSS_ACTION);

  // In spite of its name, CanAction gives a positive number when an effect holds the fighter, and
  // that number selects the effect to show.
  if (const int holdingEffect = attacker.CanAction(); holdingEffect > 0) {
    AllowAction = false;
    if (attacker.IsMe) effectStatusView->ShowEffectStatus(holdingEffect);
    return after(kPassDelay, Bind(this, [this, bossAction] { passTurn(bossAction, kPassTrace); }));
  }
  if (attacker.IsBoss || attacker.IsBotPlayer) {
    const float pause = TutorialState::STEP_TUTORIAL < 0 ? getRandomTimeBossAction() : kComputerPause;
    return after(pause, Bind(this, [this, bossAction] { checkBossAction(bossAction); }));
  }
  // Zero stands for no pet. An id with no card among the attacker's falls through to the hint.
  const int autoSkillPet = response.GetInt(ServerKey::PET_ID_AUTO_SKILL).Value();
  const Ref<PetSupportExtra> card = autoSkillPet != 0 ? attacker.GetPetSupportByPetId(autoSkillPet) : nullptr;
  if (card) return card->ActiveSkill();
  checkHintPiece();
}

// A counter attack can kill a computer in a turn in which it does not move.
void GameMainBasic::passTurn(const RealtimeObject& bossAction, const std::string& stackTrace) {
  const RealtimeObject result = bossAction.GetObject(ServerKey::INFO_RETURN);
  if (!result.GetString(ServerKey::TEAM_WIN).empty()) return endByReply(result);
  SendServerChangeTurn(stackTrace);
}

// Covers a fighter who has the turn but may not move the board: both gates close at once, and the
// turn passes after 2 seconds.
void GameMainBasic::checkPassActionBoard() {
  if (UserControllerAttack->CanActionBoard()) return;
  SetAllowActionBoard(false);
  AllowAction = false;
  after(kPassDelay, Bind(this, [this] { SendServerChangeTurn(kPassTrace); }));
}

void GameMainBasic::checkBossAction(const RealtimeObject& bossAction) {
  if (Log::Wants(LogLevel::Debug)) Log::Debug("bossAction {}", bossAction.ToJson());
  AllowAction = false;
  replayMove(bossAction, false);
  bossActionBoard();
}

void GameMainBasic::bossActionBoard() {
  stopTimer();
  listProcessPiece = responseInTurn.GetArray(ServerKey::LIST_DATA_PIECE);
  // With no pieces to process there is nothing to animate, so the turn passes at once, or the
  // battle ends if the reply names a winner.
  if (listProcessPiece.IsNullOrEmpty()) return passTurn(responseInTurn, "bossActionBoard 0");

  if (const Ref<PetController> pet = UserControllerAttack->MainPetController()) pet->PetBuff();
  loadNextWave();
  const auto [first, second] = swappedPieces(responseInTurn);
  if (first && second) gameBoardLogic->SwapPiece(first, second);
  gameBoardLogic->ActionSwap(first, second, inThisTurn([this] { removePiece(); }));
}

void GameMainBasic::checkHintPiece() {
  const int step = TutorialState::STEP_TUTORIAL;
  // Step -1 and steps from 1000 up go on, while step 3 stops here. In the next check level 29
  // still gets hints and level 30 does not.
  if (step != -1 && step < kFirstStepWithHints) return;
  if (!MainGameController::Instance().ENABLE_HINT_GAME_PLAY || UserInfo::Level > kLastLevelWithHints) return;
  enumeratorHint = StartRoutine(hintPiece());
}

Routine GameMainBasic::hintPiece() {
  co_await Seconds(kHintDelay);
  // The pieces are looked up after the wait, not before it, so the hint fits the board as it is
  // then.
  currentListHint = gameBoardLogic->GetListPieceHint();
  for (int i = 0; i < std::ssize(currentListHint); ++i) currentListHint[i]->HintPiece(i);
}

void GameMainBasic::DestroyHint() {
  enumeratorHint.Stop();
  UnHintListPiece();
}

void GameMainBasic::UnHintListPiece() {
  // std::exchange empties the member before the loop, so a repeated call finds nothing to stop.
  for (const Ref<PieceController>& piece : std::exchange(currentListHint, {})) {
    if (piece) piece->StopHintPiece();
  }
}

bool GameMainBasic::checkHaveSkillSupportCanActive() const {
  return UserControllerAttack && UserControllerAttack->CheckHaveSkillSupportCanActive() &&
         UserControllerAttack->CanSkill();
}

void GameMainBasic::checkSkillBasic() {
  UserControllerAttack->UpdateStatusSkillSupport();
  checkGUISkill();
}

// Clears the old highlights first, so an early return leaves none. Both costs must be covered:
// with Mp 30 and Ap 10, a skill costing 30 and 10 lights up, and one costing 30 and 11 does not.
void GameMainBasic::checkGUISkill() {
  hideFocusAllSkill();
  const UserController& attacker = *UserControllerAttack;
  if (!GetAllowAction() || !attacker.CanSkill()) return;
  for (const Ref<SkillController>& skill : skillControllers) {
    if (attacker.Mp >= skill->ManaCost && attacker.Ap >= skill->AngryCost) skill->ShowFocus();
  }
}

void GameMainBasic::hideFocusAllSkill() {
  for (const Ref<SkillController>& skill : skillControllers) skill->HideFocus();
}

void GameMainBasic::checkSkillAfterFusion(int) { removeSkillFusion(); }

void GameMainBasic::removeSkillFusion() {
  const auto fusion = std::find_if(skillControllers.begin(), skillControllers.end(),
                                   [](const auto& skill) { return skill->SkillId == GameConstants::SKILL_FUSION; });
  if (fusion == skillControllers.end()) return;
  (*fusion)->GetNode()->Destroy();
  skillControllers.erase(fusion);
}

// A watcher has no cards of their own to offer.
void GameMainBasic::showMyGUISupport() {
  const Shared<UserController> fighter = UserControllerAttack->IsMe ? UserControllerAttack : UserControllerDefend;
  if (!fighter->IsMe) return;
  UserController& me = *fighter;
  me.CheckStatusSkillSupport();
  UserController::Cards& cards = me.GetPetSupportExtras();
  if (cards.empty()) return;

  const auto offered = cards.begin() + std::max(0, me.GetIndexPetSupportByPetId(me.PrioritySupportId));
  // Moves the offered card to the front and shifts those before it by one: A B C D with C offered
  // becomes C A B D. cards is a reference, so the fighter's own order changes.
  std::rotate(cards.begin(), offered, offered + 1);
  showListSkillExtra(cards);
  me.PrioritySupportId = cards.front()->PetId();
  me.ShowListCardReady(cards.front());
}

void GameMainBasic::sortListPetSupport(const Ref<PetSupportExtra>& petSupportExtra) {
  petSupportExtra->ResetCooldown();
  UserControllerAttack->AddSupportToLast(petSupportExtra);
  const UserController::Cards& cards = UserControllerAttack->GetPetSupportExtras();
  petSupportExtra->HideGUIReady();
  // With three cards in the list, the used card is put at 70 * 3 + 35 = 245 before the slides
  // start.
  petSupportExtra->GetNode()->SetLocalPosition({70.f * cards.size() + 35, 0});
  petSupportExtra->GetNode()->SetScale(1);
  for (int i = 0; i < std::ssize(cards); ++i) {
    Tweens::MoveLocalX(cards[i]->GetNode(), UserController::CardX(i), kCardSlideTime);
  }
  cards.front()->ShowGUIReady();
}

void GameMainBasic::HandleUserActionSkill(const Ref<PetSupportExtra>&, int petId, int skin, int skillId) {
  if (!AllowUseSkill || !GetAllowAction() || !UserControllerAttack->CanSkill()) return;
  stopTimer();
  // Both flags drop before the request goes out, so a second tap is turned away at the first
  // check.
  AllowAction = false;
  AllowUseSkill = false;
  SendServerActiveSkill(skillId, {{ServerKey::SKIN, skin}, {ServerKey::PET_ID, petId}}, {});
}

void GameMainBasic::updateResourceAfterSkill(const RealtimeObject& resSkill) {
  const Shared<SkillModel> skill = GameUtilities::GetSkillModelById(resSkill.GetInt(ServerKey::SKILL_ID).Value());
  // An ultimate, or an id with no skill model, costs nothing here. Otherwise a ManaCost of 30
  // reaches UpdateMana as -30.
  if (!skill || resSkill.GetBool(ServerKey::IS_ULTIMATE)) return;
  UserControllerAttack->UpdateMana(-skill->ManaCost, false);
  UserControllerAttack->UpdateAngry(-skill->AngryCost, false);
}

}  // namespace vorn
