// A lobby that the town waits for holds the waiting overlay itself until it is there: another wait that shared the
// showing and ends first, as a request sent from elsewhere does, leaves the town covered while the lobby's own answer
// is still on its way, since the player's taps there would go to a town that the lobby is about to cover.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "boot/loading_controller.h"
#include "core/constants/url_constant.h"
#include "net/wait_hold.h"
#include "tests/support/game.h"
#include "tests/support/town_walk.h"

namespace vorn {
namespace {

struct AwaitedLobby {
  const char* route;
  /// The first answer that the lobby waits for.
  std::string answer;
};

void PrintTo(const AwaitedLobby& lobby, std::ostream* out) { *out << lobby.route; }

class LobbyAwaited : public testing::TestWithParam<AwaitedLobby> {};

TEST_P(LobbyAwaited, KeepsTheTownCoveredWhenAnotherWaitEndsFirst) {
  const auto& routes = ScreenRoutes::All();
  const auto route = std::ranges::find(routes, std::string(GetParam().route), &ScreenRoute::name);
  ASSERT_NE(route, routes.end());
  Game game(Account::Veteran, [&](Game& game) { PrepareForRoute(game, *route); });
  CloseWithEscape(game, "the town");
  const LoadingController& loading = LoadingController::Instance();
  game.Network().Delay(GetParam().answer, 4);
  WaitHold other = WaitHold::Show();
  route->open();
  game.Wait(1s);
  other.Release();
  game.Wait(1s);
  EXPECT_FALSE(ShownClasses().contains(route->screen)) << "the lobby came before its delayed answer";
  EXPECT_TRUE(loading.CheckWating()) << "the town was uncovered while the lobby was still coming";
  game.Settle();
  game.Wait(3s);
  game.Settle();
  EXPECT_TRUE(ShownClasses().contains(route->screen)) << route->screen << " did not open";
  EXPECT_FALSE(loading.CheckWating()) << "the overlay stayed up over the lobby";
}

INSTANTIATE_TEST_SUITE_P(Lobbies, LobbyAwaited,
                         testing::Values(AwaitedLobby{"ArenaPVE", UrlConstant::GET_INFO_ARENA},
                                         AwaitedLobby{"ArenaPVP", UrlConstant::GET_INFO_ARENA_PVP},
                                         AwaitedLobby{"Tower", UrlConstant::GET_INFO_TOWER_VER_2},
                                         AwaitedLobby{"AcientTreasure", UrlConstant::GET_INFO_ACIENT_TREASURE_V2},
                                         AwaitedLobby{"NewPetEvent", UrlConstant::GET_DATA_NEW_PET_EVENT}),
                         [](const testing::TestParamInfo<AwaitedLobby>& info) { return info.param.route; });

}  // namespace
}  // namespace vorn
