#include "tests/battle/views/paused_battle.h"

#include "app/main_game_controller.h"
#include "battle/screen/board/utilities_board.h"
#include "boot/asset_bundle_helper.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/assets.h"
#include "core/utilities/records.h"

namespace vorn {

RealtimeObject WirePiece(int row, int col, int type, int quantity) {
  return {{"r", row}, {"c", col}, {"t", type}, {"q", quantity}};
}

PausedBattle::PausedBattle() {
  UserInfo::CurrentMapDiff = 1;
  UserInfo::CurrentMapId = 2;
  UserInfo::CurrentNode = 5;
  MainGameController::Instance().OnHandlePlayCampaign(GameUtilities::GetCampaignModel(1, 2, 5));
  WaitUntil([&] { return (screen = Stage::Find<GameMainBasic>()) && screen->GetAllowAction(); });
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
    for (int col = 0; col < GameStatic::MAX_COL; ++col) Put(row, col, (2 * row + col) % GameStatic::MAX_TYPE + 1);
  }
}

void PausedBattle::Put(int row, int col, int type, int quantity) {
  board->CheckNewBoard(RealtimeArray::New().Add(WirePiece(row, col, type, quantity)));
}

void PausedBattle::ExpectSettledBoard() const {
  EXPECT_FALSE(board->IsSwaping());
  for (int row = 0; row < GameStatic::MAX_ROW; ++row) {
    for (int col = 0; col < GameStatic::MAX_COL; ++col) {
      const Ref<PieceController> piece = At(row, col);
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
