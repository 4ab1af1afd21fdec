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

// A screen that no route opens is swept by its way in (a route, or the town, and the taps from there; a route alone
// for a screen that opens with the route's), or by its lobby's, so that the numbers of its answers and messages are
// tried at their ends; one that taps cannot reach says why.
// One to a line, so that each leaves by a line of its own.
// clang-format off
/// Screens that taps reach but whose way in is not declared yet: the way asks for a stocked bag, finished quests, a
/// chosen row, or steps that lead elsewhere under the tests' veteran. The list only shrinks.
const std::set<std::string> kWithoutAWayYet = {
    "GameMainBoss",
    "PopupAdsX2Gift",
};
// clang-format on

TEST(ScreenRoutes, AScreenWithoutARouteHasAWayInALobbyOrTheReasonThatTapsCannotReachIt) {
  const auto isRoute = [](const std::string& name) {
    return std::ranges::any_of(ScreenRoutes::All(), [&](const ScreenRoute& route) { return route.name == name; });
  };
  for (const ScreenWithoutRoute& declared : ScreenRoutes::Without()) {
    const ScreenWay& way = declared.way;
    const bool isBattleOfALobby = std::ranges::any_of(
        ScreenRoutes::Lobbies(), [&](const ScreenLobby& lobby) { return lobby.battle == declared.screen; });
    const bool hasWay = !way.route.empty() || !way.taps.empty();
    const bool known = kWithoutAWayYet.contains(declared.screen);
    EXPECT_TRUE(hasWay || isBattleOfALobby || !way.untapped.empty() || known)
        << declared.screen << " has no way in, is the battle of no lobby, and does not say why taps cannot reach it";
    EXPECT_FALSE(known && (hasWay || isBattleOfALobby || !way.untapped.empty()))
        << declared.screen << " is reached now: it leaves the list of screens without a way";
    if (!hasWay) continue;
    EXPECT_TRUE(way.route.empty() || isRoute(way.route))
        << declared.screen << " is reached from " << way.route << ", which is no route";
    EXPECT_TRUE(way.untapped.empty()) << declared.screen << " has a way in, and says that taps cannot reach it";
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
