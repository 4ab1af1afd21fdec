// A hosted battle is settled as the host ends it, in every mode of the host's own list: its result is paid and stored
// in that step, whether or not the client reports it, so neither a new battle nor a restart can wipe it out. A battle
// that a killed sandbox left open is given back as the next one starts, and its player is free to play again.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "tests/support/network/hosted_players.h"
#include "tests/support/network/period_records.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/network/scripted_peer.h"
#include "tests/support/network/zone_load.h"

namespace vorn {
namespace {

/// Longer than any zone waits before a lone player meets the computer.
constexpr double kLongestSearch = 31;
/// Longer than a match waits for its players' "InitGame".
constexpr double kStartWait = 61;
constexpr double kStep = 0.5;
constexpr double kDay = 86400;

class HostedSettling : public HostedPlayers {
 protected:
  /// The players ask for a battle in the zone at once, and are given one: a lone player meets the computer or the
  /// zone's boss, and two meet each other. Gives whether it opened for all of them.
  bool openBattle(const std::vector<Player*>& players, const std::string& zone) {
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
    for (double waited = 0; waited < kLongestSearch && !loaded(); waited += kStep) pass(kStep);
    return loaded();
  }

  /// The same, and they start the battle that they are given, paid. Gives whether it began for all of them.
  bool startBattle(const std::vector<Player*>& players, const std::string& zone) {
    if (!openBattle(players, zone)) return false;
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

  void pass(double seconds) {
    for (double passed = 0; passed < seconds; passed += kStep) {
      now += kStep;
      sandbox.Order({{"op", "tick"}});
    }
  }

  /// All that the player's account holds, by path, but the sandbox's own record of its battles and what its asks for a
  /// battle count of their searches (the skill arena's last search, the land war's searches of the day), which no
  /// battle takes.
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

  /// The paths at which the two differ, with both values.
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

  std::string wallet(const Player& player) {
    return sandbox.ReadDocument("accounts", player.name).GetDictionary("items").ToJson();
  }

  std::vector<std::string> zones() {
    std::vector<std::string> all;
    for (const RealtimeObject& mode : hostedModes()) all.push_back(mode.GetString("zone"));
    EXPECT_GE(all.size(), 7u);
    return all;
  }

  /// Whether two players may meet in the zone's battles, where one who leaves before the start loses to the other.
  bool playersMeet(const std::string& zone) {
    for (const RealtimeObject& mode : hostedModes()) {
      if (mode.GetString("zone") == zone) return mode.GetBool("players_meet");
    }
    return false;
  }

 private:
  std::vector<RealtimeObject> hostedModes() {
    std::vector<RealtimeObject> all;
    for (const RealtimeObject& mode : sandbox.Order({{"op", "hosted_modes"}}).GetArray("modes").Objects()) {
      all.push_back(mode);
    }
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

// A battle that its player leaves before it has begun, paid for where the mode's start pays, gives back exactly what
// it took, or where two players may meet counts as lost to the rival, in every mode of the host's own list and whatever
// ends it: its player exits, drops out, never asks for it, or is left in it by a killed sandbox. What it gave back
// stays given back once: a further restart gives nothing more.
TEST_F(HostedSettling, ABattleLeftBeforeItBeganCountsOrGivesBackExactlyWhatItTookOnce) {
  struct Way {
    const char* name;
    std::function<void(Player&)> end;
  };
  const Way ways[] = {{"exits",
                       [this](Player& player) {
                         player.peer->SendToRoom(ServerCommand::EXIT_GAME);
                         pass(kStep);
                       }},
                      {"drops out",
                       [this](Player& player) {
                         player.peer->Close();
                         pass(kStep);
                       }},
                      {"never asks for it", [this](Player&) { pass(kStartWait); }},
                      {"is left in it by a killed sandbox", [this](Player&) {
                         sandbox.Kill();
                         sandbox.Restart();
                       }}};
  for (const std::string& zone : zones()) {
    for (const Way& way : ways) {
      SCOPED_TRACE(fmt::format("{}: the player {}", zone, way.name));
      // The player has been in a battle of the mode before, so that what a first visit makes is there already.
      Player player = newPlayer();
      ASSERT_TRUE(openBattle({&player}, zone)) << "no battle opened";
      ways[3].end(player);
      now += 200;
      player.peer->Clear();
      const auto before = holdings(player);
      ASSERT_TRUE(openBattle({&player}, zone)) << "no battle opened";
      EXPECT_EQ(ZoneLoad::PayForStart(*player.caller, zone), 1) << "the start was not paid";
      way.end(player);
      if (!playersMeet(zone)) {
        EXPECT_NE(record(player, zone).GetString("stage"), "paid_out") << "a battle against no one counted";
      }
      if (record(player, zone).GetString("stage") == "paid_out") {
        EXPECT_EQ(ZoneLoad::ReportEnd(*player.caller, zone).GetInt("code"), 1) << "counted, but not answered";
      } else {
        EXPECT_TRUE(record(player, zone).IsNullOrEmpty()) << "still open: " << record(player, zone).ToJson();
        EXPECT_EQ(differences(before, holdings(player)), "") << "neither counted nor given back";
      }
      EXPECT_NE(ZoneLoad::ReportEnd(*player.caller, zone).GetInt("code"), 1) << "answered twice";
      const auto settled = holdings(player);
      sandbox.Kill();
      sandbox.Restart();
      EXPECT_EQ(differences(settled, holdings(player)), "") << "given back again as the sandbox started";
      now += 200;
    }
  }
}

// A start that the client sends again for the battle that it has opened, as one that lost the first answer would, is
// answered as the first was and takes nothing more, in every mode of the host's own list; the battle counts once.
TEST_F(HostedSettling, AStartSentAgainIsAnsweredWithItsBattleAndTakesNothingMore) {
  for (const std::string& zone : zones()) {
    SCOPED_TRACE(zone);
    Player player = newPlayer();
    ASSERT_TRUE(openBattle({&player}, zone)) << "no battle opened";
    player.peer->SendToRoom(ServerCommand::INIT_GAME);
    EXPECT_EQ(ZoneLoad::PayForStart(*player.caller, zone), 1) << "the start was not paid";
    const auto paid = holdings(player);
    EXPECT_EQ(ZoneLoad::PayForStart(*player.caller, zone), 1) << "the start sent again was refused";
    EXPECT_EQ(differences(paid, holdings(player)), "") << "the start sent again took more";
    player.peer->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
    lose(player);
    EXPECT_EQ(record(player, zone).GetString("stage"), "paid_out");
    EXPECT_EQ(ZoneLoad::ReportEnd(*player.caller, zone).GetInt("code"), 1) << "counted, but not answered";
    EXPECT_NE(ZoneLoad::ReportEnd(*player.caller, zone).GetInt("code"), 1) << "answered twice";
    now += 200;
  }
}

// Where two players meet and both leave before the battle has begun, nobody won it: it counts for neither, and each
// gets back exactly what it took, however they leave.
TEST_F(HostedSettling, ABattleThatBothPlayersLeftBeforeItBeganCountsForNeither) {
  const std::pair<const char*, std::function<void(Player&)>> ways[] = {
      {"exit", [](Player& player) { player.peer->SendToRoom(ServerCommand::EXIT_GAME); }},
      {"drop out", [](Player& player) { player.peer->Close(); }}};
  for (const std::string& zone : zones()) {
    if (!playersMeet(zone)) continue;
    for (const auto& [way, leave] : ways) {
      SCOPED_TRACE(fmt::format("{}: both {}", zone, way));
      Player first = newPlayer(), second = newPlayer();
      // What a first visit makes is there already.
      ASSERT_TRUE(openBattle({&first, &second}, zone)) << "no battle opened";
      sandbox.Kill();
      sandbox.Restart();
      now += 200;
      const auto before = std::pair{holdings(first), holdings(second)};
      ASSERT_TRUE(openBattle({&first, &second}, zone)) << "no battle opened";
      ASSERT_EQ(first.peer->Room(), second.peer->Room()) << "the two did not meet";
      for (Player* player : {&first, &second}) {
        EXPECT_EQ(ZoneLoad::PayForStart(*player->caller, zone), 1) << "the start was not paid";
      }
      leave(first);
      leave(second);
      pass(kStep);
      for (Player* player : {&first, &second}) {
        EXPECT_TRUE(record(*player, zone).IsNullOrEmpty()) << player->name << ": " << record(*player, zone).ToJson();
        EXPECT_NE(ZoneLoad::ReportEnd(*player->caller, zone).GetInt("code"), 1) << player->name << "'s battle counted";
      }
      EXPECT_EQ(differences(before.first, holdings(first)), "") << "not given back";
      EXPECT_EQ(differences(before.second, holdings(second)), "") << "not given back";
      now += 200;
    }
  }
}

// A battle that a killed sandbox left open gives back the count that it took only to the period that it took it from,
// within that period's most: a guild war turn taken in one week and given back in the next leaves the new week's turns
// at their most, and a world boss entry taken one day leaves the next day's entries as they are; the tickets that it
// took come back whenever it is settled.
TEST_F(HostedSettling, AGiveBackInALaterPeriodLeavesThatPeriodsCountWithinItsMost) {
  struct Case {
    const char* zone;
    double later;
    /// The count as the client is shown it once the sandbox has started again, and as it stands during the battle.
    std::function<int(Player&)> shown, stored;
    int most;
  };
  const Case cases[] = {
      {"club_war", 7 * kDay,
       [this](Player& player) {
         ScriptedPeer lobby(sandbox, "club_war", player.name);
         return lobby.Last(ServerCommand::LOGIN_OK)
             .value_or(RealtimeObject{})
             .GetObject("data")
             .GetObject("turn")
             .GetInt("turn_1");
       },
       [this](Player& player) {
         const JsonMap account = sandbox.ReadDocument("accounts", player.name);
         return PeriodRecord(account, "club_war").GetDictionary("turn").GetInt("turn_1");
       },
       5},
      {"world_boss", kDay,
       [](Player& player) {
         return player.caller->Get(UrlConstant::GET_INFO_WORLD_BOSS).GetDictionary("data").GetInt("turn");
       },
       [](Player& player) {
         return player.caller->Get(UrlConstant::GET_INFO_WORLD_BOSS).GetDictionary("data").GetInt("turn");
       },
       5}};
  for (const Case& each : cases) {
    for (const bool laterPeriod : {false, true}) {
      SCOPED_TRACE(fmt::format("{}, settled {}", each.zone, laterPeriod ? "in a later period" : "in the same one"));
      Player player = newPlayer();
      ASSERT_TRUE(openBattle({&player}, each.zone));
      const int64_t tickets =
          sandbox.ReadDocument("accounts", player.name).GetDictionary("items").GetLong("battle_ticket");
      ASSERT_EQ(ZoneLoad::PayForStart(*player.caller, each.zone), 1);
      EXPECT_EQ(each.stored(player), each.most - 1) << "the battle took no count";
      sandbox.Kill();
      if (laterPeriod) now += each.later;
      sandbox.Restart();
      player.caller->LogIn();
      EXPECT_EQ(each.shown(player), each.most) << "the count is not back at its most";
      EXPECT_EQ(sandbox.ReadDocument("accounts", player.name).GetDictionary("items").GetLong("battle_ticket"), tickets)
          << "the tickets that the start took did not come back";
      now += 200;
    }
  }
}

// A land-war attack is bought once: a second "land/startgame" before the zone opens the attack, as from a client that
// lost the first answer, is answered with the attack bought and charges nothing; a new search gives the attack up and
// its tickets back, as does leaving it before its battle opens; and an attack that was bought and never opened is given
// back by a killed sandbox as it starts.
TEST_F(HostedSettling, ALandWarAttackIsBoughtOnceAndGivenBackWhenSearchedOverOrLeftByAKilledSandbox) {
  Player player = newPlayer();
  const RealtimeObject team{{"main", RealtimeObject{{"pet_id", 5005}}}, {"1", RealtimeObject{{"pet_id", 5001}}}};
  const auto tickets = [&] {
    return sandbox.ReadDocument("accounts", player.name).GetDictionary("items").GetLong("battle_ticket");
  };
  const auto find = [&] { return player.caller->Signed(UrlConstant::SEARCH_LAND_WAR, {{"pow", 100}}); };
  const auto buy = [&] {
    return player.caller->Signed(UrlConstant::START_GAME_LAND_WAR, {{"attack_team", team.ToJson()}});
  };
  ASSERT_EQ(find().GetInt("code"), 1);
  const int64_t before = tickets();
  const JsonMap bought = buy();
  ASSERT_EQ(bought.GetInt("code"), 1);
  const int64_t paid = tickets();
  EXPECT_LT(paid, before) << "the attack cost nothing";
  const JsonMap again = buy();
  EXPECT_EQ(again.GetInt("code"), 1) << "the repeated start was refused";
  EXPECT_EQ(again.GetDictionary("data").GetLong("battle_ticket"), paid);
  EXPECT_EQ(tickets(), paid) << "the repeated start charged again";

  const JsonMap searched = find();
  ASSERT_EQ(searched.GetInt("code"), 1);
  EXPECT_EQ(tickets(), before) << "the search kept the given-up attack's tickets";
  EXPECT_EQ(searched.GetDictionary("data").GetLong("battle_ticket"), before);

  // A client that gives the attack up before its battle opens leaves it, from the zone, and its tickets come back.
  ASSERT_EQ(buy().GetInt("code"), 1);
  ScriptedPeer lobby(sandbox, "land_war", player.name);
  lobby.Send(ServerCommand::EXIT_GAME);
  EXPECT_EQ(tickets(), before) << "the attack left before its battle opened kept its tickets";
  EXPECT_TRUE(record(player, "land_war").IsNullOrEmpty());
  lobby.Send(ServerCommand::EXIT_GAME);
  EXPECT_EQ(tickets(), before) << "leaving again gave more back";

  ASSERT_EQ(buy().GetInt("code"), 1);
  EXPECT_EQ(tickets(), paid);
  sandbox.Kill();
  sandbox.Restart();
  EXPECT_EQ(tickets(), before) << "the bought attack was not given back as the sandbox started";
  EXPECT_TRUE(record(player, "land_war").IsNullOrEmpty());
}

// As it starts, the sandbox finds the battles that a stopped one left open from the store's kept index, without a look
// at the accounts that hold none: an account that no read could even parse does not hold it up, and the open battle is
// given back.
TEST_F(HostedSettling, TheStartFindsTheBattlesLeftOpenWithoutReadingEveryAccount) {
  const std::string zone = zones().front();
  Player player = newPlayer();
  const std::string before = wallet(player);
  ASSERT_TRUE(startBattle(player, zone)) << "no battle began in " << zone;
  sandbox.Kill();
  {
    sqlite3* opened = nullptr;
    sqlite3_open((sandbox.DataFolder() + "/sandbox.db").c_str(), &opened);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> store(opened, sqlite3_close);
    ASSERT_EQ(sqlite3_exec(store.get(), "INSERT INTO documents VALUES ('accounts', '999999_1', 'not a document')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  sandbox.Restart();
  EXPECT_TRUE(record(player, zone).IsNullOrEmpty()) << "the open battle was not found";
  EXPECT_EQ(wallet(player), before) << "its price was not given back";
}

}  // namespace
}  // namespace vorn
