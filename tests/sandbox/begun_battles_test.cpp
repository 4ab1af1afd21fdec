// A hosted battle begins when the host has taken a move of it or changed its turn, whatever its client says of it: in
// every mode of the sandbox's own list, each way that a changed client may start, play and leave a battle either
// charges for a battle that counts or gives back exactly what it took, by that one rule. Where two players may meet, a
// battle left before it began still counts as lost, so that nobody dodges a rival by leaving at once.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/constants/server_command.h"
#include "tests/support/network/board_moves.h"
#include "tests/support/network/hosted_players.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/network/scripted_peer.h"
#include "tests/support/network/zone_load.h"

namespace vorn {
namespace {

/// Longer than any zone waits before a lone player meets the computer.
constexpr double kLongestSearch = 31;
constexpr double kStep = 0.5;

/// What the client does in the battle before it leaves: the host's own record of a battle begun is a move that it
/// took or a turn that it changed.
enum class Play { kNothing, kSwap, kTurn };

struct Shape {
  std::string name;
  /// The client says that its screen has set the battle up ("InitGameComplete").
  bool setUp;
  Play play;
  /// How the battle ends for the player.
  enum class End { kExit, kAskedAgainThenExit, kDrop, kKilledSandbox } end;
};

class BegunBattles : public HostedPlayers {
 protected:
  void pass(double seconds) {
    for (double passed = 0; passed < seconds; passed += kStep) {
      now += kStep;
      sandbox.Order({{"op", "tick"}});
    }
  }

  /// The player asks for a battle in the zone alone, and is given one. Gives whether it opened.
  bool open(Player& player, const std::string& zone) {
    player.peer = std::make_unique<ScriptedPeer>(sandbox, zone, player.name);
    if (!ZoneLoad::AskAlone(*player.caller, *player.peer, zone)) return false;
    for (double waited = 0; waited < kLongestSearch && !player.peer->Last(ServerCommand::CLIENT_LOAD_ASSET);
         waited += kStep) {
      pass(kStep);
      player.peer->Poll();
    }
    return player.peer->Last(ServerCommand::CLIENT_LOAD_ASSET).has_value();
  }

  void leave(Player& player, const std::string& zone, Shape::End end) {
    switch (end) {
      case Shape::End::kExit:
        player.peer->SendToRoom(ServerCommand::EXIT_GAME);
        break;
      case Shape::End::kAskedAgainThenExit:
        player.peer->SendToRoom(ServerCommand::INIT_GAME);
        EXPECT_EQ(ZoneLoad::PayForStart(*player.caller, zone), 1) << "the start sent again was refused";
        ZoneLoad::AskAlone(*player.caller, *player.peer, zone);
        player.peer->SendToRoom(ServerCommand::EXIT_GAME);
        break;
      case Shape::End::kDrop:
        player.peer->Close();
        break;
      case Shape::End::kKilledSandbox:
        sandbox.Kill();
        sandbox.Restart();
        break;
    }
  }

  /// All that the player's account holds, by path, but the sandbox's own record of its battles and the count of its
  /// searches, which no battle takes.
  std::map<std::string, std::string> holdings(const Player& player) {
    const JsonMap account = sandbox.ReadDocument("accounts", player.name);
    account.GetDictionary("features").Remove("hosted_battles");
    account.GetDictionary("features").Remove("hosted_reports");
    std::map<std::string, std::string> paths;
    const std::function<void(const std::string&, const JsonValue&)> walk = [&](const std::string& path,
                                                                               const JsonValue& value) {
      if (!value.IsMap() || value.AsMap().IsNullOrEmpty()) return void(paths.emplace(path, value.ToJson()));
      for (const auto& [key, child] : value.AsMap()) walk(path + "." + key, child);
    };
    walk("", account);
    std::erase_if(paths, [](const auto& entry) {
      return entry.first.ends_with(".state.searched") || entry.first.ends_with(".state.searches");
    });
    return paths;
  }

  static std::string differences(const std::map<std::string, std::string>& was,
                                 const std::map<std::string, std::string>& is) {
    std::string text;
    for (const auto& [path, value] : was) {
      const auto now = is.find(path);
      if (now == is.end() || now->second != value) {
        text += fmt::format("\n  {}: {} -> {}", path, value, now == is.end() ? "absent" : now->second);
      }
    }
    for (const auto& [path, value] : is) {
      if (!was.contains(path)) text += fmt::format("\n  {}: absent -> {}", path, value);
    }
    return text;
  }
};

std::vector<Shape> shapes() {
  const std::pair<const char*, Shape::End> ends[] = {
      {"exits", Shape::End::kExit},
      {"sends its start and search again, then exits", Shape::End::kAskedAgainThenExit},
      {"drops its line", Shape::End::kDrop},
      {"is left in it by a killed sandbox", Shape::End::kKilledSandbox}};
  const std::pair<const char*, Play> plays[] = {
      {"plays nothing", Play::kNothing}, {"swaps", Play::kSwap}, {"lets a turn change", Play::kTurn}};
  std::vector<Shape> all;
  for (const auto& [endName, end] : ends) {
    for (const auto& [playName, play] : plays) {
      for (const bool setUp : {false, true}) {
        all.push_back({.name = fmt::format("{}, {}, {}", setUp ? "says it is set up" : "never says it is set up",
                                           playName, endName),
                       .setUp = setUp,
                       .play = play,
                       .end = end});
      }
    }
  }
  return all;
}

TEST_F(BegunBattles, EveryWayOfLeavingAHostedBattleChargesForOneThatCountsOrGivesBackAllThatItTook) {
  const RealtimeArray modes = sandbox.Order({{"op", "hosted_modes"}}).GetArray("modes");
  ASSERT_GE(modes.Count(), 7);
  for (const RealtimeObject& mode : modes.Objects()) {
    const std::string zone = mode.GetString("zone");
    const bool playersMeet = mode.GetBool("players_meet");
    for (const Shape& shape : shapes()) {
      SCOPED_TRACE(fmt::format("{}: the player {}", zone, shape.name));
      Player player = newPlayer();
      // What a first visit to the mode makes is there already: a battle left before its start, given back, or lost
      // where players meet, and reported.
      ASSERT_TRUE(open(player, zone)) << "no battle opened";
      player.peer->SendToRoom(ServerCommand::EXIT_GAME);
      pass(kStep);
      ZoneLoad::ReportEnd(*player.caller, zone);
      player.peer->Clear();
      const auto before = holdings(player);

      ASSERT_TRUE(open(player, zone)) << "no battle opened";
      player.peer->SendToRoom(ServerCommand::INIT_GAME);
      const auto init = player.peer->Last(ServerCommand::INIT_GAME);
      ASSERT_TRUE(init) << "the battle did not start";
      ASSERT_EQ(ZoneLoad::PayForStart(*player.caller, zone), 1) << "the start was not paid";
      if (shape.setUp) player.peer->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
      if (shape.play == Play::kSwap) {
        player.peer->SendToRoom(ServerCommand::SWAP_PIECE, board_moves::BoardMove(init->GetArray("board")));
        ASSERT_TRUE(player.peer->Last(ServerCommand::SWAP_PIECE)) << "the swap was not taken";
      } else if (shape.play == Play::kTurn) {
        player.peer->SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", 1}});
        ASSERT_TRUE(player.peer->Last(ServerCommand::CHANGE_TURN)) << "the turn did not change";
      }
      // A swap may win the battle at once, against a weak boss: it has counted, and there is nothing left to leave.
      const bool endedInPlay = record(player, zone).GetString("stage") == "paid_out";
      if (!endedInPlay) leave(player, zone, shape.end);
      pass(kStep);

      const bool begun = shape.play != Play::kNothing;
      const bool counts = endedInPlay || (shape.end != Shape::End::kKilledSandbox && (begun || playersMeet));
      if (counts) {
        EXPECT_EQ(record(player, zone).GetString("stage"), "paid_out") << record(player, zone).ToJson();
        EXPECT_EQ(ZoneLoad::ReportEnd(*player.caller, zone).GetInt("code"), 1) << "counted, but not answered";
      } else {
        EXPECT_TRUE(record(player, zone).IsNullOrEmpty()) << "not given back: " << record(player, zone).ToJson();
        EXPECT_EQ(differences(before, holdings(player)), "") << "neither counted nor given back exactly";
      }
      EXPECT_NE(ZoneLoad::ReportEnd(*player.caller, zone).GetInt("code"), 1) << "answered twice";
    }
  }
}

}  // namespace
}  // namespace vorn
