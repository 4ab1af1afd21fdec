// Every declared route of a screen has its picture, so that the tap sweep and the measure of the slowest frame, which
// walk the pictures, reach every screen that the router declares.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/screen_registry.h"
#include "boot/loading_controller.h"
#include "core/encrypt_extension.h"
#include "engine/net/web_request.h"
#include "engine/scene/camera.h"
#include "net/wait_hold.h"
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

// The first answer after a route's tap, refused, unreadable or timed out, leaves no waiting overlay up, and the route
// opens its screen after.
class SpoiltFirstAnswerOfRoute : public testing::TestWithParam<ScreenRoute> {};

TEST_P(SpoiltFirstAnswerOfRoute, LeavesNoWaitAndTheRouteOpensAfter) {
  const ScreenRoute& route = GetParam();
  Game game(Account::Veteran, [&](Game& game) { PrepareForRoute(game, route); });
  CloseWithEscape(game, "the town");
  LockstepNetwork& network = game.Network();
  const char* const any = LockstepNetwork::kAnyHttp;
  const std::function<void()> spoilers[] = {
      [&] { network.ReplaceBody(any, EncryptExtension::Encrypt("{\"code\":0,\"msg\":\"refused\"}")); },
      [&] { network.ReplaceBody(any, EncryptExtension::Encrypt("{\"code\":1,\"da")); },
      [&] { network.Fail(any, WebError::kTimeout); },
  };
  for (size_t spoiler = 0; spoiler < std::size(spoilers); ++spoiler) {
    spoilers[spoiler]();
    route.open();
    game.Settle();
    game.Wait(8s);
    game.Settle();
    network.ClearRules(any);
    EXPECT_FALSE(LoadingController::Instance().CheckWating()) << route.name << ", answer " << spoiler;
    if (!game.AlertText().empty()) {
      game.ConfirmAlert();
      game.RunToHome();
    }
    CloseWithEscape(game, route.name);
  }
  OpenRoute(game, route);
}

INSTANTIATE_TEST_SUITE_P(Routes, SpoiltFirstAnswerOfRoute, testing::ValuesIn(ScreenRoutes::All()), RouteName);

// A screen can still be open when another way leads to it again, as when a back that went to the town left it behind:
// the second opening leaves no waiting overlay up and the screen shown.
class RouteTakenAgain : public testing::TestWithParam<ScreenRoute> {};

TEST_P(RouteTakenAgain, WhileItsScreenIsOpenLeavesNoWait) {
  const ScreenRoute& route = GetParam();
  Game game(Account::Veteran, [&](Game& game) { PrepareForRoute(game, route); });
  CloseWithEscape(game, "the town");
  ASSERT_TRUE(OpenRoute(game, route));
  route.open();
  game.Settle();
  game.Wait(8s);
  game.Settle();
  EXPECT_FALSE(LoadingController::Instance().CheckWating());
  EXPECT_TRUE(ShownClasses().contains(route.screen));
}

INSTANTIATE_TEST_SUITE_P(Routes, RouteTakenAgain, testing::ValuesIn(ScreenRoutes::All()), RouteName);

// The waiting overlay is up while anything holds it, and only then. A route taken while another wait is under way (a
// request sent from elsewhere, a picture's download) opens its screen with the overlay still up, since that wait has
// not ended, and the overlay comes down once it does: a screen that took the overlay down by hand would let the player
// tap what the other wait is for.
class RouteBesideAnotherWait : public testing::TestWithParam<ScreenRoute> {};

TEST_P(RouteBesideAnotherWait, LeavesTheOverlayToItsHolders) {
  const ScreenRoute& route = GetParam();
  Game game(Account::Veteran, [&](Game& game) { PrepareForRoute(game, route); });
  CloseWithEscape(game, "the town");
  WaitHold other = WaitHold::Show();
  ASSERT_TRUE(other);
  route.open();
  game.Settle();
  game.Wait(8s);
  game.Settle();
  EXPECT_TRUE(LoadingController::Instance().CheckWating()) << "the overlay came down under another wait";
  EXPECT_TRUE(ShownClasses().contains(route.screen)) << route.screen << " did not open";
  other.Release();
  game.Settle();
  EXPECT_FALSE(LoadingController::Instance().CheckWating()) << "the overlay stayed up after every wait had ended";
}

INSTANTIATE_TEST_SUITE_P(Routes, RouteBesideAnotherWait, testing::ValuesIn(ScreenRoutes::All()), RouteName);

// On a squarer window the screens whose panels stand on the foot of the design canvas, with only a row of buttons
// under some, keep that room under them rather than stopping where the design canvas would end.
struct TallPanels {
  const char* route;
  std::vector<std::pair<const char*, float>> roomUnder;
};

class PanelsOnASquarerWindow : public testing::TestWithParam<TallPanels> {};

TEST_P(PanelsOnASquarerWindow, FollowItDown) {
  const auto& routes = ScreenRoutes::All();
  const auto route =
      std::find_if(routes.begin(), routes.end(), [&](const ScreenRoute& r) { return r.name == GetParam().route; });
  ASSERT_NE(route, routes.end());
  setenv("VORN_SCREEN", "1300x975", 1);
  Game game(Account::Veteran, [&](Game& game) { PrepareForRoute(game, *route); });
  unsetenv("VORN_SCREEN");
  CloseWithEscape(game, "the town");
  ASSERT_TRUE(OpenRoute(game, *route));
  game.Settle();
  for (const auto& [name, room] : GetParam().roomUnder) {
    const Ref<Node> panel = game.Find(name);
    ASSERT_TRUE(panel) << name;
    EXPECT_NEAR(panel->ScreenRect().Min().y, room * Screen::CanvasScale(), 4 * Screen::CanvasScale()) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(, PanelsOnASquarerWindow,
                         testing::Values(TallPanels{"ArenaPVE", {{"Player", 170}, {"Ranking", 110}}},
                                         TallPanels{"ArenaPVP", {{"Player", 170}, {"Ranking", 110}}},
                                         TallPanels{"ArenaSkill", {{"Season", 320}, {"Teams", 240}, {"Track", 14}}},
                                         TallPanels{"Guild", {{"Info", 70}}},
                                         TallPanels{"ClubWar", {{"Club", 19}, {"Top", 19}}}),
                         [](const testing::TestParamInfo<TallPanels>& info) { return std::string(info.param.route); });

}  // namespace
}  // namespace vorn
