// The live arena's load-test tool, against a sandbox with its load-test switch on.

#include <gtest/gtest.h>

#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "boot/asset_bundle_helper.h"
#include "core/constants/url_constant.h"
#include "modes/arena/stress_test_server.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

// Runs as the game's set-up step. The switch is an argument of the sandbox's start, so it is set
// before the restart that puts it into force.
void withLoadTest(Game& game) {
  game.Sandbox().extraArguments = {"--load-test"};
  game.Sandbox().Restart();
}

Ref<StressTestServer> placeTool(Game& game) {
  bool loaded = false;
  // The load reports back through the callback, which writes to a local by reference, so the wait
  // below must see it finish before this function goes on or returns.
  AssetBundleHelper::Instance().LoadAssetBundle({"arena"}, Enums::TypeLoading::None, false, [&] { loaded = true; });
  game.WaitUntil([&] { return loaded; });
  const Ref<Node> tool = CloneScreen("arena", "StressTestServer", MainGameController::Instance().GetNode());
  game.Frames(2);
  return tool->Get<StressTestServer>();
}

TEST(Tour, ArenaLoadTestPlaysTwoGamesForEachOfFourPlayers) {
  Game game(Account::Veteran, withLoadTest);
  const Ref<StressTestServer> tool = placeTool(game);
  game.Settle();
  game.Type("textUser", "7");
  game.Tap("StressTestServer/Panel/Row/btnStart");
  // The eight games take some four and a half minutes of game time, a second or two of the test's.
  game.WaitUntil([&] { return tool->CountGame() >= 8; }, 10min, "eight reports");
  const auto summary = [&] { return game.TextOf("txtStatus"); };
  // The division drops a remainder: 8 or 9 games give 4, while 10 would give 5 and let the wait
  // run out.
  game.WaitUntil([&] { return tool->CountGame() / 2 == 4 && tool->CountConnect() == 4; }, 60s, "every player back");
  // The counters are read directly but the summary is text on screen, so it gets a frame to catch
  // up with them.
  game.Frames(1);
  EXPECT_EQ(summary(), "Count connect: 4 - Count Game: 4");
  EXPECT_GE(game.Requests().Count(UrlConstant::END_GAME_ARENA_PVP_TEST), 8);
  game.TourPicture("arena_load_test");
}

TEST(LoadTest, WithoutTheSwitchNoTestPlayerComesIn) {
  Game game;
  game.ExpectLoggedError("OnLoginError");
  const Ref<StressTestServer> tool = placeTool(game);
  game.Settle();
  game.Type("textUser", "1");
  game.Tap("StressTestServer/Panel/Row/btnStart");
  // There is no event to wait for when nobody comes in, so a fixed stretch of game time passes
  // before the counts are checked for zero.
  game.Wait(30s);
  EXPECT_EQ(tool->CountConnect(), 0);
  EXPECT_EQ(tool->CountGame(), 0);
}

}  // namespace
}  // namespace vorn
