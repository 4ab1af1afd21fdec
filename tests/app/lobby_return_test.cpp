// The way back from a battle loads the town under its loader and reopens the battle's lobby as the town's waiting
// action, asking as any opening from the town does. Whatever the lobby's answer does, the town's loader goes once the
// lobby's waits have ended: over the lobby that came, over the town that it left the player in, or under the alert that
// tells the player that it failed.

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/main_game_controller.h"
#include "app/scene_controller.h"
#include "app/screen_registry.h"
#include "battle/screen/game_main_basic.h"
#include "boot/loading_controller.h"
#include "core/constants/game_constants.h"
#include "engine/assets/scenes.h"
#include "tests/support/game.h"
#include "tests/support/lobby_preparations.h"
#include "tests/support/registered_kinds.h"
#include "tests/support/town_walk.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

enum class Answer { Comes, Refused, NeverComes };

struct LobbyReturn {
  std::string route;
  Answer answer;
};

void PrintTo(const LobbyReturn& lobby, std::ostream* out) { *out << lobby.route; }

/// The routes of the lobbies that a battle comes back to: for every battle, the lobby declared with it, or the route
/// of its way in.
std::vector<std::string> lobbiesOfBattles() {
  std::vector<std::string> lobbies;
  const auto add = [&](const std::string& route) {
    if (!route.empty() && std::ranges::find(lobbies, route) == lobbies.end()) lobbies.push_back(route);
  };
  const auto battles =
      RegisteredKinds([](const Component& sample) { return dynamic_cast<const GameMainBasic*>(&sample) != nullptr; });
  for (const std::string& battle : battles) {
    const auto& declared = ScreenRoutes::Lobbies();
    const auto lobby = std::ranges::find(declared, battle, &ScreenLobby::battle);
    if (lobby != declared.end()) {
      add(lobby->route);
      continue;
    }
    const auto& without = ScreenRoutes::Without();
    const auto way = std::ranges::find(without, battle, &ScreenWithoutRoute::screen);
    if (way != without.end()) add(way->way.route);
  }
  std::ranges::sort(lobbies);
  return lobbies;
}

std::vector<LobbyReturn> cases() {
  std::vector<LobbyReturn> all;
  for (const std::string& route : lobbiesOfBattles()) {
    for (const Answer answer : {Answer::Comes, Answer::Refused, Answer::NeverComes}) all.push_back({route, answer});
  }
  return all;
}

class BackFromBattle : public testing::TestWithParam<LobbyReturn> {};

TEST_P(BackFromBattle, TheTownsLoaderGoesWithTheLobbysWaits) {
  const LobbyReturn& lobby = GetParam();
  const auto& routes = ScreenRoutes::All();
  const auto route = std::ranges::find(routes, lobby.route, &ScreenRoute::name);
  ASSERT_NE(route, routes.end());
  Game game(Account::Veteran, [&](Game& world) { PrepareForLobby(world, lobby.route); });
  CloseWithEscape(game, "the town");
  LockstepNetwork& network = game.Network();
  if (lobby.answer == Answer::Refused) network.Refuse(LockstepNetwork::kAnyHttp).Always();
  if (lobby.answer == Answer::NeverComes) {
    network.Drop(LockstepNetwork::kAnyHttp).Always();
    network.Drop(LockstepNetwork::kConnect).Always();
  }
  MainGameController::Instance().AddEventLoadSceneHomeComplete(route->open);
  SceneController::Instance().LoadScene(GameConstants::HOME_SCENE, {}, Enums::TypeLoading::Slash);

  const LoadingController& loading = LoadingController::Instance();
  const auto lobbyShown = [&] { return ShownClasses().contains(route->screen); };
  const auto told = [&] { return !game.AlertText().empty(); };
  const auto ended = [&] {
    if (Scenes::ActiveName() != GameConstants::HOME_SCENE || loading.CheckHaveLoading()) return false;
    return lobby.answer == Answer::Comes ? lobbyShown() : lobby.answer == Answer::Refused || told();
  };
  for (int second = 0; second < 90 && !ended(); ++second) game.Wait(1s);
  game.Wait(2s);
  EXPECT_FALSE(loading.CheckSlashWating()) << "the town's loader stayed up";
  EXPECT_FALSE(loading.CheckWating()) << "the waiting overlay stayed up";
  switch (lobby.answer) {
    case Answer::Comes:
      EXPECT_TRUE(lobbyShown()) << route->screen << " did not come";
      EXPECT_FALSE(told()) << game.AlertText();
      break;
    case Answer::Refused:
      // A lobby that logs in to its zone first shows itself, and the refused pass of its login loses the connection.
      EXPECT_TRUE(!lobbyShown() || told()) << route->screen << " came on a refusal, and nothing was told";
      if (!lobbyShown()) {
        EXPECT_TRUE(MainGameController::Instance().infoUser.IsOpen())
            << "the town that the player was left in has no bar";
      }
      for (const std::string& error : game.TakeLoggedErrors()) EXPECT_THAT(error, testing::HasSubstr("no zone pass"));
      break;
    case Answer::NeverComes:
      EXPECT_TRUE(told()) << "the player was not told";
      break;
  }
  network.ClearRules();
}

std::string caseName(const testing::TestParamInfo<LobbyReturn>& info) {
  constexpr const char* kAnswers[] = {"Comes", "Refused", "NeverComes"};
  return info.param.route + kAnswers[static_cast<int>(info.param.answer)];
}

INSTANTIATE_TEST_SUITE_P(Lobbies, BackFromBattle, testing::ValuesIn(cases()), caseName);

}  // namespace
}  // namespace vorn
