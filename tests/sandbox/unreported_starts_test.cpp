// A battle that the client fights by itself is lost by the sandbox's own record when no report ends it: its start is
// lost once a new battle of the mode comes, or once the mode's longest battle has passed, whichever is first, and costs
// what the mode declares that a loss costs (the ancient treasure's life, the stored arena's elo), once. A win reported
// in time costs nothing, and a report that comes after its start was lost is refused: it neither pays nor costs again.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "core/constants/url_constant.h"
#include "sandbox/frame/resent_starts.h"
#include "tests/support/network/hosted_players.h"
#include "tests/support/network/reported_clients.h"

namespace vorn {
namespace {

class UnreportedStarts : public HostedPlayers {
 protected:
  const ReportedClient& client(const std::string& name) {
    for (const ReportedClient& each : KnownReportedClients()) {
      if (each.name == name) return each;
    }
    throw std::runtime_error("no client of " + name);
  }

  /// The mode's longest battle, as the sandbox's list of paying modes declares it.
  double longestBattle(const std::string& name) {
    for (const RealtimeObject& mode : sandbox.Order({{"op", "paying_modes"}}).GetArray("modes").Objects()) {
      if (mode.GetString("kind") == "reported" && mode.GetString("name") == name) {
        return mode.GetDouble("longest_battle");
      }
    }
    ADD_FAILURE() << "no reported mode " << name;
    return 0;
  }

  /// Past the window in which a start is the same one sent again: the next start is a new battle.
  void pastTheResentWindow() { pass(sandbox::kResentStartWindow + 2); }

  /// Moves the clock past the mode's longest battle, and lets the sandbox run its timers once.
  void pastTheLongestBattle(const std::string& name) {
    now += longestBattle(name) + 1;
    sandbox.Order({{"op", "tick"}});
  }

  static int lives(SandboxCaller& caller) {
    return caller.Get(UrlConstant::GET_INFO_ACIENT_TREASURE_V2)
        .GetDictionary("data")
        .GetDictionary("season")
        .GetInt("life")
        .Value();
  }

  static int floorReached(SandboxCaller& caller) {
    const JsonMap data = caller.Get(UrlConstant::GET_INFO_ACIENT_TREASURE_V2).GetDictionary("data");
    return data.GetDictionary("node").GetInt(data.GetDictionary("season").GetString("branch")).Value();
  }

  static int elo(SandboxCaller& caller) {
    return caller.Get(UrlConstant::GET_INFO_ARENA).GetDictionary("data").GetDictionary("info").GetInt("elo").Value();
  }
};

constexpr const char* kTreasure = "acient_treasure";
constexpr const char* kArena = "arena";

TEST_F(UnreportedStarts, ThreeAncientTreasureStartsNeverReportedSpendThreeLivesByTheNextStartAndByTheTimeBound) {
  const ReportedClient& treasure = client(kTreasure);
  Player player = newPlayer();
  treasure.prepare(*player.caller);
  ASSERT_EQ(lives(*player.caller), 3);

  treasure.start(*player.caller);
  EXPECT_EQ(lives(*player.caller), 3) << "the start took a life before its battle was lost";
  // The same start sent again by a client that lost the answer is the same battle, and no loss.
  now += sandbox::kResentStartWindow / 2;
  treasure.start(*player.caller);
  EXPECT_EQ(lives(*player.caller), 3) << "a start sent again lost the battle that it is";

  pastTheResentWindow();
  treasure.start(*player.caller);
  EXPECT_EQ(lives(*player.caller), 2) << "the next start did not lose the battle that no report ended";
  pastTheResentWindow();
  treasure.start(*player.caller);
  EXPECT_EQ(lives(*player.caller), 1) << "the next start did not lose the battle that no report ended";

  now += longestBattle(kTreasure) - 10;
  sandbox.Order({{"op", "tick"}});
  EXPECT_EQ(lives(*player.caller), 1) << "a battle was lost before its longest battle had passed";
  pastTheLongestBattle(kTreasure);
  EXPECT_EQ(lives(*player.caller), 0) << "the battle was not lost once its longest battle had passed";
  EXPECT_EQ(floorReached(*player.caller), 1) << "a lost battle moved the climb on";

  // Its report now is refused, and neither pays nor costs; with no life left no battle starts.
  EXPECT_NE(treasure.end(*player.caller, "", true).GetInt("code"), 1) << "a report after the loss was taken";
  EXPECT_EQ(floorReached(*player.caller), 1) << "a win reported after the loss paid";
  EXPECT_NE(player.caller->Signed(UrlConstant::START_GAME_ACIENT_TREASURE).GetInt("code"), 1)
      << "a battle started with no life left";
}

TEST_F(UnreportedStarts, AnAncientTreasureWinReportedInTimeCostsNoLifeAndALossReportedCostsOneOnce) {
  const ReportedClient& treasure = client(kTreasure);
  Player player = newPlayer();
  treasure.prepare(*player.caller);

  treasure.start(*player.caller);
  now += longestBattle(kTreasure) - 10;
  EXPECT_EQ(treasure.end(*player.caller, "", true).GetInt("code"), 1) << "a win reported in time was refused";
  EXPECT_EQ(lives(*player.caller), 3) << "a win cost a life";
  EXPECT_EQ(floorReached(*player.caller), 2) << "a win did not move the climb on";
  pastTheLongestBattle(kTreasure);
  EXPECT_EQ(lives(*player.caller), 3) << "a reported win was lost by its time bound";

  treasure.start(*player.caller);
  EXPECT_EQ(treasure.end(*player.caller, "", false).GetInt("code"), 1);
  EXPECT_EQ(lives(*player.caller), 2) << "a reported loss did not cost its life";
  EXPECT_NE(treasure.end(*player.caller, "", false).GetInt("code"), 1) << "a loss was reported twice";
  pastTheResentWindow();
  treasure.start(*player.caller);
  pastTheLongestBattle(kTreasure);
  EXPECT_EQ(lives(*player.caller), 1) << "the reported loss cost again, or the unreported start did not";
}

TEST_F(UnreportedStarts, ALossReportedAfterItsStartWasLostIsNotPaidTwice) {
  const ReportedClient& treasure = client(kTreasure);
  Player player = newPlayer();
  treasure.prepare(*player.caller);
  treasure.start(*player.caller);
  pastTheLongestBattle(kTreasure);
  ASSERT_EQ(lives(*player.caller), 2);
  EXPECT_NE(treasure.end(*player.caller, "", false).GetInt("code"), 1) << "a report after the loss was taken";
  EXPECT_EQ(lives(*player.caller), 2) << "the battle was lost twice";
  // And the next start finds no battle to lose.
  treasure.start(*player.caller);
  EXPECT_EQ(lives(*player.caller), 2) << "the battle was lost twice";
}

// A stopped sandbox takes the timers of its battles with it: a battle past its longest is lost as it is next asked for,
// by a report that is refused for it too.
TEST_F(UnreportedStarts, ABattleThatAStoppedSandboxLeftOpenIsLostPastItsLongestBattleAsItIsNextAskedFor) {
  const ReportedClient& treasure = client(kTreasure);
  Player player = newPlayer();
  treasure.prepare(*player.caller);
  treasure.start(*player.caller);
  sandbox.Kill();
  sandbox.Restart();
  pastTheLongestBattle(kTreasure);
  EXPECT_NE(treasure.end(*player.caller, "", true).GetInt("code"), 1) << "a report after its longest battle was taken";
  sandbox.Order({{"op", "tick"}});
  EXPECT_EQ(lives(*player.caller), 2) << "the battle past its longest was not lost";
  EXPECT_EQ(floorReached(*player.caller), 1) << "the late win paid";
}

TEST_F(UnreportedStarts, TheStoredArenasEloFallsForAFindThatNoReportEnded) {
  const ReportedClient& arena = client(kArena);
  Player player = newPlayer();
  const int first = elo(*player.caller);
  const std::string rival = arena.start(*player.caller);
  EXPECT_EQ(elo(*player.caller), first) << "the find moved the elo before its battle was lost";

  pastTheResentWindow();
  arena.start(*player.caller);
  const int second = elo(*player.caller);
  EXPECT_LT(second, first) << "the next find did not lose the battle that no report ended";

  pastTheLongestBattle(kArena);
  const int third = elo(*player.caller);
  EXPECT_LT(third, second) << "the find was not lost once its longest battle had passed";
  EXPECT_NE(arena.end(*player.caller, rival, true).GetInt("code"), 1) << "a win reported after the loss was taken";
  EXPECT_EQ(elo(*player.caller), third) << "a report after the loss moved the elo";

  // A win reported in time moves it up, once.
  pastTheResentWindow();
  const std::string named = arena.start(*player.caller);
  EXPECT_EQ(arena.end(*player.caller, named, true).GetInt("code"), 1);
  const int won = elo(*player.caller);
  EXPECT_GT(won, third) << "a reported win did not count";
  pastTheLongestBattle(kArena);
  EXPECT_EQ(elo(*player.caller), won) << "a reported win was lost by its time bound";
}

TEST_F(UnreportedStarts, EveryReportedModeRefusesAReportThatComesAfterItsLongestBattle) {
  int walked = 0;
  for (const RealtimeObject& mode : sandbox.Order({{"op", "paying_modes"}}).GetArray("modes").Objects()) {
    if (mode.GetString("kind") != "reported") continue;
    const std::string name = mode.GetString("name");
    SCOPED_TRACE(name);
    ++walked;
    EXPECT_GT(mode.GetDouble("longest_battle"), sandbox::kResentStartWindow) << "a start sent again finds it lost";
    const ReportedClient& each = client(name);
    Player player = newPlayer();
    if (each.prepare) each.prepare(*player.caller);
    const std::string named = each.start(*player.caller);
    pastTheLongestBattle(name);
    EXPECT_NE(each.end(*player.caller, named, true).GetInt("code"), 1) << "a report after its longest battle was taken";
  }
  EXPECT_GE(walked, 5);
}

}  // namespace
}  // namespace vorn
