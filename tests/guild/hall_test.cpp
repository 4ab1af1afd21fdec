#include <gtest/gtest.h>

#include "app/main_game_controller.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

MainGameController& router() { return MainGameController::Instance(); }

TEST(Tour, GuildHall) {
  Game game;
  game.Tap("Guild");
  game.WaitFor("btnInfo");
  game.Wait(3s);
  game.TourPicture("guild_hall");
  EXPECT_TRUE(router().GuildHall.IsOpen());
}

}  // namespace
}  // namespace vorn
