#include "campaign/tutorial/tutorial_state.h"
#include "tests/support/tutorial_player.h"

namespace vorn {
namespace {

int step() { return TutorialState::STEP_TUTORIAL; }

TEST(Tour, Tutorial) {
  Game game(Account::New);
  TutorialPlayer player(game);
  std::string last;
  int count = 0;
  player.beforeAction = [&](std::string_view what) {
    const std::string name = fmt::format("{}_{}", step(), what);
    if (name != std::exchange(last, name) || what == "hand")
      game.TourPicture(fmt::format("tutorial_{:02}_{}", ++count, name));
  };
  player.PlayToEnd();
  player.PlayOne();
}

}  // namespace
}  // namespace vorn
