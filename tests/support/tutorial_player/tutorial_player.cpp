/*
 * Plays the tutorial by polling the screen: nextMove picks one thing to do from what is shown,
 * waitForMove returns it once two glances agree, and play carries it out. PlayOne does this once,
 * while PlayTo repeats it until a step or the end is reached. Nothing is remembered between moves,
 * so the screen and TutorialState alone decide what comes next.
 */
#include "tests/support/tutorial_player.h"

#include "app/main_game_controller.h"
#include "battle/screen/board/game_board_logic.h"
#include "battle/screen/game_main_basic.h"
#include "boot/loading_controller.h"
#include "campaign/tutorial/tutorial_controller.h"
#include "engine/scene/camera.h"
#include "engine/scene/input.h"
#include "rewards/newbie_challenge_complete.h"
#include "ui/lists/hold_button_event.h"

namespace vorn {
namespace {

constexpr auto kGlance = 0.25s;
/// A rival's longest turn, with room to spare.
constexpr int kMostGlances = 240;
constexpr int kMostMoves = 600;
constexpr auto kLongPress = 1.5s;
constexpr const char* kEnd = "end";

/// The buttons that a player presses without being shown, and the word for each.
constexpr std::pair<const char*, const char*> kObviousButtons[] = {
    {"btnSkipStep3", "intro"},     {"EndGameResult/btnOkay", "result"},  {"campaignGift/btnConfirm", "gift"},
    {"btnOk_Step14", "well_done"}, {"NewPetLayout/btnClose", "new_pet"},
};

}  // namespace

// The order of the checks is the priority: an alert throws even during loading, popups come before
// the hands, and a free battle move comes last. An empty result means wait and look again.
std::optional<TutorialPlayer::Move> TutorialPlayer::nextMove() {
  if (const std::string alert = game.AlertText(); !alert.empty()) throw std::runtime_error("an alert says: " + alert);
  if (LoadingController::Instance().CheckHaveLoading() || game.IsShown("imageBlockAction")) return {};
  const MainGameController& router = MainGameController::Instance();
  // A tenth of the way along both axes: on a 1000 by 2000 screen, the point (100, 200).
  const auto tapAway = [this] { game.TapAt(Screen::Size() * 0.1f); };
  if (router.oLevelUp.IsOpen()) return Move{"level_up", tapAway};
  if (router.tooltipItemController.IsOpen() || router.EquipTooltip.IsOpen()) return Move{"tooltip", tapAway};
  if (Stage::Find<NewbieChallengeComplete>()) return Move{kEnd, [] {}};
  // The rename form that the tutorial's last dialog opens.
  if (game.CanTap("txtInputName")) return Move{kEnd, [] {}};
  if (game.IsShown("goHand_3")) return Move{"hand", [this] { followHand(); }};
  if (game.IsShown("goHand_2")) return Move{"swap", [this] { followSwapHand(); }};
  for (const auto& [button, what] : kObviousButtons) {
    if (game.CanTap(button)) return Move{what, [this, name = button] { game.Tap(name); }};
  }
  const Ref<GameMainBasic> screen = battle.Screen();
  // A move is offered only while the battle runs, accepts actions and has no swap under way.
  if (screen && !screen->IsEndGame && screen->GetAllowAction() && !screen->gameBoardLogic->IsSwaping()) {
    return Move{"move", [this] { battle.PlayMove(); }};
  }
  return {};
}

// What is still there at a second glance has stopped moving.
TutorialPlayer::Move TutorialPlayer::waitForMove() {
  for (int glances = 0; glances < kMostGlances; ++glances) {
    const std::optional<Move> first = nextMove();
    // A candidate gets half a second to settle, an empty glance a quarter. With nothing to do, 240
    // glances give up after 60 seconds of waiting.
    game.Wait(first ? 2 * kGlance : kGlance);
    if (!first) continue;
    // Moves are compared by their word alone, and the newer one is returned.
    if (const std::optional<Move> second = nextMove(); second && second->what == first->what) return *second;
  }
  game.TourPicture("tutorial_stuck");
  throw std::runtime_error(fmt::format("nothing to do at step {}", TutorialState::STEP_TUTORIAL));
}

void TutorialPlayer::play(const Move& move) {
  if (beforeAction) beforeAction(move.what);
  move.play();
}

bool TutorialPlayer::PlayOne() {
  const Move move = waitForMove();
  play(move);
  return move.what != kEnd;
}

void TutorialPlayer::PlayTo(int step) {
  for (int moves = 0; moves < kMostMoves; ++moves) {
    const Move move = waitForMove();
    // The step is checked before the move is played, which leaves that step's action undone. A
    // negative step stands for the end.
    if (step < 0 ? move.what == kEnd : TutorialState::STEP_TUTORIAL == step) return;
    // Reaching the end while a numbered step is still awaited counts as a failure, so it leaves
    // the loop for the throw below.
    if (move.what == kEnd) break;
    play(move);
  }
  game.TourPicture("tutorial_stuck");
  throw std::runtime_error(fmt::format("step {} did not come; it is {}", step, TutorialState::STEP_TUTORIAL));
}

void TutorialPlayer::PlayToEnd() { PlayTo(-1); }

void TutorialPlayer::followHand() {
  const Ref<Node> hand = game.Find("goHand_3");
  if (!hand) return;
  const Vec2 tip = hand->ScreenPosition();
  // Looked up before the press, so that nothing the press changes can affect the choice between a
  // tap and a long press.
  const Ref<Node> hit = Input::HitTest(tip);
  game.Press(tip);
  // A HoldButtonEvent on the hit node or above it keeps the finger down for 1.5 seconds.
  if (hit && hit->GetInParent<HoldButtonEvent>()) game.Wait(kLongPress);
  game.Release(tip);
  game.Frames(2);
}

void TutorialPlayer::followSwapHand() {
  const Ref<TutorialController> tutorial = game.Get<TutorialController>();
  const Ref<Camera> camera = Camera::Main();
  // The tutorial holds both ends of the swap in world coordinates, while the drag takes screen
  // points.
  game.Drag(camera->WorldToScreen(tutorial->position1), camera->WorldToScreen(tutorial->position2));
}

}  // namespace vorn
