#include <climits>

#include "core/game_static.h"
#include "engine/assets/scenes.h"
#include "modes/pve/world_boss_controller.h"
#include "tests/home/home_fixture.h"

namespace vorn {
namespace {

void rebuildTown(Game& game) {
  const Ref<HomeController> old = Town();
  Scenes::LoadAsync("HomeScene");
  game.WaitUntil([&] { return Town() && Town() != old; });
  game.Wait(2s);
}

// The town keeps when the guardian tree resets and when a free summon comes, and asks the server again only once that
// time has come. A wait at the far end of an int keeps the time at the end of its width, so it is never due yet.
TEST(Town, ADotThatIsDueAFarWayOffIsNotAskedForAgain) {
  Game game(Account::Veteran, [](Game& early) {
    early.Network().Replace(UrlConstant::GET_GUARDIAN_NOTIFY, JsonMap{{"time_reset", INT_MAX}}).Always();
    const JsonMap wait{{"turn_free", INT_MAX}};
    early.Network()
        .Replace("summon/info", JsonMap{{"summon_1", wait}, {"summon_2", wait}, {"summon_3", wait}})
        .Always();
  });
  rebuildTown(game);
  rebuildTown(game);
  for (const char* path : {UrlConstant::GET_GUARDIAN_NOTIFY, "summon/info"}) {
    EXPECT_EQ(game.Requests().Count(path), 1) << path;
  }
}

// The space gate's cards count the seconds until their modes open from clocks that the answers give; clocks at the far
// ends of their width give a count at the end of an int rather than a difference that overflows.
TEST(Town, TheSpaceGateCountsFarClocksAtTheEndsOfItsSeconds) {
  Game game(Account::Veteran);
  GameStatic::NOW_TIME_HELL_GATE = 1;
  GameStatic::START_TIME_HELL_GATE = INT64_MIN;
  GameStatic::END_TIME_HELL_GATE = INT64_MIN;
  const JsonMap week{{"start", INT64_MIN}, {"end", INT64_MIN}};
  WorldBossController::DataInitToNotify = JsonMap{{"time", JsonMap{{"current_week", week}, {"next_week", week}}}};
  Town()->onClickSpaceGate();
  game.Frames(2);
  EXPECT_TRUE(game.IsShown("Panel/btnClose"));
}

}  // namespace
}  // namespace vorn
