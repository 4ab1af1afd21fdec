// Every way that a changed client may start, play and leave a battle, in every mode of the sandbox's own list of paying
// modes, either charges for a battle that counts or gives back exactly what it took. A hosted battle counts once it has
// begun by the host's own record, a player's move that the host took, whatever its client says of it, and not by the
// turns that the battle's clock passes while the client waits for the answer of its start;
// where two players may meet, a battle left before it began still counts as lost, so that nobody dodges a rival by
// leaving at once; and a killed sandbox gives back what it left open. A battle that the client fights by itself counts
// from the start that the sandbox took, once however often that start is sent again within its window. A player who
// exits a hosted battle is told in its end record whether it counted, as the sandbox settles it. A client that gave up
// waiting for a start's answer withdraws it by its number: before the start is taken, or within seconds of its answer,
// all that it took comes back and no report of it is taken; later, or for another player's start, nothing changes.
// A move sent before the battle's start, in a mode whose HTTP start pays for it, is refused "not_paid" and plays
// nothing: no damage, no turn, the board, the turn's clock and the record as they were; the start that comes after it
// is taken. A start of a reported mode that no report ends is lost, by the next start or once the mode's longest
// battle has passed, and costs what the mode declares that a loss costs, once.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/constants/server_command.h"
#include "core/constants/server_key.h"
#include "core/constants/url_constant.h"
#include "engine/net/web_request.h"
#include "sandbox/battles/battle_host.h"
#include "sandbox/frame/reported_battles.h"
#include "sandbox/frame/resent_starts.h"
#include "tests/support/network/board_moves.h"
#include "tests/support/network/hosted_players.h"
#include "tests/support/network/reported_clients.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/network/scripted_peer.h"
#include "tests/support/network/zone_load.h"

namespace vorn {
namespace {

/// What the client does in the battle before it leaves: the host's own record of a battle begun is a player's move that
/// it took, a swap or a change of turn that the player asked for. A client may also leave before it has asked for the
/// battle's start ("InitGame"), or wait, playing nothing, for an answer of its start that the network holds up, while
/// the battle's clock passes turns, until it gives the battle up; or try its moves before its start, and then start.
enum class Play { kNotStarted, kNothing, kSwap, kTurn, kAwaitsItsStart, kMovesBeforeItsStart };

/// A little past the longest that the client waits for the answer of a battle's start before it gives the battle up:
/// the time-out of its request, and two seconds.
const double kPastTheStartsPatience = WebRequest::Options{}.timeoutSeconds + 3;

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
  /// Asks for the battle's start, and pays for it where the mode's start pays.
  void start(Player& player, const std::string& zone) {
    player.peer->SendToRoom(ServerCommand::INIT_GAME);
    EXPECT_TRUE(player.peer->Last(ServerCommand::INIT_GAME)) << "the battle did not start";
    EXPECT_EQ(ZoneLoad::PayForStart(*player.caller, zone), 1) << "the start was not paid";
  }

  void leave(Player& player, const std::string& zone, Shape::End end, bool started) {
    switch (end) {
      case Shape::End::kExit:
        player.peer->SendToRoom(ServerCommand::EXIT_GAME);
        break;
      case Shape::End::kAskedAgainThenExit:
        // Before its start, only the search is sent again.
        if (started) start(player, zone);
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

  /// Before its start, in a mode whose HTTP start pays for its battle (after "InitGame", then), and before "InitGame"
  /// elsewhere: a swap, an asked change of turn, a skill's cast and its end, and a move asked of the computer. None is
  /// played: where the start pays, each is refused "not_paid", and nothing of the battle, its clock or its record
  /// moves. Gives the battle's start as the player heard it.
  std::optional<RealtimeObject> moveBeforeItsStart(Player& player, const std::string& zone, bool paidByStart) {
    if (paidByStart) player.peer->SendToRoom(ServerCommand::INIT_GAME);
    const auto init = player.peer->Last(ServerCommand::INIT_GAME);
    EXPECT_EQ(init.has_value(), paidByStart);
    const RealtimeObject where{{"op", "hosted_battle"}, {"zone", zone}, {"name", player.name}};
    const std::string battle = sandbox.Order(where).ToJson();
    const std::string stored = record(player, zone).ToJson();
    const auto holdingsBefore = holdings(player);
    sandbox.Order({{"op", "fill_attacker"}, {"zone", zone}, {"name", player.name}});
    const RealtimeObject swap = init ? board_moves::BoardMove(init->GetArray("board"))
                                     : RealtimeObject{{"row_1", 0}, {"col_1", 0}, {"row_2", 0}, {"col_2", 1}};
    const std::pair<const char*, RealtimeObject> moves[] = {
        {ServerCommand::SWAP_PIECE, swap},
        {ServerCommand::CHANGE_TURN, {{"game_turn", 1}}},
        {ServerCommand::ACTIVE_SKILL, {{"skill_id", 1}}},
        {ServerCommand::COMPLETE_SKILL, RealtimeObject::New()},
        {ServerCommand::CHANGE_AUTO_SKILL, {{"is_auto_skill", true}}},
        {ServerCommand::AUTO_TEST_SWAP, RealtimeObject::New()},
    };
    int refused = 0;
    for (const auto& [command, params] : moves) {
      player.peer->SendToRoom(command, params);
      const auto refusal = player.peer->Last("Refused");
      if (refusal && refusal->GetString("command") == command && refusal->GetString("msg") == "not_paid") ++refused;
    }
    for (const char* played : {ServerCommand::SWAP_PIECE, ServerCommand::CHANGE_TURN, ServerCommand::ACTIVE_SKILL}) {
      EXPECT_EQ(player.peer->Count(played), 0) << "a move before the start was played: " << played;
    }
    if (paidByStart) EXPECT_EQ(refused, std::ssize(moves)) << "a move before the start was not refused \"not_paid\"";
    EXPECT_EQ(sandbox.Order(where).ToJson(), battle) << "a move before the start moved the battle or its clock";
    EXPECT_EQ(record(player, zone).ToJson(), stored) << "a move before the start changed the battle's record";
    EXPECT_EQ(differences(holdingsBefore, holdings(player)), "") << "a move before the start changed the account";
    return init;
  }

  /// The modes of the kind in the sandbox's own list of paying modes; a failure for a kind that no sweep walks.
  std::vector<RealtimeObject> payingModes(const std::string& kind) {
    std::vector<RealtimeObject> modes;
    for (const RealtimeObject& mode : sandbox.Order({{"op", "paying_modes"}}).GetArray("modes").Objects()) {
      const std::string each = mode.GetString("kind");
      EXPECT_TRUE(each == "hosted" || each == "reported") << "no sweep walks the paying modes of kind " << each;
      if (each == kind) modes.push_back(mode);
    }
    return modes;
  }
};

std::vector<Shape> shapes() {
  const std::pair<const char*, Shape::End> ends[] = {
      {"exits", Shape::End::kExit},
      {"sends its start and search again, then exits", Shape::End::kAskedAgainThenExit},
      {"drops its line", Shape::End::kDrop},
      {"is left in it by a killed sandbox", Shape::End::kKilledSandbox}};
  const std::pair<const char*, Play> plays[] = {{"never asks for its start", Play::kNotStarted},
                                                {"plays nothing", Play::kNothing},
                                                {"swaps", Play::kSwap},
                                                {"asks for a change of turn", Play::kTurn},
                                                {"waits out its start's held answer", Play::kAwaitsItsStart},
                                                {"tries its moves before its start", Play::kMovesBeforeItsStart}};
  std::vector<Shape> all;
  for (const auto& [endName, end] : ends) {
    for (const auto& [playName, play] : plays) {
      for (const bool setUp : {false, true}) {
        if (setUp && play == Play::kNotStarted) continue;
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
  const std::vector<RealtimeObject> modes = payingModes("hosted");
  ASSERT_GE(modes.size(), 7u);
  for (const RealtimeObject& mode : modes) {
    const std::string zone = mode.GetString("name");
    const bool playersMeet = mode.GetBool("players_meet");
    const bool paidByStart = mode.GetBool("paid_by_start");
    for (const Shape& shape : shapes()) {
      SCOPED_TRACE(fmt::format("{}: the player {}", zone, shape.name));
      Player player = newPlayer();
      // What a first visit to the mode makes is there already: a battle left before its start, given back, or lost
      // where players meet, and reported.
      ASSERT_TRUE(openBattle({&player}, zone)) << "no battle opened";
      player.peer->SendToRoom(ServerCommand::EXIT_GAME);
      pass(kTickStep);
      ZoneLoad::ReportEnd(*player.caller, zone);
      player.peer->Clear();
      const auto before = holdings(player);

      ASSERT_TRUE(openBattle({&player}, zone)) << "no battle opened";
      if (shape.play == Play::kMovesBeforeItsStart) moveBeforeItsStart(player, zone, paidByStart);
      // The start that comes after a refused move is taken.
      if (shape.play != Play::kNotStarted) start(player, zone);
      const auto init = player.peer->Last(ServerCommand::INIT_GAME);
      if (shape.setUp) player.peer->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
      if (shape.play == Play::kSwap) {
        ASSERT_TRUE(init);
        player.peer->SendToRoom(ServerCommand::SWAP_PIECE, board_moves::BoardMove(init->GetArray("board")));
        ASSERT_TRUE(player.peer->Last(ServerCommand::SWAP_PIECE)) << "the swap was not taken";
      } else if (shape.play == Play::kTurn) {
        player.peer->SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", 1}});
        ASSERT_TRUE(player.peer->Last(ServerCommand::CHANGE_TURN)) << "the turn did not change";
      } else if (shape.play == Play::kAwaitsItsStart) {
        pass(kPastTheStartsPatience);
        ASSERT_TRUE(player.peer->Last(ServerCommand::CHANGE_TURN)) << "the battle's clock passed no turn";
      }
      // A swap may win the battle at once, against a weak boss: it has counted, and there is nothing left to leave.
      const bool endedInPlay = record(player, zone).GetString("stage") == "paid_out";
      if (!endedInPlay) leave(player, zone, shape.end, shape.play != Play::kNotStarted);
      pass(kTickStep);

      const bool begun = shape.play == Play::kSwap || shape.play == Play::kTurn;
      const bool counts = endedInPlay || (shape.end != Shape::End::kKilledSandbox && (begun || playersMeet));
      // A player who exits a battle that has started hears from its end record whether it counted, and its client
      // gives back what it showed as taken on that word alone.
      const bool hearsItsEnd = shape.play != Play::kNotStarted &&
                               (shape.end == Shape::End::kExit || shape.end == Shape::End::kAskedAgainThenExit);
      if (hearsItsEnd && !endedInPlay) {
        const auto exit = player.peer->Last(ServerCommand::EXIT_GAME);
        const RealtimeObject end = exit ? sandbox::EndRecordAnywhereIn(*exit) : RealtimeObject{};
        ASSERT_TRUE(end) << "the exit is not answered with its end record";
        EXPECT_EQ(end.GetBool(ServerKey::VOIDED), !counts) << end.ToJson();
      }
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

TEST_F(BegunBattles, AMoveBeforeItsStartIsRefusedAndTheStartThatComesAfterItIsTakenAndPlayed) {
  int walked = 0;
  for (const RealtimeObject& mode : payingModes("hosted")) {
    if (!mode.GetBool("paid_by_start")) continue;
    const std::string zone = mode.GetString("name");
    SCOPED_TRACE(zone);
    ++walked;
    Player player = newPlayer();
    ASSERT_TRUE(openBattle({&player}, zone)) << "no battle opened";
    const auto init = moveBeforeItsStart(player, zone, true);
    ASSERT_TRUE(init);
    EXPECT_EQ(ZoneLoad::PayForStart(*player.caller, zone), 1) << "the start after a refused move was not taken";
    player.peer->SendToRoom(ServerCommand::SWAP_PIECE, board_moves::BoardMove(init->GetArray("board")));
    ASSERT_TRUE(player.peer->Last(ServerCommand::SWAP_PIECE)) << "the paid battle took no swap";
    if (record(player, zone).GetString("stage") != "paid_out") player.peer->SendToRoom(ServerCommand::EXIT_GAME);
    pass(kTickStep);
    EXPECT_EQ(record(player, zone).GetString("stage"), "paid_out") << "the paid battle's swap did not count";
    EXPECT_EQ(ZoneLoad::ReportEnd(*player.caller, zone).GetInt("code"), 1) << "counted, but not answered";
  }
  EXPECT_GE(walked, 3) << "the world boss, the guild boss and the hell gate are paid by their start";
}

TEST_F(BegunBattles, EveryWayOfStartingAReportedBattleAgainChargesOnceForEachBattleThatCounts) {
  struct Shape {
    const char* name;
    /// What the client does between its start and its report, which names the battle that it reports; gives how many
    /// battles it has paid for.
    std::function<int(Player&, const ReportedClient&, std::string& named)> between;
  };
  const auto expectSameBattle = [](const std::string& named, const std::string& again) {
    EXPECT_EQ(again, named) << "the start sent again is not the battle that was paid for";
  };
  const Shape shapes[] = {
      {"reports it at once", [](Player&, const ReportedClient&, std::string&) { return 1; }},
      {"sends its start again within its window",
       [&](Player& player, const ReportedClient& mode, std::string& named) {
         now += sandbox::kResentStartWindow / 2;
         expectSameBattle(named, mode.start(*player.caller));
         return 1;
       }},
      {"is left open by a killed sandbox",
       [this](Player&, const ReportedClient&, std::string&) {
         sandbox.Kill();
         sandbox.Restart();
         return 1;
       }},
      {"leaves it unreported and starts again past its window",
       [this](Player& player, const ReportedClient& mode, std::string& named) {
         now += sandbox::kResentStartWindow + 10;
         named = mode.start(*player.caller);
         return 2;
       }},
  };
  const std::vector<RealtimeObject> declared = payingModes("reported");
  ASSERT_FALSE(declared.empty());
  std::vector<ReportedClient> clients = ReportedClients(sandbox);
  ASSERT_EQ(clients.size(), declared.size()) << "the paying modes are not the reported modes";
  for (const ReportedClient& mode : clients) {
    for (const Shape& shape : shapes) {
      SCOPED_TRACE(fmt::format("{}: the client {}", mode.name, shape.name));
      Player player = newPlayer();
      const auto items = [&] { return sandbox.ReadDocument("accounts", player.name).GetDictionary("items").ToJson(); };
      if (mode.prepare) mode.prepare(*player.caller);
      const std::string before = items();
      std::string named = mode.start(*player.caller);
      const std::string paid = items();
      const int battles = shape.between(player, mode, named);
      if (battles == 1) {
        EXPECT_EQ(items(), paid) << "the battle was charged again, or given back";
      } else if (paid != before) {
        EXPECT_NE(items(), paid) << "the new battle took nothing";
      }
      const JsonMap report = mode.end(*player.caller, named, false);
      EXPECT_EQ(report.GetInt("code"), 1) << report.ToJson();
      EXPECT_NE(mode.end(*player.caller, named, false).GetInt("code"), 1) << "answered twice";
      now += sandbox::kResentStartWindow + 10;
    }
  }
}

TEST_F(BegunBattles, AWithdrawnReportedStartGivesBackAllThatItTookOnlyWhileItsAnswerCouldNotHaveBeenUsed) {
  struct Shape {
    const char* name;
    /// Starts the battle with `number` and withdraws it in some way; gives whether the battle still counts, its charge
    /// kept.
    std::function<bool(Player&, Player& other, const ReportedClient&, const JsonMap& number, std::string& named)>
        withdraw;
  };
  const auto withdraw = [](Player& player, const JsonMap& number) {
    return player.caller->Signed(UrlConstant::WITHDRAW_START_GAME, number);
  };
  const Shape shapes[] = {
      {"withdrawn before its start is taken",
       [&](Player& player, Player&, const ReportedClient& mode, const JsonMap& number, std::string& named) {
         EXPECT_EQ(withdraw(player, number).GetInt("code"), 1);
         named = mode.start(*player.caller, number);
         return false;
       }},
      {"withdrawn right after a held answer",
       [&](Player& player, Player&, const ReportedClient& mode, const JsonMap& number, std::string& named) {
         named = mode.start(*player.caller, number);
         const JsonMap withdrawn = withdraw(player, number);
         EXPECT_TRUE(withdrawn.GetDictionary("data").GetBool("given_back")) << withdrawn.ToJson();
         // The same start, sent again by the client before it gave up, comes after its withdraw and opens nothing.
         mode.start(*player.caller, number);
         return false;
       }},
      {"withdrawn late",
       [&](Player& player, Player&, const ReportedClient& mode, const JsonMap& number, std::string& named) {
         named = mode.start(*player.caller, number);
         now += sandbox::kWithdrawWindow + 1;
         EXPECT_NE(withdraw(player, number).GetInt("code"), 1) << "a late withdraw is taken";
         return true;
       }},
      {"withdraws another player's start",
       [&](Player& player, Player& other, const ReportedClient& mode, const JsonMap& number, std::string& named) {
         named = mode.start(*player.caller, number);
         const std::string othersItems = sandbox.ReadDocument("accounts", other.name).GetDictionary("items").ToJson();
         withdraw(other, number);
         EXPECT_EQ(sandbox.ReadDocument("accounts", other.name).GetDictionary("items").ToJson(), othersItems)
             << "the other player was given something";
         return true;
       }},
      {"withdraws twice",
       [&](Player& player, Player&, const ReportedClient& mode, const JsonMap& number, std::string& named) {
         named = mode.start(*player.caller, number);
         withdraw(player, number);
         EXPECT_FALSE(withdraw(player, number).GetDictionary("data").GetBool("given_back")) << "given back twice";
         return false;
       }},
  };
  const std::vector<RealtimeObject> declared = payingModes("reported");
  std::vector<ReportedClient> clients = ReportedClients(sandbox);
  ASSERT_EQ(clients.size(), declared.size()) << "the paying modes are not the reported modes";
  int64_t nextNumber = 1'700'000'000'000'000;
  for (const ReportedClient& mode : clients) {
    for (const Shape& shape : shapes) {
      SCOPED_TRACE(fmt::format("{}: the start {}", mode.name, shape.name));
      Player player = newPlayer();
      const auto items = [&] { return sandbox.ReadDocument("accounts", player.name).GetDictionary("items").ToJson(); };
      if (mode.prepare) mode.prepare(*player.caller);
      const std::string before = items();
      const JsonMap number{{"start_number", ++nextNumber}};
      // Whether the mode's start takes anything, from a start of another player like this one.
      bool startTakes = false;
      {
        Player control = newPlayer();
        if (mode.prepare) mode.prepare(*control.caller);
        const auto controlItems = [&] {
          return sandbox.ReadDocument("accounts", control.name).GetDictionary("items").ToJson();
        };
        const std::string controlBefore = controlItems();
        mode.start(*control.caller);
        startTakes = controlItems() != controlBefore;
      }
      // What the charges have set off: a withdrawn start's is never told, and a counted start's is, once.
      const auto spentTold = [&] {
        for (const RealtimeObject& told : sandbox.Order({{"op", "listeners"}}).GetArray("told").Objects()) {
          if (told.GetString("name") == "spent") return told.GetLong("told").Value();
        }
        return int64_t{0};
      };
      Player other = newPlayer();
      const int64_t spentBefore = spentTold();
      std::string named;
      const bool counts = shape.withdraw(player, other, mode, number, named);
      if (counts && startTakes) {
        EXPECT_NE(items(), before) << "the start that counts was given back";
      } else {
        EXPECT_EQ(items(), before) << "not given back exactly";
      }
      const JsonMap report = mode.end(*player.caller, named, false);
      if (counts) {
        EXPECT_EQ(report.GetInt("code"), 1) << "the battle that counts is not reported: " << report.ToJson();
      } else {
        EXPECT_NE(report.GetInt("code"), 1) << "a withdrawn start is reported: " << report.ToJson();
      }
      now += sandbox::kWithdrawWindow + 2;
      sandbox.Order({{"op", "tick"}});
      EXPECT_EQ(spentTold(), spentBefore + (counts && startTakes ? 1 : 0)) << "the charge's spending is told wrongly";
      now += sandbox::kResentStartWindow + 10;
    }
  }
}

}  // namespace
}  // namespace vorn
