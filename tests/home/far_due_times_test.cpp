#include <climits>

#include "boot/loading_controller.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/settings.h"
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

// The space gate's hell gate card counts the seconds until the gate opens from the season's clocks, which may lie at
// the far ends of their width.
TEST(Town, TheSpaceGateCountsAFarHellGateSeasonAtTheEndsOfItsSeconds) {
  Game game(Account::Veteran);
  GameStatic::NOW_TIME_HELL_GATE = 1;
  GameStatic::START_TIME_HELL_GATE = INT64_MIN;
  GameStatic::END_TIME_HELL_GATE = INT64_MIN;
  Town()->onClickSpaceGate();
  game.Frames(2);
  EXPECT_TRUE(game.IsShown("Panel/btnClose"));
}

// The mystery land's world boss card counts the seconds to the boss's next week from the weeks of its answer, which may
// lie at the far ends of their width.
TEST(Gates, TheMysteryLandCountsFarWorldBossWeeksAtTheEndsOfItsSeconds) {
  Game game(Account::Veteran);
  game.Network()
      .Edit("worldboss/info",
            [](const JsonMap& answer) {
              const JsonMap week{{"start", INT64_MIN}, {"end", INT64_MIN}};
              answer.GetDictionary("data").Set("time", JsonMap{{"current_week", week}, {"next_week", week}});
            })
      .Always();
  GameUtilities::SaveDataPref("time_to_fetch_new_data", "0", true);
  UserInfo::CurrentDataInfoAcientTreasure = {};
  WorldBossController::DataInitToNotify = {};
  GameStatic::NOW_TIME_HELL_GATE = std::max<int64_t>(GameStatic::NOW_TIME_HELL_GATE, 1);
  game.Tap("MysteryLand/Button");
  game.Settle();
  EXPECT_EQ(game.Requests().Count("worldboss/info"), 1);
  EXPECT_FALSE(LoadingController::Instance().CheckWating()) << "the land is shown and its wait is over";
}

}  // namespace
}  // namespace vorn
