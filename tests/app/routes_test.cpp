// Every declared route of a screen has its picture, so that the tap sweep and the measure of the slowest frame, which
// walk the pictures, reach every screen that the router declares.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "app/screen_registry.h"
#include "tests/support/game.h"
#include "tests/support/town_walk.h"

namespace vorn {
namespace {

/// "BuyGold" as "screen_buy_gold".
std::string pictureName(const std::string& route) {
  std::string name = "screen";
  for (const char c : route) {
    if (std::isupper(static_cast<unsigned char>(c))) name += '_';
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name;
}

// The suite is named so that the sweeps over the pictures, which look for `Tour.*`, find these.
class Tour : public testing::TestWithParam<ScreenRoute> {};

TEST_P(Tour, Screen) {
  Game game(Account::Veteran, [](Game& game) { PrepareForRoute(game, GetParam()); });
  CloseWithEscape(game, "the town");
  ASSERT_TRUE(OpenRoute(game, GetParam()));
  game.TourPicture(pictureName(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(, Tour, testing::ValuesIn(ScreenRoutes::All()), RouteName);

}  // namespace
}  // namespace vorn
