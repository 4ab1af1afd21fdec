#include "battle/screen/fight_wait.h"

#include <gtest/gtest.h>

#include <functional>

#include "boot/loading_controller.h"
#include "net/outages.h"
#include "tests/support/game.h"

namespace vorn {
namespace {

using namespace std::chrono_literals;

/// Stands for the lobby that awaits the fight, on whose node the patience runs.
class AwaitingLobby : public Component {};
REGISTER_COMPONENT(AwaitingLobby)

/// One of the ways in which a lobby's wait for its fight ends.
struct FightEnd {
  const char* name;
  std::function<void(FightWait&, Node& lobby, Game&)> end;
};

class EndOfAFight : public testing::TestWithParam<FightEnd> {};

// The lobby waits behind the overlay from the confirmed line-up until the fight ends, and no longer, whichever way it
// ends: left up, the overlay would take every tap of the lobby or of whatever came in its place.
TEST_P(EndOfAFight, TakesItsOverlayDown) {
  Game game(Account::Veteran);
  game.Settle();
  const Ref<Node> lobby = Node::Create("Lobby");
  FightWait fight;
  fight.Begin(*lobby->Add<AwaitingLobby>(), [] {});
  game.Settle();
  ASSERT_TRUE(LoadingController::Instance().CheckWating());
  GetParam().end(fight, *lobby, game);
  game.Settle();
  EXPECT_FALSE(LoadingController::Instance().CheckWating());
  lobby->Destroy();
}

INSTANTIATE_TEST_SUITE_P(
    FightWait, EndOfAFight,
    testing::Values(FightEnd{"Launched", [](FightWait& fight, Node&, Game&) { fight.Launch({}, [] {}); }},
                    FightEnd{"GivenUp", [](FightWait& fight, Node&, Game&) { fight.GiveUp({}); }},
                    FightEnd{"OutOfPatience", [](FightWait&, Node&, Game& game) { game.Wait(16s); }},
                    FightEnd{"OutageTold", [](FightWait&, Node&, Game&) { Outages::Told(); }},
                    FightEnd{"LobbySwitchedOff", [](FightWait&, Node& lobby, Game&) { lobby.SetActive(false); }}),
    [](const testing::TestParamInfo<FightEnd>& info) { return info.param.name; });

}  // namespace
}  // namespace vorn
