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
#include <set>
#include <vector>

#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "sandbox/battles/battle_host.h"
#include "sandbox/battles/hosted_battle.h"
#include "tests/support/network/board_moves.h"
#include "tests/support/network/hosted_players.h"
#include "tests/support/network/period_records.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/network/scripted_peer.h"
#include "tests/support/network/zone_load.h"

namespace vorn {
namespace {

/// Longer than a match waits for its players' "InitGame".
constexpr double kStartWait = 61;
constexpr double kStep = 0.5;
constexpr double kDay = 86400;

class HostedSettling : public HostedPlayers {
 protected:
  /// The same, and they start the battle that they are given, paid, and pass its first turn, by which it has begun:
  /// a swap might win it at once, against a weak boss.
  bool startBattle(const std::vector<Player*>& players, const std::string& zone) {
    if (!openBattle(players, zone)) return false;
    for (Player* player : players) player->peer->SendToRoom(ServerCommand::INIT_GAME);
    for (Player* player : players) {
      EXPECT_EQ(ZoneLoad::PayForStart(*player->caller, zone), 1) << "the start was not paid";
      player->peer->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
    }
    for (Player* player : players) passFirstTurn(*player);
    return std::ranges::all_of(players, [&](Player* player) {
      return player->peer->Last(ServerCommand::CHANGE_TURN) && record(*player, zone).GetString("stage") == "paid";
    });
  }

  /// Asks for the change of the battle's first turn, which the host makes once every player has asked: the battle has
  /// begun by the host's own record.
  void passFirstTurn(Player& player) { player.peer->SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", 1}}); }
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

  /// How many signals each listener of the sandbox's own registry has heard, in the registry's order, with the name
  /// of the signals that it hears.
  std::vector<std::pair<std::string, int64_t>> listeners() {
    std::vector<std::pair<std::string, int64_t>> all;
    for (const RealtimeObject& listener : sandbox.Order({{"op", "listeners"}}).GetArray("listeners").Objects()) {
      all.emplace_back(listener.GetString("name"), listener.GetLong("heard"));
    }
    return all;
  }

  /// How many signals of each name the sandbox has told, whether any listener hears them or not.
  std::map<std::string, int64_t> told() {
    std::map<std::string, int64_t> all;
    for (const RealtimeObject& name : sandbox.Order({{"op", "listeners"}}).GetArray("told").Objects()) {
      all.emplace(name.GetString("name"), name.GetLong("told"));
    }
    return all;
  }

  static int64_t countOf(const std::map<std::string, int64_t>& counts, const std::string& name) {
    const auto found = counts.find(name);
    return found == counts.end() ? 0 : found->second;
  }

  int64_t tickets(const Player& player) {
    return sandbox.ReadDocument("accounts", player.name).GetDictionary("items").GetLong("battle_ticket").Value();
  }

  /// The day's world boss entries that the player is shown as left.
  int worldBossEntriesLeft(Player& player) {
    return player.caller->Get(UrlConstant::GET_INFO_WORLD_BOSS).GetDictionary("data").GetInt("turn").Value();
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
      const auto battle = record(player, zone).GetLong("battle");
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
    passFirstTurn(player);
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
             .GetInt("turn_1")
             .Value();
       },
       [this](Player& player) {
         const JsonMap account = sandbox.ReadDocument("accounts", player.name);
         return PeriodRecord(account, "club_war").GetDictionary("turn").GetInt("turn_1").Value();
       },
       5},
      {"world_boss", kDay,
       [](Player& player) {
         return player.caller->Get(UrlConstant::GET_INFO_WORLD_BOSS).GetDictionary("data").GetInt("turn").Value();
       },
       [](Player& player) {
         return player.caller->Get(UrlConstant::GET_INFO_WORLD_BOSS).GetDictionary("data").GetInt("turn").Value();
       },
       5}};
  for (const Case& each : cases) {
    for (const bool laterPeriod : {false, true}) {
      SCOPED_TRACE(fmt::format("{}, settled {}", each.zone, laterPeriod ? "in a later period" : "in the same one"));
      Player player = newPlayer();
      ASSERT_TRUE(openBattle({&player}, each.zone));
      const int64_t tickets =
          sandbox.ReadDocument("accounts", player.name).GetDictionary("items").GetLong("battle_ticket").Value();
      ASSERT_EQ(ZoneLoad::PayForStart(*player.caller, each.zone), 1);
      EXPECT_EQ(each.stored(player), each.most - 1) << "the battle took no count";
      sandbox.Kill();
      if (laterPeriod) now += each.later;
      sandbox.Restart();
      logInAgain(player);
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
  const auto before = tickets();
  const JsonMap bought = buy();
  ASSERT_EQ(bought.GetInt("code"), 1);
  const auto paid = tickets();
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

// A paid fight that is left before it begins gives back all that its charge set off: no signal is told of it, neither
// one that the charge raised nor one of the give-back, and twelve of them leave every figure of the account as it was,
// the prize rush's points among them, and the guild's boss free for the other members. A fight that counts tells those
// listeners of its charge as it is posted, and lets the boss go too.
TEST_F(HostedSettling, AChargeThatIsGivenBackSetsNothingOffAndOneThatIsPostedIsHeard) {
  const std::string zone = "guild";
  Player player = newPlayer();
  const std::string guild =
      player.caller->Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("club_id");
  ASSERT_FALSE(guild.empty());
  // The free fight has been used for some hours to come, so that each fight takes gems.
  sandbox.PatchDocument("accounts", player.name, [this](const JsonMap& account) {
    account.GetDictionary("items").Set("gem", 50'100);
    account.GetDictionary("features").Set("guild_boss", JsonMap{{"free_at", static_cast<int64_t>(now) + 8 * 3600}});
  });
  const auto leaveBeforeItBegins = [&] {
    EXPECT_TRUE(openBattle({&player}, zone)) << "no fight opened";
    EXPECT_EQ(ZoneLoad::PayForStart(*player.caller, zone), 1) << "the start was not paid";
    const JsonList held = record(player, zone).GetDictionary("taken").GetList("signals").Clone();
    player.peer->SendToRoom(ServerCommand::EXIT_GAME);
    pass(kStep);
    EXPECT_TRUE(record(player, zone).IsNullOrEmpty()) << "not voided: " << record(player, zone).ToJson();
    EXPECT_EQ(sandbox.ReadDocument("guilds", guild).GetDictionary("boss").GetString("fighter"), "")
        << "the voided fight still holds the boss";
    return held;
  };
  // What a first fight makes is there already.
  leaveBeforeItBegins();
  const auto before = holdings(player);
  const auto heardBefore = listeners();
  const auto toldBefore = told();
  std::set<std::string> raised;
  for (int fight = 0; fight < 12; ++fight) {
    for (const JsonMap& signal : leaveBeforeItBegins().Maps()) raised.insert(signal.GetString("name"));
  }
  EXPECT_EQ(told(), toldBefore) << "a fight given back told a signal, though no listener may hear it yet";
  EXPECT_TRUE(raised.contains("spent")) << "the charge of gems raised nothing that waits for its posting";
  EXPECT_EQ(differences(before, holdings(player)), "") << "twelve fights given back moved these";
  const auto heard = listeners();
  ASSERT_EQ(heard.size(), heardBefore.size());
  int walked = 0;
  for (size_t index = 0; index < heard.size(); ++index) {
    if (!raised.contains(heard[index].first)) continue;
    ++walked;
    EXPECT_EQ(heard[index].second, heardBefore[index].second)
        << "listener " << index << " of \"" << heard[index].first << "\" heard a charge that was given back";
  }
  EXPECT_GE(walked, 1) << "no listener hears what a charge raises";

  const auto points = PeriodRecord(sandbox.ReadDocument("accounts", player.name), "prize_rush").GetLong("point");
  ASSERT_TRUE(startBattle(player, zone)) << "no fight began";
  lose(player);
  EXPECT_EQ(record(player, zone).GetString("stage"), "paid_out");
  EXPECT_EQ(sandbox.ReadDocument("guilds", guild).GetDictionary("boss").GetString("fighter"), "")
      << "the posted fight still holds the boss";
  EXPECT_GT(PeriodRecord(sandbox.ReadDocument("accounts", player.name), "prize_rush").GetLong("point"), points)
      << "the posted fight's gems were never counted";
  const auto posted = listeners();
  for (size_t index = 0; index < posted.size(); ++index) {
    if (raised.contains(posted[index].first)) {
      EXPECT_GT(posted[index].second, heard[index].second) << "listener " << index << " never heard the posting";
    }
  }
  // The count of what was told moves with the posting, so that its standing still above is the give-back's.
  const auto toldAfterPosting = told();
  for (const std::string& name : raised) {
    EXPECT_GT(countOf(toldAfterPosting, name), countOf(toldBefore, name)) << "the posting told no \"" << name << "\"";
  }
}

// A fight paid just before a week ends and posted after it counts what its charge raised in the week in which it was
// paid, as its price is of the day in which it was reckoned: the new week's prize rush is left as it is.
TEST_F(HostedSettling, AFightPaidBeforeTheWeeksEndAndPostedAfterItCountsInTheWeekOfItsPayment) {
  const std::string zone = "guild";
  // Five seconds before a Monday begins.
  now = 1'900'022'400 - 5;
  Player player = newPlayer();
  sandbox.PatchDocument("accounts", player.name, [this](const JsonMap& account) {
    account.GetDictionary("items").Set("gem", 50'100);
    account.GetDictionary("features").Set("guild_boss", JsonMap{{"free_at", static_cast<int64_t>(now) + 8 * 3600}});
  });
  const auto points = [&] {
    return player.caller->Get(UrlConstant::GET_DATA_PRIZE_RUSH).GetDictionary("data").GetLong("point");
  };
  ASSERT_EQ(points(), 0);
  ASSERT_TRUE(startBattle(player, zone)) << "no fight began";
  ASSERT_TRUE(record(player, zone).GetDictionary("taken").GetDictionary("cost").ContainsKey("gem"))
      << "the fight took no gems";
  now += 10;
  // What the new week has counted already stays.
  sandbox.PatchDocument("accounts", player.name, [](const JsonMap& account) {
    SetPeriodRecord(account, "prize_rush", JsonMap{{"point", 7}});
  });
  ASSERT_EQ(points(), 7);
  lose(player);
  ASSERT_EQ(record(player, zone).GetString("stage"), "paid_out");
  EXPECT_EQ(points(), 7) << "the last week's spending counted in the new week, or wiped out what it had counted";
}

// A guild boss fight lets go of the boss of the guild that it was fought for, though its player has left that guild
// since: the other members may fight their boss again.
TEST_F(HostedSettling, AGuildBossFightLetsGoOfItsOwnGuildsBossThoughItsPlayerLeftTheGuild) {
  const std::string zone = "guild";
  Player player = newPlayer();
  const Player other = newPlayer(false);
  const std::string guild =
      player.caller->Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("club_id");
  ASSERT_FALSE(guild.empty());
  // A second member, so that the guild outlasts its founder's leaving.
  constexpr int kPlainMember = 4;
  sandbox.PatchDocument("guilds", guild, [&](const JsonMap& document) {
    document.GetList("members").Add(JsonMap{{"account", other.name}, {"role", kPlainMember}});
  });
  const auto fighter = [&] { return sandbox.ReadDocument("guilds", guild).GetDictionary("boss").GetString("fighter"); };
  ASSERT_TRUE(startBattle(player, zone)) << "no fight began";
  ASSERT_EQ(fighter(), player.name);
  ASSERT_EQ(player.caller->Signed(UrlConstant::OUT_GUILD).GetInt("code"), 1);
  lose(player);
  EXPECT_EQ(record(player, zone).GetString("stage"), "paid_out");
  EXPECT_EQ(fighter(), "") << "the boss is held by a fighter who has left its guild";
}

// A guild boss fight whose start is never paid takes no blow, and is closed as one that never began: the guild's boss,
// its hit points and its ranking of damage, stay as they were, and the fight counts and pays nothing.
TEST_F(HostedSettling, AGuildBossFightNeverPaidStrikesNothingAndLeavesTheBossAsItWas) {
  const std::string zone = "guild";
  Player player = newPlayer();
  const std::string guild =
      player.caller->Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("club_id");
  const auto boss = [&] { return sandbox.ReadDocument("guilds", guild).GetDictionary("boss").ToJson(); };
  // What a first fight makes is there already.
  ASSERT_TRUE(openBattle({&player}, zone)) << "no fight opened";
  player.peer->SendToRoom(ServerCommand::EXIT_GAME);
  pass(kStep);
  player.peer->Clear();
  const auto before = holdings(player);
  const std::string bossBefore = boss();

  ASSERT_TRUE(openBattle({&player}, zone)) << "no fight opened";
  player.peer->SendToRoom(ServerCommand::INIT_GAME);
  const auto init = player.peer->Last(ServerCommand::INIT_GAME);
  ASSERT_TRUE(init);
  player.peer->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  const RealtimeObject strike = board_moves::StrikeMove(init->GetArray("board"));
  ASSERT_TRUE(strike) << "the opening board has no strike";
  player.peer->SendToRoom(ServerCommand::SWAP_PIECE, strike);
  ASSERT_TRUE(player.peer->Last("Refused")) << "a blow before the start was taken";
  EXPECT_EQ(player.peer->Last("Refused")->GetString("msg"), "not_paid");
  EXPECT_EQ(player.peer->Count(ServerCommand::SWAP_PIECE), 0) << "a blow before the start was struck";
  for (double waited = 0; waited <= sandbox::Match::kPayWait && !player.peer->Last(ServerCommand::EXIT_GAME);
       waited += kStep) {
    pass(kStep);
    player.peer->Poll();
  }
  const auto closed = player.peer->Last(ServerCommand::EXIT_GAME);
  ASSERT_TRUE(closed) << "the unpaid fight is still open";
  EXPECT_EQ(closed->GetObject("data_end_game").GetLong("damage"), 0) << "the unpaid fight struck the boss";
  EXPECT_EQ(boss(), bossBefore) << "a fight that nobody paid for moved the boss";
  EXPECT_TRUE(record(player, zone).IsNullOrEmpty()) << record(player, zone).ToJson();
  EXPECT_NE(ZoneLoad::ReportEnd(*player.caller, zone).GetInt("code"), 1) << "a fight that nobody paid for was paid";
  EXPECT_EQ(differences(before, holdings(player)), "") << "a fight that nobody paid for moved these";
}

// A land-war attack is sold only when it can be fought, and holds its tickets no longer than its bound: one that its
// zone never opens, whatever its client does, comes back by itself once the bound has passed, however often the client
// asks again for the same attack meanwhile, and one bought again after a new search has a bound of its own; one that
// the zone opens in time stays; one asked for while a battle of
// another mode runs is refused and takes nothing; and a land that has been fought for takes a new search.
// A land war attack counts once the host has taken a move of its battle, whatever its client said: one whose swap was
// played keeps its tickets when it is left, though its client never said that the battle was set up
// ("InitGameComplete"), and its land takes a new search. One left with no move played, as by a client that gave up
// waiting for a start held up (whose exit a stopped server reads just after the "InitGame" before it), gives its
// tickets back, whatever its client said, and the land stays found.
TEST_F(HostedSettling, AnAttackCountsOnceItsBattleHasTakenAMoveWhateverItsClientSaid) {
  const RealtimeObject team{{"main", RealtimeObject{{"pet_id", 5005}}}, {"1", RealtimeObject{{"pet_id", 5001}}}};
  const struct {
    bool setUp, swapped;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& each : cases) {
    SCOPED_TRACE(fmt::format("{}, {}", each.setUp ? "set up" : "never said to be set up",
                             each.swapped ? "a swap played" : "no move"));
    Player player = newPlayer();
    const auto buy = [&] {
      return player.caller->Signed(UrlConstant::START_GAME_LAND_WAR, {{"attack_team", team.ToJson()}}).GetInt("code");
    };
    ASSERT_EQ(player.caller->Signed(UrlConstant::SEARCH_LAND_WAR, {{"pow", 100}}).GetInt("code"), 1);
    const int64_t before = tickets(player);
    ASSERT_EQ(buy(), 1);
    const int64_t paid = tickets(player);
    ASSERT_LT(paid, before);
    player.peer = std::make_unique<ScriptedPeer>(sandbox, "land_war", player.name);
    player.peer->Send(ServerCommand::ATTACK_LAND, {{"line_up", team}});
    player.peer->SendToRoom(ServerCommand::INIT_GAME);
    const auto init = player.peer->Last(ServerCommand::INIT_GAME);
    ASSERT_TRUE(init);
    if (each.setUp) player.peer->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
    if (each.swapped) {
      player.peer->SendToRoom(ServerCommand::SWAP_PIECE, board_moves::BoardMove(init->GetArray("board")));
      ASSERT_TRUE(player.peer->Last(ServerCommand::SWAP_PIECE)) << "the swap was not taken";
    }
    lose(player);
    pass(kStep);
    EXPECT_EQ(tickets(player), each.swapped ? paid : before);
    EXPECT_EQ(record(player, "land_war").GetString("stage"), each.swapped ? "paid_out" : "")
        << record(player, "land_war").ToJson();
    if (each.swapped) {
      EXPECT_NE(buy(), 1) << "the land fought for was sold again without a search";
      EXPECT_EQ(tickets(player), paid);
    } else {
      EXPECT_EQ(buy(), 1) << "the land of an attack given back is no longer found";
    }
    now += 200;
  }
}

TEST_F(HostedSettling, ALandWarAttackIsSoldOnlyWhenItCanBeFoughtAndHoldsItsTicketsNoLongerThanItsBound) {
  const RealtimeObject team{{"main", RealtimeObject{{"pet_id", 5005}}}, {"1", RealtimeObject{{"pet_id", 5001}}}};
  const auto find = [&](Player& player) {
    return player.caller->Signed(UrlConstant::SEARCH_LAND_WAR, {{"pow", 100}}).GetInt("code");
  };
  const auto buy = [&](Player& player) {
    return player.caller->Signed(UrlConstant::START_GAME_LAND_WAR, {{"attack_team", team.ToJson()}}).GetInt("code");
  };
  constexpr double kBound = sandbox::kResentStartWindow;
  {
    SCOPED_TRACE("never opened, asked for again meanwhile");
    Player player = newPlayer();
    ASSERT_EQ(find(player), 1);
    const int64_t before = tickets(player);
    ASSERT_EQ(buy(player), 1);
    EXPECT_LT(tickets(player), before) << "the attack cost nothing";
    pass(kBound - 2);
    ASSERT_EQ(buy(player), 1) << "the same attack asked for again was refused";
    pass(3);
    EXPECT_EQ(tickets(player), before) << "the attack that was never opened kept its tickets past its bound";
    EXPECT_TRUE(record(player, "land_war").IsNullOrEmpty()) << record(player, "land_war").ToJson();
  }
  {
    SCOPED_TRACE("asked for again as late as a start of any mode sent again");
    Player player = newPlayer();
    ASSERT_EQ(find(player), 1);
    const int64_t before = tickets(player);
    ASSERT_EQ(buy(player), 1);
    const int64_t paid = tickets(player);
    pass(kBound - 5);
    ASSERT_EQ(buy(player), 1);
    EXPECT_EQ(tickets(player), paid) << "the attack asked for again within the window of a start sent again paid again";
    EXPECT_EQ(record(player, "land_war").GetString("stage"), "bought");
    pass(6);
    EXPECT_EQ(tickets(player), before) << "the attack asked for again moved its bound on";
  }
  {
    SCOPED_TRACE("bought again after a new search");
    Player player = newPlayer();
    ASSERT_EQ(find(player), 1);
    const int64_t before = tickets(player);
    ASSERT_EQ(buy(player), 1);
    pass(kBound / 2);
    ASSERT_EQ(find(player), 1);
    ASSERT_EQ(tickets(player), before) << "the new search left the first attack bought";
    ASSERT_EQ(buy(player), 1);
    const int64_t paid = tickets(player);
    pass(kBound / 2 + 2);
    EXPECT_EQ(record(player, "land_war").GetString("stage"), "bought") << "the first attack's bound voided the second";
    EXPECT_EQ(tickets(player), paid);
    pass(kBound / 2);
    EXPECT_EQ(tickets(player), before) << "the second attack kept its tickets past its own bound";
  }
  {
    SCOPED_TRACE("opened in time, then fought for");
    Player player = newPlayer();
    ASSERT_EQ(find(player), 1);
    ASSERT_EQ(buy(player), 1);
    const int64_t paid = tickets(player);
    pass(kBound - 2);
    player.peer = std::make_unique<ScriptedPeer>(sandbox, "land_war", player.name);
    player.peer->Send(ServerCommand::ATTACK_LAND, {{"line_up", team}});
    ASSERT_TRUE(player.peer->Last(ServerCommand::CLIENT_LOAD_ASSET)) << "the attack did not open";
    player.peer->SendToRoom(ServerCommand::INIT_GAME);
    player.peer->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
    pass(3);
    EXPECT_EQ(record(player, "land_war").GetString("stage"), "paid") << "the opened attack was given up";
    passFirstTurn(player);
    lose(player);
    ASSERT_EQ(record(player, "land_war").GetString("stage"), "paid_out");
    EXPECT_EQ(tickets(player), paid);
    EXPECT_NE(buy(player), 1) << "the land fought for was sold again without a search";
    EXPECT_EQ(tickets(player), paid) << "the land fought for was charged again";
  }
  {
    SCOPED_TRACE("asked for in a battle of another mode");
    Player player = newPlayer();
    ASSERT_TRUE(openBattle({&player}, "world_boss")) << "no world boss fight opened";
    ASSERT_EQ(find(player), 1);
    const int64_t before = tickets(player);
    EXPECT_NE(buy(player), 1) << "an attack was sold that no zone could open";
    EXPECT_EQ(tickets(player), before);
    EXPECT_TRUE(record(player, "land_war").IsNullOrEmpty()) << record(player, "land_war").ToJson();
  }
}

// An attack on a player's land opens the land again as its battle ends, however it ends: left before it began, lost,
// or left open by a killed sandbox. The mark of the attack goes and the owner hears that the defence held, and the
// next search finds the land again.
TEST_F(HostedSettling, AnAttackOnAPlayersLandOpensTheLandAgainHoweverItEnds) {
  const RealtimeObject team{{"main", RealtimeObject{{"pet_id", 5005}}}, {"1", RealtimeObject{{"pet_id", 5001}}}};
  Player owner = newPlayer();
  const int landId = owner.caller->Get(UrlConstant::GET_INFO_LAND_WAR)
                         .GetDictionary("data")
                         .GetList("land")[0]
                         .AsMap()
                         .GetInt("id")
                         .Value();
  const auto land = [&] { return sandbox.ReadDocument("land_war", std::to_string(landId)); };
  const auto ownerHears = [&] {
    owner.peer = std::make_unique<ScriptedPeer>(sandbox, "land_war", owner.name);
    return owner.peer.get();
  };
  ownerHears()->Send(ServerCommand::SAVE_DEFENSE_TEAM_LAND_WAR, {{"land", landId}, {"line_up", team}});
  ASSERT_EQ(owner.peer->Last(ServerCommand::SAVE_DEFENSE_TEAM_LAND_WAR).value_or(RealtimeObject{}).GetInt("code"), 1);
  const int64_t pow = land().GetLong("pow").Value();

  struct Way {
    const char* name;
    std::function<void(Player&)> end;
    bool ownerHearsIt = true;
  };
  const Way ways[] = {{"left before it began",
                       [this](Player& attacker) {
                         attacker.peer->SendToRoom(ServerCommand::EXIT_GAME);
                         pass(kStep);
                       }},
                      {"lost",
                       [this](Player& attacker) {
                         attacker.peer->SendToRoom(ServerCommand::INIT_GAME);
                         attacker.peer->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
                         passFirstTurn(attacker);
                         lose(attacker);
                         EXPECT_EQ(record(attacker, "land_war").GetString("stage"), "paid_out")
                             << "the loss did not count";
                       }},
                      {"left open by a killed sandbox",
                       [this](Player&) {
                         sandbox.Kill();
                         sandbox.Restart();
                       },
                       false}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Player attacker = newPlayer();
    const JsonMap found = attacker.caller->Signed(UrlConstant::SEARCH_LAND_WAR, {{"pow", pow}});
    ASSERT_EQ(found.GetDictionary("data").GetDictionary("land").GetInt("id"), landId)
        << "the owner's land is not found";
    ASSERT_EQ(
        attacker.caller->Signed(UrlConstant::START_GAME_LAND_WAR, {{"attack_team", team.ToJson()}}).GetInt("code"), 1);
    ScriptedPeer* heard = ownerHears();
    attacker.peer = std::make_unique<ScriptedPeer>(sandbox, "land_war", attacker.name);
    attacker.peer->Send(ServerCommand::ATTACK_LAND, {{"line_up", team}});
    ASSERT_TRUE(attacker.peer->Last(ServerCommand::CLIENT_LOAD_ASSET)) << "the attack did not open";
    ASSERT_TRUE(land().ContainsKey("attack")) << "the land is not marked as attacked";
    way.end(attacker);
    EXPECT_FALSE(land().ContainsKey("attack")) << "the attack is over, but its land is still marked";
    if (way.ownerHearsIt) {
      heard->Poll();
      const auto peace = heard->Last(ServerCommand::SEND_TO_USER_LAND_PEACE);
      ASSERT_TRUE(peace) << "the owner never heard that the attack was over";
      EXPECT_EQ(peace->GetString("te_win"), "B") << "the owner heard that the defence fell";
    }
    now += 200;
  }
}

// A fight opened just before midnight and paid just after it takes the price that was reckoned for it, of the day in
// which it was opened, and writes nothing into the new day: the new day's entries are all there, and its first fight
// is free.
TEST_F(HostedSettling, AFightOpenedBeforeMidnightAndPaidAfterItTakesThePriceOfOneDay) {
  const std::string zone = "world_boss";
  // Two seconds before a Tuesday begins, in a week of the world boss.
  now = 1'900'108'800 - 2;
  Player player = newPlayer();
  sandbox.PatchDocument("accounts", player.name, [](const JsonMap& account) {
    PeriodRecordToPatch(account, "world_boss_entries").Set("used", 4);
  });
  ASSERT_EQ(worldBossEntriesLeft(player), 1);
  const int64_t before = tickets(player);
  ASSERT_TRUE(openBattle({&player}, zone)) << "no fight opened";
  now += 5;
  ASSERT_EQ(ZoneLoad::PayForStart(*player.caller, zone), 1) << "the start was not paid";
  EXPECT_EQ(before - tickets(player), 5) << "not the price of the day's last entry";
  EXPECT_EQ(worldBossEntriesLeft(player), 5) << "the new day's entries were taken";
  player.peer->SendToRoom(ServerCommand::INIT_GAME);
  player.peer->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  lose(player);
  now += 200;
  player.peer->Clear();
  const int64_t paid = tickets(player);
  ASSERT_TRUE(openBattle({&player}, zone)) << "the new day's first fight did not open";
  EXPECT_EQ(ZoneLoad::PayForStart(*player.caller, zone), 1) << "the new day's first fight was refused";
  EXPECT_EQ(tickets(player), paid) << "the new day's free entry was paid for";
  EXPECT_EQ(worldBossEntriesLeft(player), 4);
}

// The give-back of a count puts back what was there only where the record is still the one of the period that it was
// taken from and still holds what the purchase left there: a new day that holds a count of its own, the same as the
// one taken, keeps it, and so does a day whose count has moved since.
TEST_F(HostedSettling, AGiveBackLeavesANewPeriodsCountAndOneThatMovedSinceAsTheyAre) {
  struct Case {
    const char* name;
    double later;
    /// The day's used entries that the record holds when the battle is given back.
    int used;
  };
  for (const Case& each :
       {Case{"a new day that has used one entry", kDay, 1}, Case{"the same day, moved since", 0, 3}}) {
    SCOPED_TRACE(each.name);
    Player player = newPlayer();
    ASSERT_TRUE(openBattle({&player}, "world_boss"));
    ASSERT_EQ(ZoneLoad::PayForStart(*player.caller, "world_boss"), 1);
    ASSERT_EQ(worldBossEntriesLeft(player), 4) << "the fight took no entry";
    sandbox.PatchDocument("accounts", player.name, [&](const JsonMap& account) {
      PeriodRecordToPatch(account, "world_boss_entries").Set("used", each.used);
    });
    sandbox.Kill();
    now += each.later;
    sandbox.Restart();
    EXPECT_TRUE(record(player, "world_boss").IsNullOrEmpty()) << "the open fight was not given back";
    EXPECT_EQ(PeriodRecord(sandbox.ReadDocument("accounts", player.name), "world_boss_entries").GetInt("used"),
              each.used)
        << "the give-back moved a count that it did not leave";
    now += 200;
  }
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

// A client that searches again before its battle is played, because it lost the answer or gave the first up, takes the
// price of one battle, in every mode of the host's own list and whenever it searches again: while the first search
// waits, as the match opens, or once it has asked for the battle. The second search is refused or takes the first's
// place, and a killed sandbox then gives back exactly that one price.
TEST_F(HostedSettling, ASearchSentAgainBeforeTheBattleIsPlayedTakesThePriceOfOneBattle) {
  struct When {
    const char* name;
    /// Before the first search has opened its match.
    bool searching;
    std::function<void(Player&)> then;
  };
  const When whens[] = {{"while it searches", true, [](Player&) {}},
                        {"as its match opens", false, [](Player&) {}},
                        {"after asking for the battle", false,
                         [](Player& player) { player.peer->SendToRoom(ServerCommand::INIT_GAME); }}};
  // A player who has been in a battle of the mode before, so that what a first visit makes is there already.
  const auto visited = [this](const std::string& zone) {
    Player player = newPlayer();
    EXPECT_TRUE(openBattle({&player}, zone)) << "no battle opened";
    sandbox.Kill();
    sandbox.Restart();
    player.peer->Clear();
    return player;
  };
  const auto opened = [this](const Player& player, const std::string& zone) {
    const std::string stage = record(player, zone).GetString("stage");
    return !stage.empty() && stage != "bought";
  };
  for (const std::string& zone : zones()) {
    for (const When& when : whens) {
      SCOPED_TRACE(fmt::format("{}: searched again {}", zone, when.name));
      // What one battle takes from a player who searches once, at the same time of the test's clock.
      Player once = visited(zone);
      Player player = visited(zone);
      now += 200;
      const auto unpaid = holdings(once);
      ASSERT_TRUE(openBattle({&once}, zone));
      ASSERT_EQ(ZoneLoad::PayForStart(*once.caller, zone), 1);
      const std::string price = differences(unpaid, holdings(once));
      once.peer->SendToRoom(ServerCommand::EXIT_GAME);
      const auto before = holdings(player);
      if (when.searching) {
        player.peer = std::make_unique<ScriptedPeer>(sandbox, zone, player.name);
        ZoneLoad::AskAlone(*player.caller, *player.peer, zone);
        ZoneLoad::AskAlone(*player.caller, *player.peer, zone);
        for (double waited = 0; waited < kLongestSearch && !opened(player, zone); waited += kStep) pass(kStep);
        ASSERT_TRUE(opened(player, zone)) << "no battle opened";
      } else {
        ASSERT_TRUE(openBattle({&player}, zone));
      }
      when.then(player);
      EXPECT_EQ(ZoneLoad::PayForStart(*player.caller, zone), 1) << "the start was not paid";
      if (!when.searching) {
        player.peer->Clear();
        ZoneLoad::AskAlone(*player.caller, *player.peer, zone);
        pass(kLongestSearch);
        // Whatever the sandbox made of the second search, the battle that stands is paid for once.
        if (record(player, zone).GetString("stage") != "paid") ZoneLoad::PayForStart(*player.caller, zone);
      }
      EXPECT_EQ(differences(before, holdings(player)), price) << "not the price of one battle";
      sandbox.Kill();
      sandbox.Restart();
      EXPECT_EQ(differences(before, holdings(player)), "") << "not given back, or given back twice";
      now += 200;
    }
  }
}

// Nothing that a player sends that names another player's battle, into that battle's room or over HTTP, changes that
// battle or costs its player anything, in every mode of the host's own list: its start, its turn, its exit, the start
// that pays and the end report. The player whose battle it is still plays it, and leaves it by its own rule.
TEST_F(HostedSettling, WhatAnotherPlayerSendsIntoABattleChangesNothingOfIt) {
  for (const std::string& zone : zones()) {
    SCOPED_TRACE(zone);
    Player player = newPlayer(), stranger = newPlayer();
    ASSERT_TRUE(openBattle({&player}, zone)) << "no battle opened";
    ASSERT_EQ(ZoneLoad::PayForStart(*player.caller, zone), 1);
    const std::string room = player.peer->Room();
    stranger.peer = std::make_unique<ScriptedPeer>(sandbox, zone, stranger.name);
    // What the stranger's first visit to the mode makes is there already.
    ZoneLoad::PayForStart(*stranger.caller, zone);
    ZoneLoad::ReportEnd(*stranger.caller, zone);
    const auto paid = std::pair{holdings(player), holdings(stranger)};
    const JsonMap battle = record(player, zone);
    player.peer->Clear();
    for (const char* command : {ServerCommand::INIT_GAME, ServerCommand::INIT_GAME_COMPLETE, ServerCommand::CHANGE_TURN,
                                ServerCommand::EXIT_GAME}) {
      stranger.peer->SendToRoomNamed(room, command, {{"game_turn", 1}});
    }
    stranger.peer->Send(ServerCommand::EXIT_GAME);
    ZoneLoad::PayForStart(*stranger.caller, zone);
    EXPECT_NE(ZoneLoad::ReportEnd(*stranger.caller, zone).GetInt("code"), 1) << "a stranger's report was answered";
    pass(kStep);
    EXPECT_EQ(record(player, zone).ToJson(), battle.ToJson()) << "the stranger changed the battle";
    EXPECT_EQ(differences(paid.first, holdings(player)), "") << "the stranger changed the player's stock";
    EXPECT_EQ(differences(paid.second, holdings(stranger)), "") << "the stranger's sends took from its own stock";
    for (const char* heard : {ServerCommand::INIT_GAME, ServerCommand::RIVAL_QUIT_GAME}) {
      EXPECT_EQ(player.peer->Count(heard), 0) << "the player heard " << heard;
    }
    // The battle is the player's still: it begins and is lost by the player's own exit.
    player.peer->SendToRoom(ServerCommand::INIT_GAME);
    player.peer->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
    EXPECT_TRUE(player.peer->Last(ServerCommand::INIT_GAME)) << "the battle no longer begins";
    passFirstTurn(player);
    lose(player);
    EXPECT_EQ(record(player, zone).GetString("stage"), "paid_out");
    EXPECT_EQ(ZoneLoad::ReportEnd(*player.caller, zone).GetInt("code"), 1);
    now += 200;
  }
}

// A battle that its player leaves in its first turn, once it has begun and been paid for, is lost whether the player
// exits or drops out, in every mode of the host's own list: its price stays taken, it counts once, and its report is
// answered once; a killed sandbox gives nothing back of it.
TEST_F(HostedSettling, ABattleLeftInItsFirstTurnIsLostAndKeepsItsPrice) {
  const std::pair<const char*, std::function<void(Player&)>> ways[] = {
      {"exits", [](Player& player) { player.peer->SendToRoom(ServerCommand::EXIT_GAME); }},
      {"drops out", [](Player& player) { player.peer->Close(); }}};
  for (const std::string& zone : zones()) {
    for (const auto& [way, leave] : ways) {
      SCOPED_TRACE(fmt::format("{}: the player {}", zone, way));
      Player player = newPlayer();
      const std::string before = wallet(player);
      ASSERT_TRUE(startBattle(player, zone)) << "no battle began";
      const std::string paid = wallet(player);
      leave(player);
      pass(kStep);
      EXPECT_EQ(record(player, zone).GetString("stage"), "paid_out") << record(player, zone).ToJson();
      EXPECT_FALSE(record(player, zone).GetBool("won"));
      if (before != paid) EXPECT_NE(wallet(player), before) << "the price of a battle played came back";
      const JsonMap report = ZoneLoad::ReportEnd(*player.caller, zone);
      EXPECT_EQ(report.GetInt("code"), 1) << report.ToJson();
      EXPECT_NE(ZoneLoad::ReportEnd(*player.caller, zone).GetInt("code"), 1) << "answered twice";
      const std::string settled = wallet(player);
      sandbox.Kill();
      sandbox.Restart();
      EXPECT_EQ(wallet(player), settled) << "a battle that counted was given back as the sandbox started";
      now += 200;
    }
  }
}

// A player who logs in to the zone again from a new connection, as a client restarted on its battle's loading does,
// ends the first connection's battle by the mode's rule, in every mode of the host's own list: given back exactly where
// nobody played it, or counted and answered once; and the battle that the new connection then asks for pays its own
// price, once, which a killed sandbox gives back.
TEST_F(HostedSettling, ABattleWhoseConnectionALoginElsewhereReplacedEndsByTheModesRule) {
  for (const std::string& zone : zones()) {
    SCOPED_TRACE(zone);
    Player player = newPlayer();
    ASSERT_TRUE(openBattle({&player}, zone)) << "no battle opened";
    sandbox.Kill();
    sandbox.Restart();
    now += 200;
    player.peer->Clear();
    const auto before = holdings(player);
    ASSERT_TRUE(openBattle({&player}, zone));
    ASSERT_EQ(ZoneLoad::PayForStart(*player.caller, zone), 1);
    const std::string paid = wallet(player);
    auto replaced = std::move(player.peer);
    player.peer = std::make_unique<ScriptedPeer>(sandbox, zone, player.name);
    replaced->Poll();
    EXPECT_TRUE(replaced->Last(ServerCommand::SERVER_KICK_USER)) << "the first connection was not told";
    pass(kStep);
    const bool counted = record(player, zone).GetString("stage") == "paid_out";
    if (counted) {
      EXPECT_TRUE(playersMeet(zone)) << "a battle against no one counted";
      EXPECT_EQ(ZoneLoad::ReportEnd(*player.caller, zone).GetInt("code"), 1) << "counted, but not answered";
    } else {
      EXPECT_TRUE(record(player, zone).IsNullOrEmpty()) << "still open: " << record(player, zone).ToJson();
      EXPECT_EQ(differences(before, holdings(player)), "") << "neither counted nor given back";
    }
    const auto settled = holdings(player);
    ZoneLoad::AskAlone(*player.caller, *player.peer, zone);
    for (double waited = 0; waited < kLongestSearch && !player.peer->Last(ServerCommand::CLIENT_LOAD_ASSET);
         waited += kStep) {
      pass(kStep);
    }
    ASSERT_TRUE(player.peer->Last(ServerCommand::CLIENT_LOAD_ASSET)) << "the new connection was given no battle";
    EXPECT_EQ(ZoneLoad::PayForStart(*player.caller, zone), 1);
    if (!counted) EXPECT_EQ(wallet(player), paid) << "not the price of one battle";
    sandbox.Kill();
    sandbox.Restart();
    EXPECT_EQ(differences(settled, holdings(player)), "") << "the new connection's battle was not given back once";
    now += 200;
  }
}

}  // namespace
}  // namespace vorn
