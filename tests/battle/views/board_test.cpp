/*
 * Drives the board of a paused battle with pointer input and direct calls, then reads the pieces
 * back to see what the views did. Each test builds its own PausedBattle, and several first lay a
 * board without moves so that the pieces they add by hand decide the result. Game time has to run
 * before a result is read, since swaps, drops and bursts take a while. Tests that interrupt a
 * motion call ResetState halfway and expect a board as settled as after an undisturbed one.
 */
#include "battle/screen/board/pool_game_play_controller.h"
#include "battle/screen/board/utilities_board.h"
#include "battle/screen/line_p2p_effect.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "engine/assets/bundle.h"
#include "tests/battle/views/paused_battle.h"

namespace vorn {
namespace {

/// Presses a piece and moves the pointer by so many pixels; true when a swap has begun. The board has settled after it.
bool dragStartsSwap(PausedBattle& game, int row, int col, Vec2 by) {
  const Vec2 from = game.ScreenPointOf(row, col);
  game.Press(from);
  game.MoveTo(from + by);
  // The swap is read two frames after the move, while it is still running; the longer wait below
  // lets the pieces come to rest, so a test can drag several times in a row.
  game.Frames(2);
  const bool swapping = game.board->IsSwaping();
  game.Release(from + by);
  game.Wait(1s);
  return swapping;
}

// The mark adds 2 and names cell (3, 4), so a test that sends it to the board must look at that
// cell.
RealtimeObject mark(const std::string& owner, int turn) {
  return {{"owner", owner}, {"turn", turn}, {"value", 2}, {"r", 3}, {"c", 4}};
}

Ref<Node> overlay(int effectId) {
  // The bundle is opened once and held for the whole run; both overlays used here, 42 and 44, come
  // out of it.
  static const Shared<Bundle> bundle = Bundle::OpenShipped("effect/gp_effect_42");
  return bundle->LoadTemplate(fmt::format("Effect_{}", effectId));
}

TEST(Board, ASwapWithoutARunGoesBack) {
  PausedBattle game;
  game.LayBarrenBoard();
  const Ref<PieceController> pressed = game.At(3, 3);
  // Nine pixels are too few and ten are enough. The second drag is long enough but fails because
  // column 6 is the last one.
  EXPECT_FALSE(dragStartsSwap(game, 3, 3, {9, 0}));
  EXPECT_FALSE(dragStartsSwap(game, 3, 6, {10, 0}));
  EXPECT_TRUE(dragStartsSwap(game, 3, 3, {0, 10}));
  EXPECT_FALSE(dragStartsSwap(game, 0, 3, {12, 12})) << "a diagonal counts as vertical, and there is no row above";
  EXPECT_EQ(game.At(3, 3), pressed);
  EXPECT_TRUE(game.screen->GetAllowAction());
  game.ExpectSettledBoard();
}

TEST(Board, RefusesMarkedSpecialAndUnfocusedPieces) {
  PausedBattle game;
  game.LayBarrenBoard();
  game.At(3, 4)->ShowPieceMana(mark("rival", 2), overlay(42));
  EXPECT_FALSE(dragStartsSwap(game, 3, 3, {15, 0}));
  // Empty marks free (3, 4) again. The next press does not move at all, so it could begin a swap
  // only with a partner left over from the refused drag.
  game.At(3, 4)->ShowPieceWithSpecSkill({}, "rival");
  EXPECT_FALSE(dragStartsSwap(game, 0, 0, {0, 0})) << "the refused partner is forgotten";

  game.Put(1, 1, 203);
  EXPECT_FALSE(dragStartsSwap(game, 1, 1, {15, 0}));
  EXPECT_TRUE(dragStartsSwap(game, 1, 0, {15, 0}));

  // At this step the pressed piece and its partner both need the focus; with (5, 5) alone the drag
  // is refused.
  TutorialState::STEP_TUTORIAL = 700;
  game.At(5, 5)->StartFocus();
  EXPECT_FALSE(dragStartsSwap(game, 5, 5, {15, 0}));
  game.At(5, 6)->StartFocus();
  EXPECT_TRUE(dragStartsSwap(game, 5, 5, {15, 0}));
}

TEST(Board, HintsTheOnlyMoveAndCountsNoSpecialPiece) {
  PausedBattle game;
  game.ExpectLoggedError("unknown picture 'board_tile_9'");
  game.LayBarrenBoard();
  EXPECT_TRUE(game.board->GetListPieceHint().empty());
  game.Put(0, 0, 9);
  game.Put(0, 1, 9);
  // A 9 moved up from (1, 2) to (0, 2) would complete a row of three, but a 109 in the same place
  // must not count as a 9.
  game.Put(1, 2, 109);
  EXPECT_TRUE(game.board->GetAllLookForPossibles().empty());
  game.Put(1, 2, 9);
  const GameBoardLogic::Pieces hint = game.board->GetListPieceHint();
  EXPECT_EQ(hint, (GameBoardLogic::Pieces{game.At(1, 2), game.At(0, 2), game.At(0, 0), game.At(0, 1)}));
}

TEST(Board, DropsRefillsAndSettlesWhenAborted) {
  PausedBattle game;
  for (const bool aborted : {false, true}) {
    const Ref<PieceController> top = game.At(0, 2);
    // Two holes in column 2 let the piece at (0, 2) fall to (2, 2), and the two new pieces fill
    // rows 0 and 1. The one for row 0 starts above the board, at row -3.
    game.board->BurstPiece(3, 2, 0, 1);
    game.board->BurstPiece(4, 2, 0, 1);
    game.board->AddNewPiece({WirePiece(0, 2, 1), WirePiece(1, 2, 5, 2)});
    EXPECT_EQ(game.FindAll("0_2").back()->LocalPosition(), UtilitiesBoard::CellPosition(-3, 2));
    int landed = 0;
    game.board->DropPiece([&] { ++landed; });
    game.Wait(0.1s);
    // An abort puts the pieces into their final cells but drops the callback, so landed stays 0.
    if (aborted) game.board->ResetState();
    game.Wait(1s);
    EXPECT_EQ(landed, aborted ? 0 : 1);
    EXPECT_EQ(game.At(2, 2), top);
    EXPECT_EQ(game.At(1, 2)->Quantity, 2);
    game.ExpectSettledBoard();
  }
}

TEST(Board, AReshuffleOnlyMovesPieces) {
  PausedBattle game;
  const RealtimeArray mirrored = RealtimeArray::New();
  for (int cell = 0; cell < 49; ++cell) {
    // Column c goes to 6 - c: 0 becomes 6 and 3 stays, so applying the same array twice restores
    // the first order.
    mirrored.Add(RealtimeObject{{"or", cell / 7}, {"oc", cell % 7}, {"r", cell / 7}, {"c", 6 - cell % 7}});
  }
  const Ref<PieceController> corner = game.At(0, 0);
  game.board->ChangeBoard(mirrored);
  game.Wait(0.6s);
  EXPECT_EQ(game.At(0, 6), corner);
  game.ExpectSettledBoard();

  game.board->ChangeBoard(mirrored);
  game.Frames(3);
  game.board->ResetState();
  EXPECT_EQ(game.At(0, 0), corner);
  game.ExpectSettledBoard();
}

TEST(Board, SpecialPiecesFireAndPayTheirGainsOnce) {
  PausedBattle game;
  game.LayBarrenBoard();
  game.Put(2, 2, 103);
  game.Put(2, 4, 301);
  game.Frames(2);
  EXPECT_TRUE(Stage::Find<LineP2PEffect>());
  EXPECT_EQ(game.board->ActionSpecPiece(WirePiece(2, 2, 103), {WirePiece(2, 3, 3), WirePiece(2, 4, 301)}, {}), 0);
  EXPECT_FALSE(game.At(2, 2) || game.At(2, 3) || Stage::Find<LineP2PEffect>());
  EXPECT_TRUE(game.At(2, 4));

  game.me->Mp = 0;
  game.Put(5, 5, 403);
  const RealtimeArray victims{WirePiece(0, 2, 3), WirePiece(1, 0, 3)};
  // The returned 0.25 is the delay in seconds before the victims go, which is why (0, 2) still has
  // its piece right after the call.
  EXPECT_EQ(game.board->ActionSpecPiece(WirePiece(5, 5, 403), victims, {{"bonus_mana", 7}}), 0.25f);
  EXPECT_TRUE(game.At(0, 2));
  game.Wait(0.25s);
  EXPECT_FALSE(game.At(0, 2) || game.At(1, 0));
  game.Wait(3s);
  EXPECT_EQ(game.me->Mp, 7);
}

TEST(Board, AMarkCountsInItsOwnersTurnAndLeavesWithItsValue) {
  PausedBattle game;
  const Ref<PieceController> piece = game.At(3, 4);
  const std::string me = UserInfo::SmartFoxName();
  const RealtimeArray marks = RealtimeArray::New().Add(RealtimeObject{{"42", mark(me, 1)}});
  piece->ShowPieceShoot(mark("rival", 2), overlay(44));
  piece->ShowPieceMana(mark(me, 2), overlay(42));
  EXPECT_TRUE(piece->CanActionBySkill()) << "the new mark has replaced the rival's";
  game.board->ShowBoardWithSpecSkill(marks, "rival");
  EXPECT_EQ(piece->Quantity, 1);
  game.board->ShowBoardWithSpecSkill(marks, me);
  // The piece's own 1 plus the mark's 2 gives 3, but only while the turn belongs to the mark's
  // owner.
  EXPECT_EQ(piece->Quantity, 3);
  game.board->ShowBoardWithSpecSkill({}, "rival");
  EXPECT_EQ(piece->Quantity, 1);
  // Only "3_4" names a cell; "9_9" lies off the board and "7" has no column, and both must be
  // passed over.
  game.board->ActionBoardAcceptListPieceX2("3_4,9_9,7");
  EXPECT_EQ(piece->Quantity, 2);
}

TEST(BattlePool, ALateReturnDoesNotTakeAnObjectFromItsNextUser) {
  PausedBattle game;
  game.ExpectLoggedError("gameObject Nothing");
  PoolGamePlayController& pool = PoolGamePlayController::Instance();
  EXPECT_FALSE(pool.GetGameObjectByName("Nothing"));
  const Ref<Node> streak = pool.GetGameObjectByName("LightJump");
  pool.AddToPool(streak, 0.5f, true);
  // The reset hands the streak back at once, while its delayed return is still pending. That
  // return must then lapse, or it would switch the object off under its next user.
  pool.ResetState();
  EXPECT_EQ(pool.GetGameObjectByName("LightJump"), streak);
  EXPECT_NE(pool.GetGameObjectByName("LightJump"), streak);
  game.Wait(1s);
  EXPECT_TRUE(streak->ActiveSelf());
}

}  // namespace
}  // namespace vorn
