// Every lobby's battle takes the window: a lobby that searches and is switched off meanwhile calls its search off, and
// a battle that comes finds nothing over it. And every lobby's battle is paid as the server charges it.

#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/basic_module.h"
#include "app/screen_ref.h"
#include "app/screen_registry.h"
#include "core/player/gift_counters.h"
#include "core/player/user_info.h"
#include "engine/scene/component_types.h"
#include "engine/scene/stage.h"
#include "tests/support/battle_window.h"
#include "tests/support/game.h"
#include "tests/support/lobby_preparations.h"
#include "tests/support/screens.h"
#include "ui/widgets/lobby_search.h"

namespace vorn {

void PrintTo(const ScreenLobby& lobby, std::ostream* out) { *out << lobby.route; }

namespace {

using namespace std::chrono_literals;

const ScreenRoute& routeNamed(const std::string& name) {
  const std::vector<ScreenRoute>& routes = ScreenRoutes::All();
  return *std::ranges::find(routes, name, &ScreenRoute::name);
}

/// The open screen of the class.
Ref<BasicModule> openScreenOf(const std::string& screen) {
  for (const Ref<Node>& root : Stage::Roots()) {
    for (const Ref<BasicModule>& module : root->GetAllInChildren<BasicModule>()) {
      if (ComponentTypes::Of(*module).name == screen) return module;
    }
  }
  return nullptr;
}

void tapInTurn(Game& game, const std::vector<std::string>& steps) {
  for (const std::string& step : steps) {
    game.WaitFor(step, 8s);
    game.Tap(step);
  }
}

/// Opens the lobby's route and goes on to the lobby; its screen, or none when it did not open.
Ref<BasicModule> openLobby(Game& game, const ScreenLobby& lobby) {
  const ScreenRoute& route = routeNamed(lobby.route);
  route.open();
  game.WaitUntil([&] { return OpenScreens().contains(route.screen); }, 10s, route.screen);
  game.Settle();
  tapInTurn(game, lobby.approach);
  return openScreenOf(route.screen);
}

/// The lobby's search, when it is searching.
bool searching(const Ref<BasicModule>& screen) {
  const Ref<LobbySearch> search = screen->GetNode()->Get<LobbySearch>();
  return search && search->IsSearching();
}

class LobbyBattleWindow : public testing::TestWithParam<ScreenLobby> {};

// Each declared lobby, its battle started by its own way in with no rival about: either it searches, and then a
// screen that takes its place and switches it off (as the cash shop reached from its bar does) calls the search off
// over the lobby's connection, or its battle comes with nothing over it. The lobby itself stays for its battle.
TEST_P(LobbyBattleWindow, ASearchEndsWithItsLobbyOrTheBattleComesWithNothingOverIt) {
  const ScreenLobby& lobby = GetParam();
  Game game(Account::Veteran, [&](Game& world) { PrepareForLobby(world, lobby.route); });
  const Ref<BasicModule> screen = openLobby(game, lobby);
  ASSERT_TRUE(screen);
  const ScreenRegistry::Entry* entry = ScreenRegistry::Of(screen->GetNode());
  ASSERT_TRUE(entry) << lobby.route << " is not in the registry";
  // It is what the lobby is, not what its registration says, that keeps it for its battle.
  const ScreenRole registered = entry->role;
  ScreenRegistry::Register(*entry->slot, {});
  EXPECT_TRUE(entry->StaysForBattle()) << "the launch of its own battle would close the lobby";
  ScreenRegistry::Register(*entry->slot, registered);

  tapInTurn(game, lobby.way);
  game.WaitUntil([&] { return searching(screen) || OpenScreens().contains(lobby.battle); }, 8s,
                 "a search or the battle");
  if (!searching(screen)) {
    game.Settle();
    EXPECT_THAT(OverTheBattle(), testing::IsEmpty()) << "over the battle of " << lobby.route;
    return;
  }
  game.Settle();
  const std::vector<RequestLog::Entry> before = game.Requests().All();
  const auto asked = std::ranges::find_if(before.rbegin(), before.rend(),
                                          [](const RequestLog::Entry& sent) { return !sent.zone.empty(); });
  ASSERT_NE(asked, before.rend()) << "the search went to no zone";
  screen->GetNode()->SetActive(false);
  game.Settle();
  EXPECT_FALSE(searching(screen));
  const std::vector<RequestLog::Entry>& after = game.Requests().All();
  const bool calledOff =
      std::any_of(after.begin() + static_cast<std::ptrdiff_t>(before.size()), after.end(),
                  [&](const RequestLog::Entry& sent) { return sent.zone == asked->zone && sent.name != asked->name; });
  EXPECT_TRUE(calledOff) << "the server was not told that the search of " << lobby.route << " (" << asked->name
                         << ") is off";
}

INSTANTIATE_TEST_SUITE_P(EveryLobby, LobbyBattleWindow, testing::ValuesIn(ScreenRoutes::Lobbies()),
                         [](const testing::TestParamInfo<ScreenLobby>& info) { return info.param.route; });

/// The kinds of the counters that gifts raise, the code's own table of them, that the client holds as the server does.
std::set<std::string_view> countersHeldAsTheServerHolds(const JsonMap& items) {
  std::set<std::string_view> kinds;
  for (const GiftCounter& row : GiftCounters()) {
    if (row.counter->Value() == items.GetLong(row.kind)) kinds.insert(row.kind);
  }
  return kinds;
}

JsonMap serverItems(Game& game) {
  return game.Sandbox().ReadDocument("accounts", UserInfo::SmartFoxName()).GetDictionary("items");
}

/// A lobby, and by how much every price of the server is cut behind its back.
using ChargedLobby = std::tuple<ScreenLobby, int>;

class LobbyCharges : public testing::TestWithParam<ChargedLobby> {};

// Each declared lobby, its battle started by its own way in with the server's prices as they are, and again with every
// one of them moved behind the lobby's back: once the battle has come, before anything is read again, the player's
// holdings are the server's, whether an answer or the lobby's connection told of the charge, and so is every counter
// that the client held as the server did before, the lobby's own tickets among them.
TEST_P(LobbyCharges, TheHoldingsAreTheServersOnceTheBattleHasCome) {
  const auto& [lobby, cut] = GetParam();
  Game game(Account::Veteran, [&](Game& world) { PrepareForLobby(world, lobby.route); });
  const Ref<BasicModule> screen = openLobby(game, lobby);
  ASSERT_TRUE(screen);
  game.Sandbox().Order({{"op", "price_cut"}, {"less", cut}});
  const std::set<std::string_view> known = countersHeldAsTheServerHolds(serverItems(game));
  tapInTurn(game, lobby.way);
  // A lobby that searches meets the computer.
  game.WaitUntil([&] { return OpenScreens().contains(lobby.battle); }, 40s, "the battle");
  game.Settle();
  game.ExpectStockMatchesServer();
  const JsonMap items = serverItems(game);
  for (const GiftCounter& row : GiftCounters()) {
    if (known.contains(row.kind)) EXPECT_EQ(row.counter->Value(), items.GetLong(row.kind)) << row.kind;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLobby, LobbyCharges,
                         testing::Combine(testing::ValuesIn(ScreenRoutes::Lobbies()), testing::Values(0, 1)),
                         [](const testing::TestParamInfo<ChargedLobby>& info) {
                           return std::get<0>(info.param).route + (std::get<1>(info.param) == 0 ? "" : "_PricesCut");
                         });

}  // namespace
}  // namespace vorn
