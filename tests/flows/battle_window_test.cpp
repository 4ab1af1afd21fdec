// A battle owns the window: what was asked for before it raises nothing over it when its answer comes.

#include <gtest/gtest.h>

#include "app/dev_modules.h"
#include "app/main_game_controller.h"
#include "boot/loading_controller.h"
#include "core/constants/url_constant.h"
#include "engine/ui/button.h"
#include "rewards/offers/lethal_heroes_controller.h"
#include "tests/rewards/offer_flags.h"
#include "tests/support/battle_player.h"
#include "tests/support/game.h"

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

}  // namespace
}  // namespace vorn
