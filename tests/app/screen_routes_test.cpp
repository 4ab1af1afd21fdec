// Every screen that the client has is reached from the town by a declared route, or declared beside its opener as one
// that opens only from inside another screen or a battle, or only for some accounts, with the reason. A new screen
// thus fails here until it is given one or the other.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/screen_registry.h"
#include "engine/scene/component_types.h"
#include "tests/support/screens.h"

namespace vorn {
namespace {

TEST(ScreenRoutes, EveryScreenOfTheClientIsOpenedByARouteOrDeclaredWithoutOne) {
  const Screens screens = AllScreens();
  ASSERT_FALSE(screens.empty());
  std::set<std::string> routed;
  for (const ScreenRoute& route : ScreenRoutes::All()) {
    EXPECT_TRUE(ComponentTypes::FactoryOf(route.screen))
        << "the route " << route.name << " opens " << route.screen << ", which the client does not register";
    routed.insert(route.screen);
  }
  std::set<std::string> withoutRoute;
  for (const ScreenWithoutRoute& declared : ScreenRoutes::Without()) {
    EXPECT_TRUE(screens.contains(declared.screen)) << declared.screen << " is declared without a route, but it is not "
                                                   << "a screen of the client";
    EXPECT_FALSE(routed.contains(declared.screen)) << declared.screen << " is declared without a route, but has one";
    EXPECT_FALSE(declared.reason.empty()) << declared.screen << " is declared without a route, and without a reason";
    EXPECT_TRUE(withoutRoute.insert(declared.screen).second) << declared.screen << " is declared twice without a route";
  }
  for (const std::string& screen : screens) {
    EXPECT_TRUE(routed.contains(screen) || withoutRoute.contains(screen))
        << screen << " is opened by no declared route, and not declared as one that opens only from inside another "
        << "screen or a battle, or only for some accounts";
  }
}

// The random players of the soak are held to reach every screen but these.
TEST(ScreenRoutes, AScreenThatNoPlayerOpensIsAScreenOfTheClientDeclaredOnceWithTheReason) {
  const Screens screens = AllScreens();
  std::set<std::string> declared;
  for (const ScreenNoPlayerOpens& unopened : ScreenRoutes::NoPlayerOpens()) {
    EXPECT_TRUE(screens.contains(unopened.screen))
        << unopened.screen << " is declared as opened by no player, but it is not a screen of the client";
    EXPECT_FALSE(unopened.reason.empty()) << unopened.screen << " is declared as opened by no player without a reason";
    EXPECT_TRUE(declared.insert(unopened.screen).second) << unopened.screen << " is declared twice";
  }
}

TEST(ScreenRoutes, ALobbyIsOpenedByADeclaredRouteAndLeadsToABattleOfTheClient) {
  ASSERT_FALSE(ScreenRoutes::Lobbies().empty());
  for (const ScreenLobby& lobby : ScreenRoutes::Lobbies()) {
    EXPECT_TRUE(
        std::ranges::any_of(ScreenRoutes::All(), [&](const ScreenRoute& route) { return route.name == lobby.route; }))
        << "the lobby " << lobby.route << " is opened by no declared route";
    EXPECT_TRUE(ComponentTypes::FactoryOf(lobby.battle))
        << "the lobby " << lobby.route << " leads to " << lobby.battle << ", which the client does not register";
    EXPECT_FALSE(lobby.way.empty()) << "the lobby " << lobby.route << " says nothing of how its battle starts";
  }
}

}  // namespace
}  // namespace vorn
