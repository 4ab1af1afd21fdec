// The guided swaps of the scripted fight.

#include "app/main_game_controller.h"
#include "app/scene_controller.h"
#include "app/screen_opener.h"
#include "battle/screen/board/game_board_logic.h"
#include "battle/screen/board/piece_controller.h"
#include "battle/screen/game_main_basic.h"
#include "boot/vorn_sdk_controller.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "campaign/tutorial/tutorial_steps.h"
#include "core/constants/game_constants.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/server_key.h"
#include "core/game_static.h"
#include "core/utilities/parsing.h"
#include "core/utilities/records.h"
#include "engine/base/log.h"
#include "engine/scene/canvas.h"
#include "engine/scene/graphic.h"
#include "net/http/service_helper.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {
namespace {

using namespace TutorialStep;

struct Cell {
  int row;
  int col;
};

// One guided move of the script. The piece from `from` lands on `to` and completes a line there
// with the cells in `run`. The first swap brings (2,4) to (3,4), where it joins (3,2) and (3,3) to
// fill columns 2 to 4 of row 3.
struct GuidedSwap {
  int step;
  Cell from;
  Cell to;
  /// The other pieces of the run that the swap makes.
  std::vector<Cell> run;
};

/// They fit the board and the refills of `ServerGameBoardTutorial`, and the boss's moves in between.
const GuidedSwap kGuidedSwaps[] = {
    {kFirstSwap, {2, 4}, {3, 4}, {{3, 2}, {3, 3}}},
    {kSecondSwap, {3, 3}, {3, 4}, {{1, 4}, {2, 4}, {4, 4}}},
    {kThirdSwap, {4, 2}, {3, 2}, {{1, 2}, {2, 2}, {3, 3}, {3, 4}}},
    {kFourthSwap, {2, 2}, {2, 3}, {{1, 3}, {3, 3}, {4, 3}}},
    {kFifthSwap, {3, 4}, {2, 4}, {{2, 3}, {2, 5}}},
    {kLastSwap, {2, 3}, {2, 2}, {{0, 2}, {1, 2}, {3, 2}}},
};

constexpr int kBoardMaskOrder = 70;
constexpr int kAboveMask = 8;
// The order that onPassSwap gives back to the lifted pieces. Their earlier order is not
// remembered, so this has to match what a resting piece uses.
constexpr int kOnBoard = 5;

/// Where the swap hand comes from and goes to, in world units from the piece.
constexpr Vec2 kHandRest{0.5f, -0.5f};
// One loop of the hand takes 0.5 s to appear, 0.1 s to wait on the first piece, 0.7 s to travel
// and 0.3 s to vanish, 1.6 s in all.
constexpr float kAppearSeconds = 0.5f;
constexpr float kGrabSeconds = 0.1f;
constexpr float kSwapSeconds = 0.7f;
constexpr float kVanishSeconds = 0.3f;

// Assigns the handler instead of adding one, so binding a button again replaces its action. The
// node must carry an EffectScaleClick.
void onClick(const Ref<Node>& button, const Action<>& action) { button->Get<EffectScaleClick>()->HandleClick = action; }

}  // namespace

void TutorialController::onShowStep4() {
  holdHome();
  VornSDKController::Instance().LogEvent("tut_first_gameplay_start");
  HideAllStep();
  MainGameController::Instance().OnHandlePlayTutorial(GameUtilities::GetCampaignModel(0, 0, 0));
}

// The one swap that creates the board mask. The five later swaps reuse goMaskGamePlay through
// showSwap, so this has to run before them.
void TutorialController::OnShowStep5(const Ref<GameMainBasic>& battle, const Ref<Node>& center) {
  goMaskGamePlay = CloneScreen(NameAssetBundle::TUTORIAL, "MaskStep5", center);
  // Without a mask neither the step nor the swap hook is set, and the fight goes on unguided.
  if (!goMaskGamePlay) return;
  const Ref<Canvas> canvas = goMaskGamePlay->Get<Canvas>();
  canvas->SetSortingLayer(GameConstants::LAYER_EFFECT);
  canvas->SetSortingOrder(kBoardMaskOrder);
  bindBoardMask();
  showSwap(battle, 0);
}

void TutorialController::bindBoardMask() {
  onClick(goMaskGamePlay->FindDeep("ButtonLogin"), [] { MainGameController::Instance().ShowTutorialLogin(); });

  transformPopupPassNewbie = goMaskGamePlay->FindDeep("PopupPass");
  const Ref<Node> skip = goMaskGamePlay->FindDeep("ButtonPassNewbie");
  skip->SetActive(GameStatic::PASS_NEWBIE_OTHER_SERVER);
  onClick(skip, Bind(this, [this] { showSkipQuestion(true); }));
  onClick(transformPopupPassNewbie->FindDeep("ButtonCancel"), Bind(this, [this] { showSkipQuestion(false); }));
  // The popup stays open while the request runs; onPassNewbieComplete closes it on success.
  onClick(transformPopupPassNewbie->FindDeep("ButtonOK"), Bind(this, [this] {
            ServiceHelper::Instance().OnPassNewbie(Bind(this, &TutorialController::onPassNewbieComplete));
          }));
}

// The guide speaks from an overlay above every screen, which would stay bright over the question's dim.
void TutorialController::showSkipQuestion(bool shown) {
  transformPopupPassNewbie->SetActive(shown);
  // Hiding the parent leaves the dialog's own active flag alone, so cancelling the question brings
  // back what was on show before.
  goStep5->Parent()->SetActive(!shown);
}

void TutorialController::onPassNewbieComplete(const std::string& result) {
  Log::Debug("onPassNewbieComplete {}", result);
  // Any code but 1 leaves the popup, the mask and the guided swap as they are.
  if (GameUtilities::ParseStringToDictionary(result).GetInt(ServerKey::CODE) != 1) return;
  VornSDKController::Instance().LogEvent("newbie_b02_3_SKIP_NEWBIE");
  // OnStartSwap is static and outlives the battle, so the handler must come off before the game
  // reloads.
  GameBoardLogic::OnStartSwap -= Bind(this, &TutorialController::onPassSwap);
  if (transformPopupPassNewbie) transformPopupPassNewbie->SetActive(false);
  MainGameController::Instance().ReloadGame();
}

// `index` picks both the row of kGuidedSwaps and the dialog of swapDialogs(), so the two lists
// must keep the same order. OnShowStep8 passes 3, which gives kFourthSwap, the move from (2,2) to
// (2,3), and goStep8.
void TutorialController::showSwap(const Ref<GameMainBasic>& battle, size_t index) {
  const GuidedSwap& swap = kGuidedSwaps[index];
  SetStep(swap.step);
  swapDialogs()[index]->SetActive(true);
  goMaskGamePlay->SetActive(true);

  const auto pieceAt = [&](Cell cell) { return battle->gameBoardLogic->GetPieceByRowCol(cell.row, cell.col); };
  const Ref<PieceController> from = pieceAt(swap.from);
  const Ref<PieceController> to = pieceAt(swap.to);
  // The pieces themselves are kept, not their cells, because the board may have other pieces in
  // those cells by the time the order is restored. The first swap lifts four: the two that trade
  // places and two from the run.
  liftedPieces = {from, to};
  for (const Cell cell : swap.run) liftedPieces.push_back(pieceAt(cell));
  for (const Ref<PieceController>& piece : liftedPieces) piece->SortOrder(kAboveMask);
  from->StartFocus();
  to->StartFocus();

  // Added directly because this event passes the battle along, while `hook` takes only actions
  // without arguments. onPassSwap removes it again, which keeps one handler per swap shown.
  GameBoardLogic::OnStartSwap += Bind(this, &TutorialController::onPassSwap);
  StartTutorialHandSwap(from, to);
}

void TutorialController::onPassSwap(const Ref<GameMainBasic>&) {
  // The exchange empties the member before the loop, so the next swap starts with no pieces left
  // over from this one.
  for (const Ref<PieceController>& piece : std::exchange(liftedPieces, {})) {
    piece->StopHintPiece();
    piece->SortOrder(kOnBoard);
  }
  GameBoardLogic::OnStartSwap -= Bind(this, &TutorialController::onPassSwap);
  // The mask is only hidden, since showSwap turns the same node on again for the next swap.
  goMaskGamePlay->SetActive(false);
  // The hand's tweens start one another from OnComplete, so the loop runs on until it is killed
  // here.
  destroyTweenerHand();
  HideAllStep();
}

void TutorialController::StartTutorialHandSwap(const Ref<PieceController>& piece1, const Ref<PieceController>& piece2) {
  // Both positions are read once, so the hand keeps its path even if a piece moves later.
  position1 = piece1->GetNode()->Position();
  position2 = piece2->GetNode()->Position();
  // Runs before the node is activated, so the hand is already transparent and at its starting
  // point when it is switched on.
  appearHand();
  goHand_2->SetActive(true);
}

void TutorialController::appearHand() {
  destroyTweenerHand();
  // With the first piece at (1, 2), the hand starts at (1.5, 1.5) and glides to (1, 2) while it
  // fades in.
  goHand_2->SetPosition(position1 + kHandRest);
  spriteHand_2->SetAlpha(0);
  sequenceHand = Tweens::NewSequence(this)
                     .Append(Tweens::Fade(spriteHand_2, 1, kAppearSeconds))
                     .Join(Tweens::Move(goHand_2, position1, kAppearSeconds))
                     .OnComplete(Bind(this, &TutorialController::swapHand));
}

void TutorialController::swapHand() {
  destroyTweenerHand();
  tweenerHand = Tweens::Move(goHand_2, position2, kSwapSeconds)
                    .SetDelay(kGrabSeconds)
                    .OnComplete(Bind(this, &TutorialController::disappearHand));
}

void TutorialController::disappearHand() {
  destroyTweenerHand();
  sequenceHand = Tweens::NewSequence(this)
                     .Append(Tweens::Fade(spriteHand_2, 0, kVanishSeconds))
                     .Join(Tweens::Move(goHand_2, position2 + kHandRest, kVanishSeconds))
                     .OnComplete(Bind(this, &TutorialController::appearHand));
}

void TutorialController::destroyTweenerHand() {
  // Each handle is cleared as it is killed, so no finished or dead tween stays in the members.
  // appearHand also comes through here on the first round, when both are still empty.
  std::exchange(sequenceHand, {}).Kill();
  std::exchange(tweenerHand, {}).Kill();
}

void TutorialController::showStepAfterViewHelp() {
  VornSDKController::Instance().LogEvent("tut_help_close");
  // The event is static, so the handler is removed to keep a later closing of the help from
  // loading the home scene again.
  GameMainBasic::OnClickNextHelp -= Bind(this, &TutorialController::showStepAfterViewHelp);
  // Held before the load begins, so that the town is already closed to taps when it comes up.
  holdHome();
  ServiceHelper::Instance().InsertLog("showStepAfterViewHelp load_home");
  SceneController::Instance().LoadScene(GameConstants::HOME_SCENE, {}, Enums::TypeLoading::Slash);
}

}  // namespace vorn
