// A hosted battle is settled as the host ends it, in every mode of the host's own list: its result is paid and stored
// in that step, whether or not the client reports it, so neither a new battle nor a restart can wipe it out. A battle
// that a killed sandbox left open is given back as the next one starts, and its player is free to play again.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "tests/support/network/hosted_players.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/network/scripted_peer.h"
#include "tests/support/network/zone_load.h"

namespace vorn {
namespace {

/// Longer than any zone waits before a lone player meets the computer.
constexpr double kLongestSearch = 31;

class HostedSettling : public HostedPlayers {
 protected:
  /// The players ask for a battle in the zone at once, and start the one that they are given, paid: a lone player
  /// meets the computer or the zone's boss, and two meet each other. Gives whether it began for all of them.
  bool startBattle(const std::vector<Player*>& players, const std::string& zone) {
    for (Player* player : players) {
      player->peer = std::make_unique<ScriptedPeer>(sandbox, zone, player->name);
      if (!ZoneLoad::AskAlone(*player->caller, *player->peer, zone)) {
        ADD_FAILURE() << "the test does not know how to open a battle in " << zone;
        return false;
      }
    }
    const auto loaded = [&] {
      return std::ranges::all_of(players, [](Player* player) {
        player->peer->Poll();
        return player->peer->Last(ServerCommand::CLIENT_LOAD_ASSET).has_value();
      });
    };
    for (double waited = 0; waited < kLongestSearch && !loaded(); waited += 0.5) {
      now += 0.5;
      sandbox.Order({{"op", "tick"}});
    }
    if (!loaded()) return false;
    for (Player* player : players) player->peer->SendToRoom(ServerCommand::INIT_GAME);
    for (Player* player : players) {
      EXPECT_EQ(ZoneLoad::PayForStart(*player->caller, zone), 1) << "the start was not paid";
      player->peer->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
    }
    return std::ranges::all_of(players,
                               [&](Player* player) { return record(*player, zone).GetString("stage") == "paid"; });
  }
  bool startBattle(Player& player, const std::string& zone) { return startBattle(std::vector{&player}, zone); }

  /// Leaves the running battle, which loses it, and reports nothing.
  void lose(Player& player) {
    player.peer->SendToRoom(ServerCommand::EXIT_GAME);
    EXPECT_TRUE(player.peer->Last(ServerCommand::EXIT_GAME));
  }

  std::string wallet(const Player& player) {
    return sandbox.ReadDocument("accounts", player.name).GetDictionary("items").ToJson();
  }

  std::vector<std::string> zones() {
    std::vector<std::string> all;
    for (const RealtimeObject& mode : sandbox.Order({{"op", "hosted_modes"}}).GetArray("modes").Objects()) {
      all.push_back(mode.GetString("zone"));
    }
    EXPECT_GE(all.size(), 7u);
    return all;
  }
};

// A loss that the client never reports counts as the battle ends: the player who asks for the next battle at once, or
// who comes back after the sandbox has stopped, finds it paid, and its report, whenever it comes, is answered once.
TEST_F(HostedSettling, AnUnreportedLossCountsBeforeTheNextBattleAndAfterARestart) {
  for (const std::string& zone : zones()) {
    for (const bool restart : {false, true}) {
      SCOPED_TRACE(fmt::format("{}, {}", zone, restart ? "after a restart" : "before the next battle"));
      Player player = newPlayer();
      ASSERT_TRUE(startBattle(player, zone)) << "no battle began";
      const int64_t battle = record(player, zone).GetLong("battle");
      lose(player);
      EXPECT_EQ(record(player, zone).GetString("stage"), "paid_out") << "the loss waits for a report";
      EXPECT_FALSE(record(player, zone).GetBool("won"));
      if (restart) {
        sandbox.Kill();
        sandbox.Restart();
        EXPECT_EQ(record(player, zone).GetLong("battle"), battle);
        EXPECT_EQ(record(player, zone).GetString("stage"), "paid_out") << "the loss went with the process";
      } else {
        player.peer->Clear();
        ASSERT_TRUE(startBattle(player, zone)) << "the next battle did not begin";
        EXPECT_NE(record(player, zone).GetLong("battle"), battle);
        EXPECT_EQ(ZoneLoad::ReportEnd(*player.caller, zone).GetInt("code"), 1) << "the next battle wiped the loss out";
        lose(player);
      }
      EXPECT_EQ(ZoneLoad::ReportEnd(*player.caller, zone).GetInt("code"), 1) << "the late report was not answered";
      EXPECT_NE(ZoneLoad::ReportEnd(*player.caller, zone).GetInt("code"), 1) << "answered twice";
      now += 200;
    }
  }
}

// A sandbox killed in the middle of a battle gives back, as it starts again, what each player paid for that battle,
// alone or against another player; the battle counts nothing, and each player can start another, which costs what the
// first did.
TEST_F(HostedSettling, ABattleThatAKilledSandboxLeftOpenIsGivenBackAndItsPlayersAreFree) {
  for (const RealtimeObject& mode : sandbox.Order({{"op", "hosted_modes"}}).GetArray("modes").Objects()) {
    const std::string zone = mode.GetString("zone");
    for (const size_t count : {1u, 2u}) {
      if (count == 2 && !mode.GetBool("players_meet")) continue;
      SCOPED_TRACE(fmt::format("{}, {} player(s)", zone, count));
      std::vector<Player> players;
      for (size_t index = 0; index < count; ++index) players.push_back(newPlayer());
      std::vector<Player*> seated;
      std::vector<std::string> before;
      for (Player& player : players) {
        seated.push_back(&player);
        before.push_back(wallet(player));
      }
      ASSERT_TRUE(startBattle(seated, zone)) << "no battle began";
      std::vector<std::string> paid;
      for (const Player& player : players) paid.push_back(wallet(player));
      if (count == 2) ASSERT_EQ(players[0].peer->Room(), players[1].peer->Room()) << "the two did not meet";
      sandbox.Kill();
      sandbox.Restart();
      for (size_t index = 0; index < count; ++index) {
        Player& player = players[index];
        EXPECT_TRUE(record(player, zone).IsNullOrEmpty()) << player.name << "'s battle is still open";
        EXPECT_EQ(wallet(player), before[index]) << player.name << "'s price was not given back";
        EXPECT_NE(ZoneLoad::ReportEnd(*player.caller, zone).GetInt("code"), 1) << player.name << "'s result counted";
        EXPECT_TRUE(startBattle(player, zone)) << player.name << " is still held";
        if (count == 1)
          EXPECT_EQ(wallet(player), paid[index]) << "the next battle costs more, as if the first had ended";
        lose(player);
        now += 200;
      }
    }
  }
}

}  // namespace
}  // namespace vorn
