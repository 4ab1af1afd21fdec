/*
 * Builds the battle that the view tests share and gives them short ways to place pieces, apply
 * statuses and check the board. The constructor plays up to the player's turn, stops what would
 * act by itself and keeps the screen, the board and both fighters for the tests. Pieces and
 * statuses then go straight to the views.
 */
#include "tests/battle/views/paused_battle.h"

#include "battle/screen/board/utilities_board.h"
#include "boot/asset_bundle_helper.h"
#include "core/game_static.h"
#include "core/utilities/assets.h"
#include "tests/support/battle_player.h"

namespace vorn {

RealtimeObject WirePiece(int row, int col, int type, int quantity) {
  return {{"r", row}, {"c", col}, {"t", type}, {"q", quantity}};
}

PausedBattle::PausedBattle() {
  BattleScreenPlayer player(*this);
  player.LaunchStage(2, 5);
  // The fighters are told apart below by who attacks, so the turn has to be the player's before
  // they are read.
  player.WaitForMyTurn();
  screen = player.Screen();
  screen->SendServerShowHelp(true);
  screen->stopTimer();
  screen->DestroyHint();
  board = screen->gameBoardLogic;
  me = screen->UserControllerAttack;
  rival = screen->UserControllerDefend;
  Wait(2s);
}

void PausedBattle::LayBarrenBoard() {
  for (int row = 0; row < GameStatic::MAX_ROW; ++row) {
    // Types rise by one along a row and by two down a column, wrapping after MAX_TYPE; the added 1
    // makes them start from 1. Cell (1, 0) and cell (0, 2) both get type 3.
    for (int col = 0; col < GameStatic::MAX_COL; ++col) Put(row, col, (2 * row + col) % GameStatic::MAX_TYPE + 1);
  }
}

void PausedBattle::Put(int row, int col, int type, int quantity) {
  // The array holds a single cell, and the rest of the board keeps its pieces.
  board->CheckNewBoard(RealtimeArray::New().Add(WirePiece(row, col, type, quantity)));
}

void PausedBattle::ExpectSettledBoard() const {
  EXPECT_FALSE(board->IsSwaping());
  for (int row = 0; row < GameStatic::MAX_ROW; ++row) {
    for (int col = 0; col < GameStatic::MAX_COL; ++col) {
      const Ref<PieceController> piece = At(row, col);
      // A missing piece ends this check at once, since the lines below use it, but the calling
      // test goes on.
      ASSERT_TRUE(piece && piece->ActiveInTree()) << row << "_" << col;
      EXPECT_EQ(piece->GetTrace(), fmt::format("{}_{}", row, col));
      EXPECT_EQ(piece->GetNode()->LocalPosition(), UtilitiesBoard::CellPosition(row, col)) << piece->GetTrace();
    }
  }
}

void PausedBattle::GiveStatus(UserController& fighter, const std::string& json) {
  const RealtimeObject status = RealtimeObject::FromJsonText(json);
  for (const std::string& effectId : status.GetKeys()) {
    const std::string name = BundleNames::EffectGamePlay("effect_" + effectId);
    AssetBundleHelper::Instance().AddAssetBundle(name, Bundle::OpenShipped(name));
  }
  fighter.CheckUserStatus(status, {}, true);
}

}  // namespace vorn
