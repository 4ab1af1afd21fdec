// The battle host takes from the attacker only the swaps that the board offers, one a turn, and a skill's cast once a
// turn before it, in every mode that it hosts: the rules would play any two cells and any skill that is ready, as often
// as they are sent, and a client that sent more would deal damage that no player can.

#include <gtest/gtest.h>

#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "tests/support/network/board_moves.h"
#include "tests/support/network/hosted_players.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/network/scripted_peer.h"
#include "tests/support/network/zone_load.h"

namespace vorn {
namespace {

using namespace board_moves;

class HostedMoves : public HostedPlayers {
 protected:
  /// A new player of its own guild, logged in to the zone.
  Player enter(const std::string& zone) {
    Player player = newPlayer();
    player.peer = std::make_unique<ScriptedPeer>(sandbox, zone, player.name);
    return player;
  }

  /// The board, the countdown and the pieces of the turn as the host holds them.
  RealtimeObject battleOf(const Player& player, const std::string& zone) {
    return sandbox.Order({{"op", "hosted_battle"}, {"zone", zone}, {"name", player.name}});
  }
};

TEST_F(HostedMoves, EveryHostedModeRefusesASwapThatTheBoardDoesNotOffer) {
  const std::vector<std::string> zones = sandbox.Order({{"op", "hosted_zones"}}).GetStringArray("zones");
  ASSERT_GE(zones.size(), 7u);
  for (const std::string& zone : zones) {
    SCOPED_TRACE(zone);
    Player player = enter(zone);
    ASSERT_TRUE(ZoneLoad::AskAlone(*player.caller, *player.peer, zone)) << "the test does not know this zone";
    for (double waited = 0; waited < kLongestSearch && !player.peer->Last(ServerCommand::CLIENT_LOAD_ASSET);) {
      pass(0.5);
      waited += 0.5;
      player.peer->Poll();
    }
    ASSERT_TRUE(player.peer->Last(ServerCommand::CLIENT_LOAD_ASSET)) << "no battle opened";
    player.peer->SendToRoom(ServerCommand::INIT_GAME);
    const auto init = player.peer->Last(ServerCommand::INIT_GAME);
    ASSERT_TRUE(init);
    ASSERT_EQ(init->GetString("name_attack"), player.name);
    ASSERT_EQ(ZoneLoad::PayForStart(*player.caller, zone), 1) << "the start was not paid";
    player.peer->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);

    const Grid grid = GridOf(init->GetArray("board"));
    const auto far = FindPair(grid, 2, true, false);
    const auto idle = FindPair(grid, 1, false);
    const auto good = FindPair(grid, 1, true);
    ASSERT_TRUE(far && idle && good);
    const struct {
      const char* what;
      RealtimeObject swap;
    } kBadMoves[] = {
        {"cells apart whose exchange lines up three", SwapOf(far->first, far->second)},
        {"neighbours that line up nothing", SwapOf(idle->first, idle->second)},
        {"a cell with itself", SwapOf(far->first, far->first)},
        {"a cell off the board", SwapOf({3, 6}, {3, 7})},
    };
    const RealtimeObject before = battleOf(player, zone);
    ASSERT_TRUE(before.GetBool("counting_down"));
    for (const auto& [what, swap] : kBadMoves) {
      SCOPED_TRACE(what);
      player.peer->Clear();
      player.peer->SendToRoom(ServerCommand::SWAP_PIECE, swap);
      const auto refused = player.peer->Last("Refused");
      ASSERT_TRUE(refused);
      EXPECT_EQ(refused->GetString("command"), ServerCommand::SWAP_PIECE);
      EXPECT_EQ(refused->GetString("msg"), "not_a_move");
      EXPECT_EQ(player.peer->Count(ServerCommand::SWAP_PIECE), 0);
      const RealtimeObject after = battleOf(player, zone);
      EXPECT_EQ(after.GetArray("board").ToJson(), before.GetArray("board").ToJson()) << "the board as it was";
      EXPECT_EQ(after.GetString("pieces_in_turn"), before.GetString("pieces_in_turn"));
      EXPECT_TRUE(after.GetBool("counting_down")) << "the turn's clock runs on";
      EXPECT_EQ(after.GetDouble("countdown"), before.GetDouble("countdown"));
    }

    // One cast a turn, before the swap, as the battle screen allows; the rules refuse this one, which is the turn's all
    // the same.
    const RealtimeObject cast{{"skill_id", 1}, {"pet_id", 5005}};
    player.peer->Clear();
    player.peer->SendToRoom(ServerCommand::ACTIVE_SKILL, cast);
    ASSERT_EQ(player.peer->Count(ServerCommand::ACTIVE_SKILL), 1);
    player.peer->SendToRoom(ServerCommand::ACTIVE_SKILL, cast);
    ASSERT_TRUE(player.peer->Last("Refused")) << "a second cast in the turn";
    EXPECT_EQ(player.peer->Last("Refused")->GetString("msg"), "not_a_skill");
    EXPECT_EQ(player.peer->Count(ServerCommand::ACTIVE_SKILL), 1);

    // The battle screen's own move still counts, and it is the only swap that the battle's log knows.
    player.peer->SendToRoom(ServerCommand::SWAP_PIECE, SwapOf(good->first, good->second));
    EXPECT_EQ(player.peer->Count(ServerCommand::SWAP_PIECE), 1);

    // A turn has one swap: the board that the cascade left offers more, but none of them counts before the next turn.
    const RealtimeObject played = battleOf(player, zone);
    const auto more = FindPair(GridOf(played.GetArray("board")), 1, true);
    ASSERT_TRUE(more);
    player.peer->Clear();
    player.peer->SendToRoom(ServerCommand::SWAP_PIECE, SwapOf(more->first, more->second));
    const auto second = player.peer->Last("Refused");
    ASSERT_TRUE(second) << "a second swap in the turn";
    EXPECT_EQ(second->GetString("msg"), "not_a_move");
    EXPECT_EQ(player.peer->Count(ServerCommand::SWAP_PIECE), 0);
    EXPECT_EQ(battleOf(player, zone).GetArray("board").ToJson(), played.GetArray("board").ToJson());
    EXPECT_EQ(battleOf(player, zone).GetString("pieces_in_turn"), played.GetString("pieces_in_turn"));
    player.peer->SendToRoom(ServerCommand::ACTIVE_SKILL, cast);
    EXPECT_EQ(player.peer->Count(ServerCommand::ACTIVE_SKILL), 0) << "a cast after the swap";
    // The swap stopped the turn's clock until the change of turn; the end of a cast that never came does not start it.
    ASSERT_FALSE(battleOf(player, zone).GetBool("counting_down"));
    player.peer->SendToRoom(ServerCommand::COMPLETE_SKILL);
    EXPECT_FALSE(battleOf(player, zone).GetBool("counting_down"));
    player.peer->SendToRoom(ServerCommand::EXIT_GAME);
    const auto exit = player.peer->Last(ServerCommand::EXIT_GAME);
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->GetObject("data_end_game").GetObject("log_game").GetInt("swapA"), 1);
  }
}

}  // namespace
}  // namespace vorn
