// A battle owns the window: what was asked for before it raises nothing over it when its answer comes.

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "app/screen_opener.h"
#include "app/screen_registry.h"
#include "battle/screen/game_main_basic.h"
#include "boot/loading_controller.h"
#include "core/constants/url_constant.h"
#include "engine/ui/button.h"
#include "net/wait_hold.h"
#include "rewards/offers/lethal_heroes_controller.h"
#include "tests/rewards/offer_flags.h"
#include "tests/support/battle_player.h"
#include "tests/support/game.h"
#include "tests/support/town_walk.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

/// How the package's picture stands when its answer comes: kept from its first showing, or to be fetched, which ends
/// only after the answer has been handled.
struct HeldPackage {
  const char* name;
  const char* picture;
};

class BattleWindowOfAPackage : public testing::TestWithParam<HeldPackage> {};

/// Presses a button behind the waiting overlay, which a tap cannot reach.
void pressBehindTheOverlay(Game& game, const char* name) {
  game.WaitUntil([&] { return game.IsShown(name); }, 8s, name);
  game.Get(name)->Get<Button>()->OnClick();
  game.Settle();
}

/// A hero package asked for on the tower's screen, its answer held up past a battle that comes meanwhile without the
/// player's taps, as a searching lobby's match does: its screen, not loaded yet, would load its bundle behind the
/// waiting overlay and then be refused, or be made over the battle once its picture came.
TEST_P(BattleWindowOfAPackage, FirstOpenedByAnAnswerInATowerBattleRaisesNothingOverIt) {
  Game game(Account::Veteran, WithOffers({"instantly_pet"}));
  const Ref<Dev2Module> launcher = MainGameController::Instance().dev2Module;
  game.WaitUntil([&] { return launcher->LethalHeroes.IsOpen(); });
  game.Settle();
  game.Back();
  game.Settle();
  launcher->LethalHeroes.DestroyWithBundle("lethal_heroes");
  game.Settle();
  game.Tap("Tower/Button");
  game.WaitUntil([&] { return game.IsShown("textFloor"); }, 8s, "the tower");
  game.Settle();
  const int asked = game.Requests().Count(UrlConstant::GET_INFO_LETHAL_HEROES);
  const std::string picture = GetParam().picture;
  game.Network()
      .Edit(UrlConstant::GET_INFO_LETHAL_HEROES,
            [picture](const JsonMap& answer) {
              if (!picture.empty()) answer.GetDictionary("data").Set("name_texture", picture);
            })
      .delay = 5;
  launcher->ShowLethalHeroes(true);
  pressBehindTheOverlay(game, "btnStart");
  pressBehindTheOverlay(game, "btnOkay");
  BattleScreenPlayer player(game);
  player.WaitForBattle();
  game.Wait(10s);
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_INFO_LETHAL_HEROES), asked + 1) << "the held answer has come";
  EXPECT_FALSE(LoadingController::Instance().CheckWating()) << "a wait stayed over the battle";
  EXPECT_FALSE(launcher->LethalHeroes.IsOpen()) << "the package opened over the battle";
  ASSERT_TRUE(player.WaitForMyTurn()) << "the battle goes on";
}

INSTANTIATE_TEST_SUITE_P(BattleWindow, BattleWindowOfAPackage,
                         testing::Values(HeldPackage{"PictureKept", ""},
                                         HeldPackage{"PictureToFetch", "lethal_heroes_elsewhere"}),
                         [](const testing::TestParamInfo<HeldPackage>& info) { return info.param.name; });

/// The open screens that stand over a battle: every one but those that stay for it.
std::vector<std::string> overTheBattle() {
  std::vector<std::string> over;
  for (const ScreenRegistry::Entry& entry : ScreenRegistry::All()) {
    if (entry.slot->IsOpen() && !entry.StaysForBattle()) over.push_back(entry.slot->GetNode()->Name());
  }
  return over;
}

class BattleWindowOfRoute : public testing::TestWithParam<ScreenRoute> {};

// Every route's screen, open over the town as a battle takes the window, gives way to it.
TEST_P(BattleWindowOfRoute, ItsScreenGivesWayAtTheLaunch) {
  const ScreenRoute& route = GetParam();
  Game game(Account::Veteran, [&](Game& world) { PrepareForRoute(world, route); });
  CloseWithEscape(game, "the town");
  ASSERT_TRUE(OpenRoute(game, route));
  GiveTheWindowToBattle();
  game.Settle();
  EXPECT_THAT(overTheBattle(), testing::IsEmpty()) << "over the battle, from " << route.name;
}

// Every route taken from the town, its first answer held up past a battle's launch while its bundles come in: what
// that answer fills or shows, however it shows it, stays out of the battle's way.
TEST_P(BattleWindowOfRoute, AnAnswerFromBeforeTheLaunchShowsNothingOverTheBattle) {
  const ScreenRoute& route = GetParam();
  Game game(Account::Veteran, [&](Game& world) { PrepareForRoute(world, route); });
  CloseWithEscape(game, "the town");
  game.Network().Delay(LockstepNetwork::kAnyHttp, 4);
  route.open();
  game.Wait(2s);
  GiveTheWindowToBattle();
  game.Wait(8s);
  game.Settle();
  EXPECT_THAT(overTheBattle(), testing::IsEmpty()) << "over the battle, from " << route.name;
}

INSTANTIATE_TEST_SUITE_P(Routes, BattleWindowOfRoute, testing::ValuesIn(ScreenRoutes::All()), RouteName);
/// A way into a battle, taken while something else holds the waiting overlay up.
struct HeldLaunch {
  const char* name;
  std::function<void(Game&, BattleScreenPlayer&)> launch;
};

class BattleWindowOverAWait : public testing::TestWithParam<HeldLaunch> {};

/// A wait that began before the launch, and is still held, gives way to the battle: left up, it would cover the board
/// and take the player's every tap until whatever held it let go.
TEST_P(BattleWindowOverAWait, LeavesNoOverlayOverTheBattle) {
  Game game(Account::Veteran);
  game.Settle();
  WaitHold before = WaitHold::Show();
  ASSERT_TRUE(before);
  BattleScreenPlayer player(game);
  GetParam().launch(game, player);
  game.WaitUntil(
      [&] {
        return player.Screen() && player.Screen()->UserControllerAttack &&
               !LoadingController::Instance().CheckBattleLoading();
      },
      30s, "the battle to begin");
  game.Settle();
  EXPECT_FALSE(LoadingController::Instance().CheckWating()) << "the wait from before stayed over the battle";
  before.Release();
  game.Settle();
  EXPECT_FALSE(LoadingController::Instance().CheckWating());
  ASSERT_TRUE(player.WaitForMyTurn()) << "the battle goes on";
}

INSTANTIATE_TEST_SUITE_P(BattleWindow, BattleWindowOverAWait,
                         testing::Values(HeldLaunch{"Campaign",
                                                    [](Game&, BattleScreenPlayer& player) { player.StartStage(2, 5); }},
                                         HeldLaunch{"Tower",
                                                    [](Game& game, BattleScreenPlayer&) {
                                                      MainGameController::Instance().ShowTower();
                                                      game.WaitUntil([&] { return game.IsShown("textFloor"); }, 8s,
                                                                     "the tower");
                                                      game.Settle();
                                                      pressBehindTheOverlay(game, "btnStart");
                                                      pressBehindTheOverlay(game, "btnOkay");
                                                    }}),
                         [](const testing::TestParamInfo<HeldLaunch>& info) { return info.param.name; });

}  // namespace
}  // namespace vorn
