#include <gtest/gtest.h>

#include "app/main_game_controller.h"
#include "core/constants/url_constant.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

void openLandWar(Game& game) {
  game.Tap("Miner/Button");
  game.WaitFor("LandWarController/Controller/Search/btnFind");
  game.Settle();
}

TEST(Tour, LandWarOwnLand) {
  Game game(Account::Veteran);
  openLandWar(game);
  game.Wait(2s);
  game.TourPicture("land_war_own_land");
}

}  // namespace
}  // namespace vorn
