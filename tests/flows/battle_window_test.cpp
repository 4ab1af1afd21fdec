// A battle owns the window: what was asked for before it raises nothing over it when its answer comes.

#include <gtest/gtest.h>

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "boot/loading_controller.h"
#include "core/constants/url_constant.h"
#include "rewards/offers/lethal_heroes_controller.h"
#include "tests/rewards/offer_flags.h"
#include "tests/support/battle_player.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

/// A hero package asked for on the tower's screen, its answer held up past the player's way into the tower's battle,
/// the waiting overlay having been taken down by another end meanwhile: its screen, not loaded yet, would load its
/// bundle behind the waiting overlay and then be refused, leaving the overlay over the battle.
TEST(BattleWindow, APackageFirstOpenedByAnAnswerInATowerBattleRaisesNothingOverIt) {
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
  game.Network().Delay(UrlConstant::GET_INFO_LETHAL_HEROES, 5);
  launcher->ShowLethalHeroes(true);
  LoadingController::Instance().HideWaiting();
  game.Tap("btnStart");
  game.WaitFor("btnOkay", 8s);
  game.Tap("btnOkay");
  BattleScreenPlayer player(game);
  player.WaitForBattle();
  game.Wait(10s);
  game.Settle();
  EXPECT_EQ(game.Requests().Count(UrlConstant::GET_INFO_LETHAL_HEROES), asked + 1) << "the held answer has come";
  EXPECT_FALSE(LoadingController::Instance().CheckWating()) << "a wait stayed over the battle";
  EXPECT_FALSE(launcher->LethalHeroes.IsOpen()) << "the package opened over the battle";
}

}  // namespace
}  // namespace vorn
