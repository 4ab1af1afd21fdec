// The world boss's lobby against the sandbox, and its battle on the shared boss.

#include <gmock/gmock.h>

#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "core/player/user_info.h"
#include "modes/pve/world_boss_controller.h"
#include "tests/support/battle_player.h"
#include "tests/support/second_client.h"
#include "ui/popup_controller.h"

namespace vorn {
namespace {

constexpr int64_t kFirstBossHp = 300'000;

MainGameController& router() { return MainGameController::Instance(); }

bool lobbyShown() {
  const ScreenRef<WorldBossController>& lobby = router().worldBossController;
  return lobby.IsOpen() && lobby->GetNode()->Find("Controller")->ActiveSelf();
}

/// As the town's world-boss gate does: the mystery land that holds it is not open in this build.
void openLobby(Game& game) {
  router().GetInfoWorldBoss(Bind(&router(), &MainGameController::ShowWorldBoss));
  game.WaitUntil(lobbyShown, 8s, "the world boss");
  game.Settle();
}

TEST(Tour, WorldBossLobby) {
  Game game;
  openLobby(game);
  game.TourPicture("world_boss");
  EXPECT_EQ(game.TextOf("txtRank"), Localised("rank") + ": ???");
  EXPECT_EQ(game.TextOf("txtHp"), "100%");
  game.Tap("btnReward");
  game.TourPicture("world_boss_rewards");
  game.Tap("btnCloseReward");
  EXPECT_FALSE(game.IsShown("canvasReward"));
}

const SecondClient::Step kOpenLobby{"open_world_boss", [](Game& game) {
                                      openLobby(game);
                                      return game.TextOf("txtHp");
                                    }};

/// Two strikes at the boss, and then the exit: the boss keeps what it lost.
void strikeAndLeave(Game& game) {
  BattleScreenPlayer player(game);
  game.Tap("btnStart");
  game.WaitFor("btnOkay", 8s);
  game.Tap("btnOkay");
  player.WaitForBattle();
  for (int move = 0; move < 2 && player.WaitForMyTurn(); ++move) player.PlayMove();
  ASSERT_TRUE(player.WaitForMyTurn());
  player.GiveUp();
  player.WaitForResult();
  player.LeaveResult();
  game.WaitUntil(lobbyShown, 30s, "the lobby again");
  game.Settle();
}

TEST(WorldBoss, AFightMovesTheRankAndASecondPlayerSeesTheBossLower) {
  Game game;
  SecondClient other(game);
  EXPECT_EQ(other.Run("open_world_boss"), "100%");
  openLobby(game);
  const int tickets = UserInfo::BattleTicket;
  strikeAndLeave(game);
  EXPECT_EQ(game.Requests().Count(UrlConstant::UPDATE_START_GAME_WORLD_BOSS), 1);
  ASSERT_EQ(game.Requests().Count(UrlConstant::END_WORLD_BOSS), 1);
  const int64_t damage = game.Requests().Last(UrlConstant::END_WORLD_BOSS).GetLong("damage");
  ASSERT_GT(damage, 0);
  EXPECT_EQ(game.TextOf("txtRank"), Localised("rank") + ": 9") << "below the eight stand-ins of the ranking";
  EXPECT_EQ(game.TextOf("txtDamage"), WorldBossController::ConvertStringDamage(damage));
  EXPECT_EQ(game.TextOf("txtHp"), std::to_string((kFirstBossHp - damage) * 100 / kFirstBossHp) + "%");
  EXPECT_EQ(UserInfo::BattleTicket, tickets) << "the day's first entry is free";
  game.ExpectStockMatchesServer();

  other.Back();
  other.WaitFor("MysteryLand/Button");
  EXPECT_EQ(other.Run("open_world_boss"), game.TextOf("txtHp"));
  EXPECT_EQ(other.TextOf("txtRank"), Localised("rank") + ": ???") << "the other has not fought";
  router().ReloadGame();
  game.RunToHome();
  game.ExpectStockMatchesServer();
}

}  // namespace
}  // namespace vorn
