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

// A fight given up stays given up whether or not an outage was told with it: a lobby may give it up with a word of its
// own, as the club boss's does when another member attacks first, and a start's answer or a battle that comes after is
// left rather than launched. Asking to watch lets the next battle launch again.
TEST(FightWait, WhatComesAfterTheGiveUpIsLeftWhetherOrNotAnOutageWasTold) {
  Game game(Account::Veteran);
  game.Settle();
  struct Case {
    const char* end;
    std::function<void(FightWait&)> giveUp;
  };
  const Case kCases[] = {
      {"given up by the lobby", [](FightWait& fight) { EXPECT_TRUE(fight.GiveUp({})); }},
      {"an outage told", [](FightWait&) { Outages::Told(); }},
  };
  for (const Case& test : kCases) {
    const Ref<Node> lobby = Node::Create("Lobby");
    FightWait fight;
    fight.Begin(*lobby->Add<AwaitingLobby>(), [] {});
    EXPECT_TRUE(fight.GoesOn({})) << test.end;
    test.giveUp(fight);
    int launched = 0;
    EXPECT_FALSE(fight.GoesOn({})) << test.end;
    fight.Launch({}, [&] { ++launched; });
    EXPECT_EQ(launched, 0) << test.end;
    EXPECT_FALSE(fight.GiveUp({})) << test.end << ": once";
    fight.Watch();
    fight.Launch({}, [&] { ++launched; });
    EXPECT_EQ(launched, 1) << test.end;
    lobby->Destroy();
  }
}

}  // namespace
}  // namespace vorn
