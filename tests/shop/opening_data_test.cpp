// Screens whose opening waits for more than their own bundles: the data that they ask for once they are made, or the
// pictures that they show. The player waits behind the overlay until those are in.

#include <gtest/gtest.h>

#include <string>

#include "boot/loading_controller.h"
#include "core/constants/url_constant.h"
#include "tests/support/game.h"
#include "tests/support/town_walk.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

struct DataAskedOnOpening {
  const char* route;
  /// A request that the opening waits for: the screen's data, or a picture.
  const char* request;
};

void PrintTo(const DataAskedOnOpening& opening, std::ostream* out) { *out << opening.route; }

class ScreenOpening : public testing::TestWithParam<DataAskedOnOpening> {};

TEST_P(ScreenOpening, WaitsBehindTheOverlayUntilWhatItShowsIsIn) {
  const auto found = std::ranges::find_if(ScreenRoutes::All(),
                                          [](const ScreenRoute& route) { return route.name == GetParam().route; });
  ASSERT_NE(found, ScreenRoutes::All().end());
  const ScreenRoute& route = *found;
  Game game(Account::Veteran, [&](Game& game) { PrepareForRoute(game, route); });
  CloseWithEscape(game, "the town");
  const int asked = game.Requests().Count(GetParam().request);
  game.Network().Delay(GetParam().request, 4);
  route.open();
  game.Wait(2s);
  EXPECT_TRUE(LoadingController::Instance().CheckWating()) << "the overlay came down before " << GetParam().request;
  game.Wait(4s);
  game.Settle();
  EXPECT_EQ(game.Requests().Count(GetParam().request), asked + 1);
  EXPECT_FALSE(LoadingController::Instance().CheckWating()) << "the overlay stayed up after " << GetParam().request;
  EXPECT_TRUE(ShownClasses().contains(route.screen)) << route.screen << " did not open";
}

INSTANTIATE_TEST_SUITE_P(Data, ScreenOpening,
                         testing::Values(DataAskedOnOpening{"BagItem", UrlConstant::GET_DATA_BAG_ITEM},
                                         DataAskedOnOpening{"CheckInDaily", UrlConstant::GET_DATA_CHECK_IN_VER2},
                                         DataAskedOnOpening{"ComebackOffer", UrlConstant::GET_INFO_COMEBACK_OFFER},
                                         DataAskedOnOpening{"EventTournament", "asset/event_season/tournament_bg.png"}),
                         [](const testing::TestParamInfo<DataAskedOnOpening>& info) { return info.param.route; });

}  // namespace
}  // namespace vorn
