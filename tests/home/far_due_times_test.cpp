#include <climits>

#include "engine/assets/scenes.h"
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

}  // namespace
}  // namespace vorn
