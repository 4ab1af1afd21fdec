// What a doctored client sends: the sandbox refuses it as a real server would, and the account stays as it was.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "core/player/user_pet.h"
#include "tests/support/network/period_records.h"
#include "tests/support/network/reported_clients.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/network/scripted_peer.h"
#include "tests/support/network/zone_load.h"
#include "tests/support/tables.h"

namespace vorn {
namespace {

class SandboxRefuses : public testing::Test {
 protected:
  SandboxRefuses() { caller.LogIn(); }

  /// Runs the command and gives its message; fails unless it was refused and left the account as it was.
  std::string refused(const std::function<JsonMap()>& command) {
    const std::string before = sandbox.ReadAccount().ToJson();
    const JsonMap answer = command();
    EXPECT_EQ(answer.GetInt("code"), 0) << answer.ToJson();
    EXPECT_EQ(sandbox.ReadAccount().ToJson(), before) << answer.ToJson();
    return answer.GetString("msg");
  }

  JsonMap signedOk(const std::string& path, const JsonMap& fields = {}, const std::string& hashSource = "") {
    const JsonMap answer = caller.Signed(path, fields, hashSource);
    EXPECT_EQ(answer.GetInt("code"), 1) << path << ' ' << answer.ToJson();
    return answer.GetDictionary("data");
  }

  SandboxProcess sandbox;
  SandboxCaller caller{sandbox};
};

const char* const kNoStart = "";

TEST_F(SandboxRefuses, AReportOfABattleThatWasNotStarted) {
  for (const ReportedClient& mode : ReportedClients(sandbox)) {
    SCOPED_TRACE(mode.name);
    if (mode.prepare) mode.prepare(caller);
    EXPECT_EQ(refused([&] { return mode.end(caller, kNoStart, true); }), "no battle to report");
    // One battle, lost, and then reported again as won.
    const std::string named = mode.start(caller);
    EXPECT_EQ(mode.end(caller, named, false).GetInt("code"), 1);
    EXPECT_EQ(refused([&] { return mode.end(caller, named, true); }), "no battle to report");
    // A battle that was started is paid.
    const std::string again = mode.start(caller);
    const JsonMap won = mode.end(caller, again, true);
    EXPECT_EQ(won.GetInt("code"), 1) << won.ToJson();
    EXPECT_FALSE(won.GetDictionary("data").GetDictionary("gift").IsNullOrEmpty()) << won.ToJson();
  }
}

TEST_F(SandboxRefuses, AStartSentAgainForTheOpenBattle) {
  double now = 1'900'000'000;
  sandbox.clock = [&] { return now; };
  const auto holdings = [&] { return sandbox.ReadAccount().GetDictionary("items").ToJson(); };
  for (const ReportedClient& mode : ReportedClients(sandbox)) {
    SCOPED_TRACE(mode.name);
    if (mode.prepare) mode.prepare(caller);
    const std::string before = holdings();
    const std::string named = mode.start(caller);
    const std::string paid = holdings();
    // A client that lost the answer sends the start again: the battle is the one open, and it was paid for.
    now += 30;
    EXPECT_EQ(mode.start(caller), named);
    EXPECT_EQ(holdings(), paid) << "was " << before;
    // The same battle started past the window of the start that paid, its last start never reported, is a battle of
    // its own: it pays again, or a player who leaves every lost battle unreported would fight them all for one price.
    // The start sent again in between does not move the window on.
    now += 100;
    const std::string unreported = holdings();
    EXPECT_EQ(mode.start(caller), named);
    EXPECT_EQ(holdings() != unreported, paid != before) << "was " << unreported;
    EXPECT_EQ(mode.end(caller, named, false).GetInt("code"), 1);
    // The next battle is paid again, as the first one was.
    const std::string between = holdings();
    const std::string next = mode.start(caller);
    EXPECT_EQ(holdings() != between, paid != before) << "was " << between;
    EXPECT_EQ(mode.end(caller, next, false).GetInt("code"), 1);
  }
}

// A battle started just before a week ends is the same battle just after it, in every mode of the sandbox's list: the
// start sent again for it, by a client that lost the answer, takes nothing more, and the report of a battle that took
// a price is answered, whether its start was sent again or not.
TEST_F(SandboxRefuses, ABattleStartedBeforeTheWeeksEndIsTheSameBattleAfterIt) {
  constexpr double kWeek = 7 * 86400;
  // Five seconds before a Monday begins.
  double now = 1'900'022'400 - 5;
  sandbox.clock = [&] { return now; };
  const auto holdings = [&] { return sandbox.ReadAccount().GetDictionary("items").ToJson(); };
  for (const ReportedClient& mode : ReportedClients(sandbox)) {
    for (const bool sentAgain : {true, false}) {
      SCOPED_TRACE(fmt::format("{}, {}", mode.name, sentAgain ? "sent again" : "sent once"));
      if (mode.prepare) mode.prepare(caller);
      const std::string before = holdings();
      const std::string named = mode.start(caller);
      const std::string paid = holdings();
      now += 10;
      if (sentAgain) {
        EXPECT_EQ(mode.start(caller), named);
        EXPECT_EQ(holdings(), paid) << "the start sent again in the new week took a second price";
      }
      const JsonMap report = mode.end(caller, named, false);
      if (paid != before)
        EXPECT_EQ(report.GetInt("code"), 1) << "a battle paid for went unreported: " << report.ToJson();
      now += kWeek - 10;
    }
  }
}

TEST_F(SandboxRefuses, AFindSentAgainAfterItsRivalHasFought) {
  double now = 1'900'000'000;
  sandbox.clock = [&] { return now; };
  const auto tickets = [&] { return sandbox.Count("ticket_arena"); };
  const int64_t before = tickets();
  const JsonMap found = signedOk(UrlConstant::FIND_RIVAL_ARENA_VER_2);
  const std::string rival = found.GetString("user_id");
  ASSERT_FALSE(rival.starts_with("bot_")) << found.ToJson();
  EXPECT_EQ(tickets(), before - 1);
  // The rival fights a battle of its own before the find whose answer the client lost comes again, and is no longer
  // the nearest. The find sent again is answered with the rival that was paid for, at the elo it was found at, and
  // takes nothing; past the window it is a new find, of whoever is nearest then.
  sandbox.PatchDocument("accounts", rival, [&](const JsonMap& account) {
    account.GetDictionary("features").GetDictionary("arena").Set("elo", found.GetInt("elo") + 300);
  });
  now += 30;
  const JsonMap again = signedOk(UrlConstant::FIND_RIVAL_ARENA_VER_2);
  EXPECT_EQ(again.GetString("user_id"), rival);
  EXPECT_EQ(again.GetInt("elo"), found.GetInt("elo"));
  EXPECT_EQ(tickets(), before - 1);
  now += 100;
  const JsonMap later = signedOk(UrlConstant::FIND_RIVAL_ARENA_VER_2);
  EXPECT_NE(later.GetString("user_id"), rival);
  EXPECT_EQ(tickets(), before - 2);
}

// A report of another player's battle, from a client that names that player's rival or sends the report in its place,
// is refused and changes nothing of either account, as is a report that names another player than the rival that its
// start found; a start of the stranger's own takes nothing of the other's; and the battle's own player still reports
// it once, in every mode of the sandbox's list.
TEST_F(SandboxRefuses, AReportOfAnotherPlayersBattle) {
  SandboxCaller stranger{sandbox};
  stranger.LogIn();
  const std::string strangerId =
      stranger.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id");
  const auto strangers = [&] { return sandbox.ReadDocument("accounts", strangerId).ToJson(); };
  for (const ReportedClient& mode : ReportedClients(sandbox)) {
    SCOPED_TRACE(mode.name);
    if (mode.prepare) {
      mode.prepare(caller);
      mode.prepare(stranger);
    }
    const std::string named = mode.start(caller);
    const std::string started = sandbox.ReadAccount().ToJson();
    const std::string before = strangers();
    EXPECT_EQ(mode.end(stranger, named, true).GetInt("code"), 0) << "the stranger's report was paid";
    EXPECT_EQ(strangers(), before);
    EXPECT_EQ(sandbox.ReadAccount().ToJson(), started) << "the stranger's report changed the player's account";
    if (!named.empty() && named != strangerId) {
      EXPECT_EQ(mode.end(caller, strangerId, true).GetInt("code"), 0) << "a report naming another than its rival paid";
      EXPECT_EQ(strangers(), before) << "a report naming the stranger changed the stranger's account";
    }
    const std::string own = mode.start(stranger);
    EXPECT_EQ(sandbox.ReadAccount().ToJson(), started) << "the stranger's start changed the player's account";
    EXPECT_EQ(mode.end(caller, named, true).GetInt("code"), 1) << "the player's own report was refused";
    EXPECT_EQ(mode.end(stranger, own, false).GetInt("code"), 1);
  }
}

/// A mode whose battle a zone hosts and whose client pays for it with a command of its own.
struct HostedMode {
  const char* zone;
  /// Gets the account ready and gives the zone's fight request.
  std::function<std::pair<std::string, RealtimeObject>(SandboxCaller&, SandboxProcess&)> prepare;
  std::function<JsonMap(SandboxCaller&)> pay;
  /// Whether the client pays before it asks the zone for the fight, rather than once the battle has begun.
  bool paysFirst = false;
  /// What players share that the battle changes, as text.
  std::function<std::string(SandboxCaller&, SandboxProcess&)> shared = {};
};

const RealtimeObject kZoneTeam{{"main", RealtimeObject{{"pet_id", 5005}}}, {"1", RealtimeObject{{"pet_id", 5001}}}};

const HostedMode kHostedModes[] = {
    {"world_boss",
     [](SandboxCaller& caller, SandboxProcess&) {
       const JsonMap info = caller.Get(UrlConstant::GET_INFO_WORLD_BOSS).GetDictionary("data");
       const RealtimeObject fight{{"node", info.GetInt("node")},
                                  {"week", info.GetInt("week")},
                                  {"season", info.GetInt("season")},
                                  {"line_up", kZoneTeam}};
       return std::pair{std::string(ServerCommand::FIGHT_WORLD_BOSS), fight};
     },
     [](SandboxCaller& caller) { return caller.Signed(UrlConstant::UPDATE_START_GAME_WORLD_BOSS); }, false,
     [](SandboxCaller& caller, SandboxProcess& sandbox) {
       const auto week = caller.Get(UrlConstant::GET_INFO_WORLD_BOSS).GetDictionary("data").GetInt("week");
       return sandbox.ReadDocument("world_boss", "week_" + std::to_string(week.Value())).ToJson();
     }},
    {"hell_gate",
     [](SandboxCaller&, SandboxProcess&) {
       return std::pair{std::string(ServerCommand::FIGHT_HELL_GATE), RealtimeObject{{"line_up", "line_up_1"}}};
     },
     [](SandboxCaller& caller) { return caller.Signed(UrlConstant::START_GAME_HELL_GATE); }},
    {"guild",
     [](SandboxCaller& caller, SandboxProcess& sandbox) {
       // A paid fight: the free one comes back in an hour.
       sandbox.PatchAccount([&](const JsonMap& account) {
         account.GetDictionary("features").Set("guild_boss", JsonMap{{"free_at", sandbox.clock() + 3600}});
       });
       const JsonMap info = caller.Get(UrlConstant::GET_INFO_CLUB_BOSS).GetDictionary("data");
       EXPECT_EQ(info.GetDictionary("info_fight").GetInt("cost_turn"), 20);
       const RealtimeObject fight{{"diff", info.GetInt("diff")}, {"node", info.GetInt("node")}, {"line_up", kZoneTeam}};
       return std::pair{std::string(ServerCommand::FIGHT_GUILD_BOSS), fight};
     },
     [](SandboxCaller& caller) { return caller.Signed(UrlConstant::UPDATE_START_GAME_CLUB_BOSS); }, false,
     [](SandboxCaller&, SandboxProcess& sandbox) {
       return sandbox.ReadDocument("guilds", sandbox.ReadAccount().GetDictionary("info").GetString("club_id")).ToJson();
     }},
    {"land_war",
     [](SandboxCaller& caller, SandboxProcess&) {
       EXPECT_EQ(caller.Signed(UrlConstant::SEARCH_LAND_WAR, {{"pow", 1000}}).GetInt("code"), 1);
       return std::pair{std::string(ServerCommand::ATTACK_LAND), RealtimeObject{{"line_up", kZoneTeam}}};
     },
     [](SandboxCaller& caller) {
       return caller.Signed(UrlConstant::START_GAME_LAND_WAR, {{"attack_team", kZoneTeam.ToJson()}});
     },
     true},
};

TEST_F(SandboxRefuses, AZoneFightThatWasNeverPaidFor) {
  double now = 1'900'000'000;
  sandbox.clock = [&] { return now; };
  const std::string name =
      caller.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id") + "_1";
  {
    ScriptedPeer gate(sandbox, "hell_gate", name);
    gate.Send(ServerCommand::LINEUP_LOCK_HELL_GATE, {{"line_up", RealtimeObject{{"line_up_1", kZoneTeam}}}});
    ASSERT_EQ(gate.Last(ServerCommand::LINEUP_LOCK_HELL_GATE)->GetInt("status"), 1);
  }
  for (const HostedMode& mode : kHostedModes) {
    SCOPED_TRACE(mode.zone);
    ScriptedPeer peer(sandbox, mode.zone, name);
    const auto [command, fight] = mode.prepare(caller, sandbox);
    // The store as players see it; the sandbox's own note of the battle that it hosts aside.
    const auto stored = [&] {
      const JsonMap account = sandbox.ReadAccount();
      account.GetDictionary("features").Remove("hosted_battles");
      return account.ToJson() + (mode.shared ? mode.shared(caller, sandbox) : "");
    };
    const std::string before = stored();
    const auto play = [&](bool pay) {
      if (pay && mode.paysFirst) EXPECT_EQ(mode.pay(caller).GetInt("code"), 1);
      peer.Clear();
      peer.Send(command, fight);
      if (!peer.Last(ServerCommand::CLIENT_LOAD_ASSET)) return;
      peer.SendToRoom(ServerCommand::INIT_GAME);
      if (pay && !mode.paysFirst) EXPECT_EQ(mode.pay(caller).GetInt("code"), 1);
      if (pay || mode.paysFirst) {
        // The battle has begun, its first turn passed, before it is left.
        peer.SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
        peer.SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", 1}});
        peer.SendToRoom(ServerCommand::EXIT_GAME);
        EXPECT_TRUE(peer.Last(ServerCommand::EXIT_GAME)) << "the battle did not end";
        return;
      }
      // A battle that is not paid for is closed within seconds of its start.
      for (int step = 0; step < 12 && !peer.Last(ServerCommand::EXIT_GAME); ++step) {
        now += 0.5;
        peer.Poll();
      }
      EXPECT_TRUE(peer.Last(ServerCommand::EXIT_GAME)) << "the unpaid battle is still open";
    };

    play(false);
    EXPECT_NE(ZoneLoad::ReportEnd(caller, mode.zone).GetInt("code"), 1);
    if (!mode.paysFirst) EXPECT_NE(mode.pay(caller).GetInt("code"), 1) << "a battle that has ended is not paid for";
    EXPECT_EQ(stored(), before);

    // The client's own order.
    now += 10;
    play(true);
    EXPECT_EQ(ZoneLoad::ReportEnd(caller, mode.zone).GetInt("code"), 1);
    EXPECT_NE(stored(), before);
  }
}

/// The quick pass of a mode with a team of those pets, the first the main one, and a power that the client claims.
struct PassMode {
  const char* name;
  std::function<void(SandboxCaller&)> prepare;
  std::function<JsonMap(SandboxCaller&, const std::vector<int>& pets, int power)> pass;
  /// A strong team that falls short of what this mode's pass asks for.
  std::vector<int> alsoShort = {};
};

/// The team as the pass names it in "last_line_up".
std::string passTeam(const std::vector<int>& pets) {
  const JsonList supports = JsonList::New();
  for (size_t place = 1; place < pets.size(); ++place) supports.Add(JsonMap{{"pet_id", pets[place]}});
  return JsonMap{{"main", JsonMap{{"pet_id", pets[0]}}}, {"support_pet", supports}}.ToJson();
}

const PassMode kPassModes[] = {
    {"tower",
     {},
     [](SandboxCaller& caller, const std::vector<int>& pets, int power) {
       const std::string team = passTeam(pets);
       return caller.Signed(UrlConstant::END_GAME_TOWER,
                            {{"win", 1},
                             {"floor", 12},
                             {"level", 30},
                             {"power_point", power},
                             {"last_line_up", team},
                             {"fast_battle", true},
                             {"data", "pass_game"}},
                            fmt::format("11230{}{}True", power, team));
     }},
    {"campaign",
     {},
     // The pass names no team: it is the one that the line-up has saved in the settings.
     [](SandboxCaller& caller, const std::vector<int>&, int power) {
       return caller.Signed(UrlConstant::WIN_BOSS,
                            {{"node", 5},
                             {"map_id", 2},
                             {"map_diff", 1},
                             {"win", 1},
                             {"data", "{}"},
                             {"power_point", power},
                             {"fast_battle", true}},
                            fmt::format("1251{}True", power));
     }},
    {"guardian hunt",
     [](SandboxCaller& caller) { EXPECT_EQ(caller.Signed(UrlConstant::START_HUNT_GUARDIAN).GetInt("code"), 1); },
     [](SandboxCaller& caller, const std::vector<int>& pets, int power) {
       const std::string team = passTeam(pets);
       return caller.Signed(UrlConstant::END_HUNT_GUARDIAN,
                            {{"hp", 21000},
                             {"guardian_id", 1},
                             {"level", 30},
                             {"power_point", power},
                             {"last_line_up", team},
                             {"fast_battle", true},
                             {"data", "pass_game"}},
                            fmt::format("21000130{}{}True", power, team));
     },
     // The hunt asks for six of the rarest pets, each with the guardian's stars: 2008 is of a lesser kind.
     {5005, 5001, 5002, 3047, 3048, 2008}},
    {"ancient treasure",
     [](SandboxCaller& caller) {
       const JsonMap info = caller.Get(UrlConstant::GET_INFO_ACIENT_TREASURE_V2).GetDictionary("data");
       caller.Signed(UrlConstant::ON_CHOOSE_BRANCH_ACIENT_TREASURE, {{"branch", info.GetList("allow")[0].ToString()}});
     },
     [](SandboxCaller& caller, const std::vector<int>& pets, int power) {
       const std::string team = passTeam(pets);
       const JsonMap info = caller.Get(UrlConstant::GET_INFO_ACIENT_TREASURE_V2).GetDictionary("data");
       return caller.Signed(UrlConstant::END_GAME_ACIENT_TREASURE,
                            {{"win", 1},
                             {"branch", info.GetDictionary("season").GetString("branch")},
                             {"level", 30},
                             {"power_point", power},
                             {"last_line_up", team},
                             {"fast_battle", true},
                             {"data", "pass_game"}},
                            fmt::format("130{}{}True", power, team));
     }},
};

TEST_F(SandboxRefuses, AQuickPassByAClaimedPowerRatherThanTheTeamsOwn) {
  // Six of the rarest pets with a star or more, one of them well raised, against a pet of the first level.
  sandbox.Grant({{"pet", JsonList{JsonMap{{"id", 5005}, {"level", 90}, {"star", 10}, {"evolve", 6}}}}});
  const std::vector<int> strong{5005, 5001, 5002, 3047, 3048, 3049};
  const std::vector<int> weak{1001};
  // As the line-up does before it hands the team to the pass.
  const auto saveTeam = [&](const std::vector<int>& pets) {
    const JsonMap team = JsonMap::New();
    for (size_t place = 0; place < pets.size(); ++place) {
      team.Set(place == 0 ? "main" : std::to_string(place), pets[place]);
    }
    const JsonMap setting{{"line_up", JsonMap{{"team", "1"}, {"1", team}}}};
    signedOk(UrlConstant::SAVE_DATA_SETTING, {{"setting", setting.ToJson()}});
  };
  for (const PassMode& mode : kPassModes) {
    SCOPED_TRACE(mode.name);
    if (mode.prepare) mode.prepare(caller);
    for (const std::vector<int>& team : {weak, mode.alsoShort}) {
      if (team.empty()) continue;
      saveTeam(team);
      refused([&] { return mode.pass(caller, team, 1'000'000'000); });
    }
    saveTeam(strong);
    const int64_t tickets = sandbox.Count("battle_ticket");
    const JsonMap passed = mode.pass(caller, strong, 0);
    EXPECT_EQ(passed.GetInt("code"), 1) << passed.ToJson();
    EXPECT_FALSE(passed.GetDictionary("data").GetDictionary("gift").IsNullOrEmpty()) << passed.ToJson();
    EXPECT_LT(sandbox.Count("battle_ticket"), tickets);
  }
}

TEST_F(SandboxRefuses, ASavedTeamThatNamesOnePetInManyPlaces) {
  LoadGameTables();
  const JsonMap account = sandbox.ReadAccount();
  const JsonList stages = caller.Get(UrlConstant::CONFIG_CAMPAIGN_VER_2).GetDictionary("data").GetList("campaign");
  // A pet that falls short of a stage's pass alone, and would pass it six times over.
  JsonMap pet;
  JsonMap stage;
  int alone = 0;
  for (const JsonMap& owned : account.GetList("pets").Maps()) {
    if (owned.GetInt("stat") != 1) continue;
    alone = TeamPowerOf({UserPet(owned)});
    const int six = TeamPowerOf(std::vector<UserPet>(6, UserPet(owned)));
    for (const JsonMap& row : stages.Maps()) {
      const auto needed = row.GetInt("pass_pow");
      if (needed > alone && needed <= six && row.GetInt("require_level") <= 10) stage = row;
    }
    if (stage) {
      pet = owned;
      break;
    }
  }
  ASSERT_TRUE(stage);
  const int id = pet.GetInt("id").Value();
  const JsonMap team{{"main", id}};
  for (const char* place : {"1", "2", "3", "4", "5"}) team.Set(place, id);
  for (int place = 6; place < 260; ++place) team.Set(std::to_string(place), JsonMap{{"pet_id", id}});
  sandbox.PatchAccount([&](const JsonMap& saved) {
    saved.GetDictionary("setting").Set("line_up", JsonMap{{"team", "1"}, {"1", team}});
    const JsonMap progress = saved.GetDictionary("campaign_node");
    for (const char* key : {"map_diff", "map_id", "node"}) progress.Set(key, stage.GetInt(key));
    progress.Set("is_last", false);
  });

  refused([&] {
    const std::string place =
        fmt::format("{}{}{}", stage.GetInt("map_diff"), stage.GetInt("map_id"), stage.GetInt("node"));
    return caller.Signed(UrlConstant::WIN_BOSS,
                         {{"node", stage.GetInt("node")},
                          {"map_id", stage.GetInt("map_id")},
                          {"map_diff", stage.GetInt("map_diff")},
                          {"win", 1},
                          {"data", "{}"},
                          {"power_point", 1'000'000},
                          {"fast_battle", true}},
                         place + "11000000True");
  });
  const std::string userId =
      caller.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id");
  const JsonMap profile = signedOk(UrlConstant::VIEW_USER_PROFILE, {{"user_id", userId}, {"server_id", 1}});
  EXPECT_EQ(profile.GetInt("power_point"), alone);
  EXPECT_EQ(profile.GetDictionary("line_up").ListKey(), std::vector<std::string>{"main"});
}

TEST_F(SandboxRefuses, ASeasonalPurchaseInQuantityPastItsRowsLimit) {
  // The festival shop's evolution stones, sold in quantity, twenty a week.
  sandbox.Grant({{"season_item_1", 1000}});
  const auto buy = [&](int quantity) {
    return caller.Signed(UrlConstant::RECEIVE_GIFT_SHOP_ANNIVERSARY, {{"id", 4}, {"quantity", quantity}});
  };
  EXPECT_EQ(refused([&] { return buy(21); }), "sold_out");
  EXPECT_EQ(buy(15).GetInt("code"), 1);
  EXPECT_EQ(refused([&] { return buy(6); }), "sold_out");
  EXPECT_EQ(buy(5).GetInt("code"), 1);
  EXPECT_EQ(refused([&] { return buy(1); }), "sold_out");
  const JsonList items = caller.Get(UrlConstant::GET_INFO_SHOP_ANNIVERSARY).GetDictionary("data").GetList("items");
  for (const JsonMap& row : items.Maps()) {
    if (row.GetInt("id") == 4) EXPECT_EQ(row.GetInt("bought"), 20);
  }
}

JsonMap arenaInfo(SandboxCaller& caller) {
  return caller.Get(UrlConstant::GET_INFO_ARENA).GetDictionary("data").GetDictionary("info");
}

TEST_F(SandboxRefuses, ADefenceTeamThatIsNotTheLineUpsOwn) {
  const auto save = [&](const std::string& team, int power) {
    return caller.Signed(UrlConstant::SET_LINE_UP_DEFEND_ARENA, {{"data", team}, {"level", 30}, {"power_point", power}},
                         "30" + std::to_string(power) + team);
  };
  for (const char* team : {
           R"({"main":{"pet_id":5005},"7":{"pet_id":5001}})",
           R"({"main":{"pet_id":5005},"1":{"pet_id":5005}})",
           R"({"main":{"pet_id":5005},"1":{"pet_id":4242}})",
           R"({"main":{"pet_id":"5005"}})",
           R"({"main":{"pet_id":5005.5}})",
           R"({"main":5005})",
           R"({"1":{"pet_id":5001}})",
       }) {
    EXPECT_NE(refused([&] { return save(team, 100); }), "") << team;
  }

  // The power is the team's own, whatever the client says, and rivals see that.
  const auto veteranPower = arenaInfo(caller).GetInt("power_point");
  EXPECT_GT(veteranPower, 0);
  EXPECT_EQ(save(R"({"main":{"pet_id":5005}})", 2147483647).GetInt("code"), 1);
  const auto alone = arenaInfo(caller).GetInt("power_point");
  EXPECT_EQ(save(R"({"main":{"pet_id":5005},"1":{"pet_id":5001},"guardian":{"guardian_id":1}})", -100).GetInt("code"),
            1);
  const auto two = arenaInfo(caller).GetInt("power_point");
  EXPECT_GT(alone, 0);
  EXPECT_GT(two, alone);
  EXPECT_LT(two, veteranPower);

  SandboxCaller rival(sandbox);
  rival.LogIn();
  const JsonMap found = rival.Signed(UrlConstant::FIND_RIVAL_ARENA_VER_2).GetDictionary("data");
  EXPECT_EQ(found.GetDictionary("line_up").Count(), 3);
  EXPECT_EQ(found.GetInt("power_point"), two);
}

TEST_F(SandboxRefuses, ALandDefenceThatIsNotTheLineUpsOwn) {
  const int land =
      sandbox.ReadAccount().GetDictionary("features").GetDictionary("land_war").GetList("lands")[0].ToInt().Value();
  const std::string before = sandbox.ReadDocument("land_war", std::to_string(land)).ToJson();
  ScriptedPeer owner(sandbox, "land_war", "1001_1");
  for (const char* team : {
           R"({"main":{"pet_id":5005},"7":{"pet_id":5001}})",
           R"({"main":{"pet_id":5005},"1":{"pet_id":5005}})",
           R"({"main":{"pet_id":5005},"1":4242})",
           R"({"main":{"pet_id":5005},"1":"5001"})",
           R"({"main":{"pet_id":5005},"1":{"pet_id":5001.5}})",
       }) {
    owner.Send(ServerCommand::SAVE_DEFENSE_TEAM_LAND_WAR,
               {{"land", land}, {"line_up", RealtimeObject::FromJson(JsonValue::Parse(team).AsMap())}});
    owner.Poll();
    const std::optional<RealtimeObject> reply = owner.Last(ServerCommand::SAVE_DEFENSE_TEAM_LAND_WAR);
    ASSERT_TRUE(reply.has_value()) << team;
    EXPECT_EQ(reply->GetInt("code"), 0) << team;
  }
  EXPECT_EQ(sandbox.ReadDocument("land_war", std::to_string(land)).ToJson(), before);
}

TEST(SandboxArena, NoComputerRivalIsPowerless) {
  // A new player on a server where nobody has a defence team meets a computer team.
  SandboxProcess sandbox(sandbox::AccountKind::New);
  SandboxCaller caller(sandbox);
  caller.LogIn();
  sandbox.Grant({{"ticket_arena", 1}});
  const JsonMap found = caller.Signed(UrlConstant::FIND_RIVAL_ARENA_VER_2).GetDictionary("data");
  EXPECT_TRUE(found.GetString("user_id").starts_with("bot_")) << found.ToJson();
  EXPECT_GT(found.GetInt("power_point"), 0);
}

TEST_F(SandboxRefuses, TextsAndMailsBeyondTheirBounds) {
  const std::string huge = R"({"general":{"note":")" + std::string(300'000, 'x') + R"("}})";
  EXPECT_EQ(refused([&] { return caller.Signed(UrlConstant::SAVE_DATA_SETTING, {{"setting", huge}}); }), "wrong_data");
  // Within the bytes, a few bytes to a value: every value costs what reads them.
  std::string manyValues = R"({"general":[{})";
  for (int value = 1; value < 85'000; ++value) manyValues += ",{}";
  manyValues += "]}";
  ASSERT_LT(manyValues.size(), 256u << 10);
  EXPECT_EQ(refused([&] {
              return caller.Signed(UrlConstant::SAVE_DATA_SETTING, {{"setting", manyValues}});
            }),
            "wrong_data");
  signedOk(UrlConstant::SAVE_DATA_SETTING, {{"setting", R"({"general":{"sound":1}})"}});

  double now = 1'900'000'000;
  sandbox.clock = [&] { return now; };
  const std::string user =
      caller.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id");
  SandboxCaller sender(sandbox);
  sender.LogIn();
  const auto send = [&] {
    return sender.Signed(UrlConstant::MAIL_BOX_SEND, {{"user_id", user}, {"server_id", 1}, {"message", "hello"}});
  };
  const auto mails = [&] {
    return sandbox.ReadAccount().GetDictionary("features").GetDictionary("inbox").GetList("mails");
  };
  for (int sent = 0; sent < 5; ++sent) EXPECT_EQ(send().GetInt("code"), 1);
  EXPECT_EQ(refused(send), "Too many messages; try again in a minute.");
  now += 60;
  EXPECT_EQ(send().GetInt("code"), 1);

  // A box full of the game's gifts not yet taken takes no more from players, since none of them is dropped to make
  // room; one whose gift is taken and that is read makes room, the oldest first.
  sandbox.PatchAccount([](const JsonMap& account) {
    const JsonList inbox = account.GetDictionary("features").GetDictionary("inbox").GetList("mails");
    const int welcome = inbox.Count() - 1;
    ASSERT_EQ(inbox[welcome].AsMap().GetInt("sender_type"), 1);
    const JsonMap gift = inbox[welcome].AsMap().Clone();
    inbox.Clear();
    while (inbox.Count() < 100) inbox.Add(gift.Clone().Set("id", std::to_string(1000 + inbox.Count())));
  });
  now += 60;
  EXPECT_EQ(refused(send), "The player's mailbox is full.");
  sandbox.PatchAccount([](const JsonMap& account) {
    const JsonList inbox = account.GetDictionary("features").GetDictionary("inbox").GetList("mails");
    for (const int taken : {50, 99}) inbox[taken].AsMap().Set("is_read", 1).Set("is_receive", 1);
  });
  const std::string gone = mails()[99].AsMap().GetString("id");
  ASSERT_EQ(send().GetInt("code"), 1);
  EXPECT_EQ(mails().Count(), 100);
  EXPECT_EQ(mails()[0].AsMap().GetString("message"), "hello");
  EXPECT_EQ(mails()[51].AsMap().GetInt("is_read"), 1) << "a newer read mail stays";
  for (const JsonMap& mail : mails().Maps()) EXPECT_NE(mail.GetString("id"), gone);
}

/// Makes the feature's lasting record hold this member.
void patchFeature(SandboxProcess& sandbox, const std::string& feature, const std::string& member,
                  const JsonValue& value) {
  sandbox.PatchAccount([&](const JsonMap& account) {
    const JsonMap features = account.GetDictionary("features");
    if (!features.ContainsKey(feature)) features.Set(feature, JsonMap::New());
    features.GetDictionary(feature).Set(member, value);
  });
}

/// Makes the feature's record of the day hold this member.
void patchToday(SandboxProcess& sandbox, const std::string& feature, const std::string& member,
                const JsonValue& value) {
  sandbox.PatchAccount([&](const JsonMap& account) { PeriodRecordToPatch(account, feature).Set(member, value); });
}

const JsonMap kAllDailyQuestsDone{{"1", 2}, {"2", 1}, {"3", 1}, {"7", 1}, {"6", 1}};

/// A gift that a client asks for by saying that it watched a video, and what it watches.
struct VideoGift {
  const char* kind;
  std::function<void(SandboxProcess&, SandboxCaller&)> prepare;
  std::function<JsonMap(SandboxCaller&)> claim;
};

const VideoGift kVideoGifts[] = {
    {"arena_ticket",
     {},
     [](SandboxCaller& caller) {
       return caller.Signed(UrlConstant::BUY_TICKET_ARENA, {{"quantity", 1}, {"is_ads", true}});
     }},
    {"gift_home",
     {},
     [](SandboxCaller& caller) {
       return caller.Signed(UrlConstant::RECEIVE_GIFT_VIDEO_ADS, {{"type", "home"}, {"allow", "true"}});
     }},
    {"buy_gold_1",
     // The first pack of the day is free; the videos bring it again.
     [](SandboxProcess&, SandboxCaller& caller) {
       caller.Signed(UrlConstant::RECEIVE_GIFT_BUY_GOLD, {{"id", 1}});
     },
     [](SandboxCaller& caller) {
       return caller.Signed(UrlConstant::RECEIVE_GIFT_BUY_GOLD, {{"id", 1}, {"allow", "true"}});
     }},
    {"daily_quest",
     [](SandboxProcess& sandbox, SandboxCaller&) {
       patchToday(sandbox, "daily_quest", "counts", kAllDailyQuestsDone.Clone());
     },
     [](SandboxCaller& caller) {
       return caller.Signed(UrlConstant::QUEST_DAILY_RECEIVE_GIFT, {{"mission_id", 2}, {"ads", "true"}});
     }},
    {"daily_quest",
     [](SandboxProcess& sandbox, SandboxCaller&) {
       patchToday(sandbox, "daily_quest", "counts", kAllDailyQuestsDone.Clone());
     },
     [](SandboxCaller& caller) {
       return caller.Signed(UrlConstant::RECEIVE_BIG_GIFT_DAILY, {{"ads", "true"}});
     }},
    {"explore",
     [](SandboxProcess& sandbox, SandboxCaller&) {
       patchFeature(sandbox, "explore", "since", static_cast<int64_t>(std::time(nullptr)) - 2 * 3600);
     },
     [](SandboxCaller& caller) {
       return caller.Signed(UrlConstant::RECEIVE_GIFT_EXPLORE, {{"view_ads", "true"}});
     }},
    {"banner_video_gift",
     {},
     [](SandboxCaller& caller) {
       return caller.Signed(UrlConstant::EVENT_BANNER_BUY, {{"type_event", "video_gift"}});
     }},
    {"tower",
     [](SandboxProcess& sandbox, SandboxCaller&) {
       patchFeature(sandbox, "tower", "doubled", JsonMap{{"floor", 1}, {"taken", false}});
     },
     [](SandboxCaller& caller) {
       return caller.Signed(UrlConstant::END_GAME_TOWER_ADS, {{"floor", 1}});
     }},
};

TEST_F(SandboxRefuses, AGiftForAVideoPastTheDaysBound) {
  // Every kind of video that the sandbox pays for, with its bound; a kind added there and claimed nowhere here fails.
  const JsonMap bounds = sandbox.Order({{"op", "video_bounds"}}).GetObject("bounds").ToDictionary();
  ASSERT_GT(bounds.Count(), 0);
  for (const VideoGift& gift : kVideoGifts) EXPECT_TRUE(bounds.ContainsKey(gift.kind)) << gift.kind << " has no bound";
  for (const auto& [kind, bound] : bounds) {
    SCOPED_TRACE(kind);
    int claims = 0;
    for (const VideoGift& gift : kVideoGifts) {
      if (gift.kind != kind) continue;
      ++claims;
      if (gift.prepare) gift.prepare(sandbox, caller);
      patchToday(sandbox, "videos", kind, bound.ToInt());
      refused([&] { return gift.claim(caller); });
      // The same, as the day's last video.
      patchToday(sandbox, "videos", kind, bound.ToInt() - 1);
      const JsonMap last = gift.claim(caller);
      EXPECT_EQ(last.GetInt("code"), 1) << last.ToJson();
    }
    EXPECT_GT(claims, 0) << "no claim of this kind is tried";
  }

  // Tickets, the video route that shows no count of its own, from the day's first.
  patchToday(sandbox, "videos", "arena_ticket", 0);
  int tickets = 0;
  while (tickets < 100 && kVideoGifts[0].claim(caller).GetInt("code") == 1) ++tickets;
  EXPECT_EQ(tickets, bounds.GetInt("arena_ticket"));
  refused([&] { return kVideoGifts[0].claim(caller); });
}

TEST_F(SandboxRefuses, NoVideoThatTheDailyQuestsOfferIsPastTheBound) {
  patchToday(sandbox, "daily_quest", "counts", kAllDailyQuestsDone.Clone());
  for (const auto& [id, count] : kAllDailyQuestsDone) {
    signedOk(UrlConstant::QUEST_DAILY_RECEIVE_GIFT, {{"mission_id", std::stoi(id)}, {"ads", "true"}});
  }
  EXPECT_EQ(signedOk(UrlConstant::RECEIVE_BIG_GIFT_DAILY, {{"ads", "true"}}).GetDictionary("gift").GetInt("gem"), 200);
}

TEST_F(SandboxRefuses, ASkillArenaLifeOutOfSeason) {
  // A Thursday, and the Saturday after it.
  double now = 1'899'750'000;
  sandbox.clock = [&] { return now; };
  refused([&] { return caller.Signed(UrlConstant::BUY_LIFE_ARENA_SKILL); });
  now += 2 * 86400;
  signedOk(UrlConstant::BUY_LIFE_ARENA_SKILL);
}

TEST_F(SandboxRefuses, ATutorialQuestDeclaredDoneAwayFromItsStep) {
  const auto declare = [&](int quest) {
    return caller.Signed(UrlConstant::QUEST_DAILY_COMPLETE_TUTORIAL, {{"mission_id", quest}});
  };
  const std::pair<int, int> kWrongSteps[] = {{-1, 1}, {-1, 2}, {2600, 2}, {2900, 1}, {2700, 2}};
  for (const auto& [step, quest] : kWrongSteps) {
    sandbox.PatchAccount([step = step](const JsonMap& account) { account.Set("step_newbie", step); });
    EXPECT_NE(refused([&] { return declare(quest); }), "") << "step " << step << ", quest " << quest;
  }
  sandbox.PatchAccount([](const JsonMap& account) { account.Set("step_newbie", 2900); });
  EXPECT_EQ(declare(2).GetInt("code"), 1);
  signedOk(UrlConstant::QUEST_DAILY_RECEIVE_GIFT_TUTORIAL, {{"mission_id", 2}});
}

/// A realtime command that reads a whole number, with a request that is right in all but, perhaps, its values.
struct ZoneField {
  const char* zone;
  const char* command;
  const char* field;
  std::function<RealtimeObject(SandboxProcess&)> request;
};

RealtimeObject lineUp() { return {{"main", RealtimeObject{{"pet_id", 5005}}}}; }
std::string clubOf(SandboxProcess& sandbox) { return sandbox.ReadAccount().GetDictionary("info").GetString("club_id"); }

const ZoneField kZoneFields[] = {
    {"chat", ServerCommand::USER_CHAT, "channel",
     [](SandboxProcess&) {
       return RealtimeObject{{"message", "hi"}, {"type", 0}, {"channel", 1}};
     }},
    {"chat", ServerCommand::USER_CHAT, "type",
     [](SandboxProcess&) {
       return RealtimeObject{{"message", "hi"}, {"type", 0}, {"channel", 1}};
     }},
    {"chat", ServerCommand::MESSAGE_CHANGE_MEMBER_GUILD, "value_change",
     [](SandboxProcess& sandbox) {
       return RealtimeObject{{"club_id", clubOf(sandbox)}, {"server_id", 1}, {"value_change", 1}};
     }},
    {"chat", ServerCommand::MESSAGE_TO_USER_GUILD, "server_id",
     [](SandboxProcess& sandbox) {
       return RealtimeObject{
           {"type", "join_guild"}, {"user_id", "1002"}, {"club_id", clubOf(sandbox)}, {"server_id", 1}};
     }},
    {"guild", ServerCommand::MESSAGE_TO_USER_GUILD, "server_id",
     [](SandboxProcess& sandbox) {
       return RealtimeObject{
           {"type", "join_guild"}, {"user_id", "1002"}, {"club_id", clubOf(sandbox)}, {"server_id", 1}};
     }},
    {"chat", ServerCommand::PING_SERVER, "stack",
     [](SandboxProcess&) {
       return RealtimeObject{{"stack", 1}};
     }},
    {"world_boss", ServerCommand::FIGHT_WORLD_BOSS, "node",
     [](SandboxProcess&) {
       return RealtimeObject{{"node", 0}, {"week", 0}, {"line_up", lineUp()}};
     }},
    {"guild", ServerCommand::FIGHT_GUILD_BOSS, "diff",
     [](SandboxProcess&) {
       return RealtimeObject{{"diff", 0}, {"node", 0}, {"line_up", lineUp()}};
     }},
    {"guild", ServerCommand::FIGHT_GUILD_BOSS, "node",
     [](SandboxProcess&) {
       return RealtimeObject{{"diff", 0}, {"node", 0}, {"line_up", lineUp()}};
     }},
    {"hell_gate", ServerCommand::GET_TOP_HELL_GATE, "type",
     [](SandboxProcess&) {
       return RealtimeObject{{"type", 1}};
     }},
    {"land_war", ServerCommand::SAVE_DEFENSE_TEAM_LAND_WAR, "land",
     [](SandboxProcess& sandbox) {
       const int land = sandbox.ReadAccount()
                            .GetDictionary("features")
                            .GetDictionary("land_war")
                            .GetList("lands")[0]
                            .ToInt()
                            .Value();
       return RealtimeObject{{"land", land}, {"line_up", lineUp()}};
     }},
};

TEST_F(SandboxRefuses, AZoneFieldOfTheWrongKind) {
  sandbox.clock = [] { return 1'900'000'000; };
  caller.Get(UrlConstant::INIT_DATA_VER_2);
  SandboxCaller other(sandbox);
  other.LogIn();
  const std::string otherName =
      other.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id") + "_1";
  for (const ZoneField& row : kZoneFields) {
    SCOPED_TRACE(std::string(row.zone) + " " + row.command + " " + row.field);
    ScriptedPeer peer(sandbox, row.zone, "1001_1");
    ScriptedPeer listener(sandbox, row.zone, otherName);
    const auto refusal = [&](const RealtimeValue& value) {
      const RealtimeObject request = row.request(sandbox);
      if (!value.IsNull()) request.Put(row.field, value);
      peer.Clear();
      listener.Clear();
      peer.Send(row.command, request);
      peer.Poll();
      listener.Poll();
      const std::optional<RealtimeObject> refused = peer.Last("Refused");
      return refused && refused->GetString("command") == row.command ? refused->GetString("msg") : "";
    };
    const std::string before = sandbox.ReadAccount().ToJson();
    for (const RealtimeValue& wrong : {RealtimeValue(1.5), RealtimeValue("1")}) {
      EXPECT_EQ(refusal(wrong), "wrong_data");
      EXPECT_EQ(sandbox.ReadAccount().ToJson(), before);
      EXPECT_FALSE(peer.Last(row.command)) << "answered";
      EXPECT_TRUE(listener.Received().empty()) << "passed on";
    }
    EXPECT_NE(refusal(RealtimeValue()), "wrong_data") << "a whole number is read";
  }
}

TEST_F(SandboxRefuses, AGuildNameWithAListedWordWhetherFoundedOrRenamed) {
  SandboxCaller founder(sandbox);
  founder.LogIn();
  const auto create = [&](const std::string& name) {
    return founder.Signed(UrlConstant::CREATE_NEW_GUILD,
                          {{"name", name}, {"slogan", ""}, {"flag_icon", 1}, {"flag_pattern", 1}, {"flag_color", 1}});
  };
  const auto rename = [&](const std::string& name) {
    return caller.Signed(UrlConstant::RENAME_GUILD, {{"name", name}});
  };
  for (const auto& command : {std::function<JsonMap(const std::string&)>(create), std::function(rename)}) {
    EXPECT_EQ(refused([&] { return command("StupidCats"); }), "name_contain_bad_word");
    EXPECT_EQ(refused([&] { return command("sTuPiDcats"); }), "name_contain_bad_word");
  }
}

TEST_F(SandboxRefuses, TheGuildShopToOneInNoGuild) {
  const JsonMap coins{{"club_coin", 100000}, {"gem", 100000}, {"gold", 10000000}};
  SandboxCaller stranger(sandbox);
  stranger.LogIn();
  const std::string id =
      stranger.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id") +
      "_1";
  const std::string before = sandbox.ReadDocument("accounts", id).ToJson();
  const JsonMap bought = stranger.Signed(UrlConstant::BUY_ITEM_SHOP_GUILD, {{"item_id", 1}});
  EXPECT_EQ(bought.GetString("msg"), "not_join_club") << bought.ToJson();
  EXPECT_EQ(sandbox.ReadDocument("accounts", id).ToJson(), before);

  sandbox.Grant(coins);
  signedOk(UrlConstant::BUY_ITEM_SHOP_GUILD, {{"item_id", 1}});
}

TEST_F(SandboxRefuses, CountsAndIdsOfTheWrongKind) {
  sandbox.Grant({{"piece", JsonMap{{"5001", 10}}}});
  const std::pair<const char*, JsonMap> kRequests[] = {
      {UrlConstant::DECAY_PIECE, {{"piece", R"({"5001":"3"})"}, {"piece_guardian", "{}"}}},
      {UrlConstant::DECAY_PIECE, {{"piece", R"({"5001":9223372036854775807})"}, {"piece_guardian", "{}"}}},
      {UrlConstant::DECAY_PIECE, {{"piece", "{}"}, {"piece_guardian", R"({"x1":1})"}}},
      {UrlConstant::DECAY_PIECE, {{"piece", R"(["5001"])"}, {"piece_guardian", "{}"}}},
      {UrlConstant::WEAR_EQUIP, {{"pet_id", 5005}, {"equip_id", R"(["101"])"}}},
  };
  for (const auto& [path, fields] : kRequests) {
    EXPECT_EQ(refused([&] { return caller.Signed(path, fields); }), "wrong_data") << path << ' ' << fields.ToJson();
  }
  EXPECT_EQ(signedOk(UrlConstant::DECAY_PIECE, {{"piece", R"({"5001":3})"}, {"piece_guardian", "{}"}})
                .GetInt("total_quantity_pet"),
            3);
}

}  // namespace
}  // namespace vorn
