// Whatever a screen's buttons buy, the player's holdings follow the server: with every price of the server moved
// behind the screens' backs, each declared route's buttons are tapped and their purchases confirmed, and the holdings
// are the server's after each.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/screen_registry.h"
#include "core/player/gift_counters.h"
#include "tests/support/game.h"
#include "tests/support/town_walk.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

/// The question that a purchase asks before it is sent.
constexpr const char* kConfirm = "Popups/PopupAlert/Panel/Row/btnConfirm";
constexpr auto kRevealSeconds = 10s;

/// Every counter that the bag's answer carries, which the sandbox's account holds as well.
std::vector<std::string> carriedCounters() {
  std::vector<std::string> kinds;
  for (const GiftCounter& row : GiftCounters()) {
    if (row.bag == Bag::Carries) kinds.emplace_back(row.kind);
  }
  return kinds;
}

/// A purchase's question names its price; one that names none, as leaving the guild, asks for no purchase.
bool namesAPrice(const std::string& question) {
  return std::ranges::any_of(question, [](char letter) { return letter >= '0' && letter <= '9'; });
}

class ChargesOfRoute : public testing::TestWithParam<ScreenRoute> {};

TEST_P(ChargesOfRoute, TheHoldingsAreTheServersAfterEachPurchase) {
  const ScreenRoute& route = GetParam();
  Game game(Account::Veteran, [&](Game& game) { PrepareForRoute(game, route); });
  CloseWithEscape(game, "the town");
  game.Sandbox().Order({{"op", "price_cut"}, {"less", 1}});
  if (!OpenRoute(game, route)) return;
  const std::vector<std::string> counters = carriedCounters();
  TapEachButtonOfTheRoute(game, route, [&](const std::string& button) {
    SCOPED_TRACE(button);
    if (game.CanTap(kConfirm) && namesAPrice(game.AlertText())) game.TapAndSettle(kConfirm);
    // A reveal hands out what a spin gave on its schedule.
    game.Wait(kRevealSeconds);
    game.Settle();
    game.ExpectStockMatchesServer(counters);
    CloseWithEscape(game, button);
  });
  // Closing the screen hands out whatever its reveals still hold.
  CloseWithEscape(game, route.name);
  game.Settle();
  game.ExpectStockMatchesServer(counters);
}

INSTANTIATE_TEST_SUITE_P(Routes, ChargesOfRoute, testing::ValuesIn(ScreenRoutes::All()), RouteName);

}  // namespace
}  // namespace vorn
