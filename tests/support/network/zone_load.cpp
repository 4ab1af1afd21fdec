/*
 * Puts a set of players through whole battles in several zones of one sandbox and measures the
 * battles, the time and the slowest exchange. A round connects everyone, asks for battles, starts
 * and pays for them, passes turns until the ends are heard, and reports each end over HTTP. The
 * sandbox's clock shows now_, which pass moves on in steps, so long waits cost little real time.
 * How a mode is asked for, paid and reported outside the round's own requests stands in one table,
 * looked up by zone name.
 */
#include "tests/support/network/zone_load.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <set>

#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"

namespace vorn {
namespace {

// The names must be spelt as the sandbox's hosted_modes order gives them, because clientOf
// compares the two.
constexpr const char* kArena = "arena";
constexpr const char* kWorldBoss = "world_boss";
constexpr const char* kGuild = "guild";
constexpr const char* kClubWar = "club_war";
constexpr const char* kHellGate = "hell_gate";
/// Even counts go to the zones that pair their searchers.
constexpr const char* kZoneOfTurn[] = {kArena,   kArena,   kArena,     kArena,    kWorldBoss,
                                       kClubWar, kClubWar, kWorldBoss, kHellGate, kGuild};
/// Longer than any zone waits for a lone searcher or for a player who never starts.
constexpr double kLongestWait = 61;
/// Far more turns than any battle's limit.
constexpr int kMostSteps = 200;

// The same team as the one in zoneClients, so a change of pets concerns both.
RealtimeObject lineUp() {
  return {{"main", RealtimeObject{{"pet_id", 5005}}},
          {"1", RealtimeObject{{"pet_id", 5001}}},
          {"guardian", RealtimeObject{{"guardian_id", 1}}}};
}

/// The rules put the end record in the reply, its "info_return" or the computer's move.
RealtimeObject endRecordOf(const RealtimeObject& params) {
  for (const RealtimeObject& place :
       {params, params.GetObject("info_return"), params.GetObject("boss_action").GetObject("info_return")}) {
    // The first place that holds a record wins. A place that is absent tests false and is passed
    // over.
    if (place && place.ContainsKey("data_end_game")) return place.GetObject("data_end_game");
  }
  // Tests false, which endsHeard takes as no end in this message.
  return {};
}

std::vector<RealtimeObject> endsHeard(const ScriptedPeer& peer) {
  std::vector<RealtimeObject> ends;
  for (const ScriptedPeer::Message& message : peer.Received()) {
    // Params decodes a message once and keeps the result, so asking again at each step of a round
    // costs only the walk through the list.
    if (const RealtimeObject record = endRecordOf(message.Params())) ends.push_back(record);
  }
  return ends;
}

int turnOf(const ScriptedPeer& peer) {
  int turn = 0;
  for (const ScriptedPeer::Message& message : peer.Received()) {
    if (message.command == ServerCommand::INIT_GAME || message.command == ServerCommand::CHANGE_TURN) {
      // The newest turn wins, and a message without the field leaves it alone: turns 1 and 2
      // followed by a message with none give 2. Before any turn it is 0.
      if (message.Params().ContainsKey("game_turn")) turn = message.Params().GetInt("game_turn").Value();
    }
  }
  return turn;
}

}  // namespace

// The return type is deduced, so this body has to stand above its callers. The time is taken in a
// destructor, which runs after the result is made; that serves calls with and without a result
// alike, and also one that throws.
template <typename Call>
auto ZoneLoad::timed(Call call) {
  const auto start = std::chrono::steady_clock::now();
  struct Stop {
    ~Stop() {
      const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
      slowest = std::max(slowest, spent.count());
    }
    std::chrono::steady_clock::time_point start;
    double& slowest;
  } stop{start, slowestMs_};
  return call();
}

ZoneLoad::ZoneLoad(int players) {
  // Set before the first login, so that everything the players do runs on now_. It captures this,
  // so the object must stay where it is.
  sandbox_.clock = [this] { return now_; };
  ExpectToKnowEveryHostedMode(sandbox_);
  players_.resize(players);
  for (int index = 0; index < players; ++index) {
    Player& player = players_[index];
    // Ten players fill the list once, and player 13 plays where player 3 does. With six players,
    // number 5 is alone in the club war and needs the wait in Round to meet the computer.
    player.zone = kZoneOfTurn[index % std::size(kZoneOfTurn)];
    player.caller = std::make_unique<SandboxCaller>(sandbox_);
    player.caller->LogIn();
    // The name that the zone login takes: the user id with "_1" after it, so user 1002 plays as
    // "1002_1".
    player.name = player.caller->Get(UrlConstant::INIT_DATA_VER_2)
                      .GetDictionary("data")
                      .GetDictionary("info")
                      .GetString("user_id") +
                  "_1";
    // Each player of these two zones founds a guild of their own, and the index keeps the names
    // apart. A refusal fails the test but does not stop the setup.
    if (player.zone == kGuild || player.zone == kClubWar) {
      const JsonMap founding{{"name", fmt::format("Loadhall{}", index)},
                             {"slogan", ""},
                             {"flag_icon", 1},
                             {"flag_pattern", 1},
                             {"flag_color", 1}};
      EXPECT_EQ(player.caller->Signed(UrlConstant::CREATE_NEW_GUILD, founding).GetInt("code"), 1) << player.name;
    }
  }
}

void ZoneLoad::send(Player& player, const std::string& command, const RealtimeObject& params, bool toRoom) {
  // Outside a Together the order goes at once and its replies are heard before Send returns, so
  // the time covers the sandbox's work on it.
  timed([&] { player.peer->Send(command, params, toRoom); });
}

void ZoneLoad::pass(double seconds) {
  // Half-second steps give timers set by other timers a tick of their own, which one long jump
  // would not: 16 seconds make 32 ticks. The ticks are not timed, so they never count as the
  // slowest exchange.
  for (double step = 0; step < seconds; step += 0.5) {
    now_ += 0.5;
    sandbox_.Order({{"op", "tick"}});
  }
}

void ZoneLoad::ask(Player& player) {
  const RealtimeObject team = lineUp();
  if (player.zone == kArena) return send(player, ServerCommand::SEARCH_ARENA_PVP, {{"line_up", team}}, false);
  if (player.zone == kClubWar) {
    return send(player, ServerCommand::SEARCH_CLUB_WAR, {{"team", 0}, {"line_up", team}}, false);
  }
  if (player.zone == kWorldBoss) {
    // The node, week and season sent with the request are those that the HTTP API has just given,
    // so they follow the sandbox's own state.
    const JsonMap info = player.caller->Get(UrlConstant::GET_INFO_WORLD_BOSS).GetDictionary("data");
    return send(player, ServerCommand::FIGHT_WORLD_BOSS,
                {{"node", info.GetInt("node")},
                 {"week", info.GetInt("week")},
                 {"season", info.GetInt("season")},
                 {"level", 30},
                 {"avatar_id", 1},
                 {"line_up", team}},
                false);
  }
  if (player.zone == kHellGate) {
    // The team is locked before the first battle only; once a player has an end from an earlier
    // round, the lock is taken to stand.
    if (player.ends == 0) {
      send(player, ServerCommand::LINEUP_LOCK_HELL_GATE, {{"line_up", RealtimeObject{{"line_up_1", team}}}}, false);
    }
    return send(player, ServerCommand::FIGHT_HELL_GATE, {{"line_up", "line_up_1"}}, false);
  }
  // Whatever zone is left lands here, so a new one in kZoneOfTurn needs its own branch above.
  const JsonMap info = player.caller->Get(UrlConstant::GET_INFO_CLUB_BOSS).GetDictionary("data");
  send(player, ServerCommand::FIGHT_GUILD_BOSS,
       {{"diff", info.GetInt("diff")}, {"node", info.GetInt("node")}, {"line_up", team}}, false);
}

namespace {

/// How the client of each of the host's modes asks for its battle alone, pays for its start and reports its end.
struct ZoneClient {
  const char* zone;
  // Gets the HTTP caller as well as the peer, since some modes have to fetch or start something
  // over HTTP first.
  std::function<void(SandboxCaller&, ScriptedPeer&)> askAlone;
  std::function<JsonMap(SandboxCaller&)> reportEnd;
  /// The HTTP start that pays for the battle once it has opened; none where the zone takes its price otherwise.
  const char* start = nullptr;
};

const std::vector<ZoneClient>& zoneClients() {
  // Static, so that the lambdas below can use it without capturing it and it lives as long as they
  // do.
  static const RealtimeObject team{{"main", RealtimeObject{{"pet_id", 5005}}},
                                   {"1", RealtimeObject{{"pet_id", 5001}}},
                                   {"guardian", RealtimeObject{{"guardian_id", 1}}}};
  // Entries without a fourth member leave start null, and PayForStart then answers 1 without a
  // call.
  static const std::vector<ZoneClient> clients{
      {kArena,
       [](SandboxCaller&, ScriptedPeer& peer) {
         peer.Send(ServerCommand::SEARCH_ARENA_PVP, {{"line_up", team}});
       },
       [](SandboxCaller& caller) {
         return caller.Signed(UrlConstant::END_GAME_ARENA_PVP,
                              {{"level", 30}, {"power_point", 0}, {"last_line_up", ""}}, "300");
       }},
      {kClubWar,
       [](SandboxCaller&, ScriptedPeer& peer) {
         peer.Send(ServerCommand::SEARCH_CLUB_WAR, {{"team", 0}, {"line_up", team}});
       },
       [](SandboxCaller& caller) { return caller.Signed(UrlConstant::END_GAME_CLUB_WAR); }},
      {"arena_skill", [](SandboxCaller&, ScriptedPeer& peer) { peer.Send(ServerCommand::SEARCH_ARENA_SKILL); },
       [](SandboxCaller& caller) { return caller.Signed(UrlConstant::END_GAME_ARENA_SKILL); }},
      {kHellGate,
       [](SandboxCaller&, ScriptedPeer& peer) {
         // Two teams, locked once: the second fights when the first has fallen.
         const RealtimeObject second{{"main", RealtimeObject{{"pet_id", 5002}}}};
         peer.Send(ServerCommand::LINEUP_LOCK_HELL_GATE,
                   {{"line_up", RealtimeObject{{"line_up_1", team}, {"line_up_2", second}}}});
         // Drops the answers to the lock, so that a refusal found below can only belong to the
         // fight. It also forgets whatever the peer had heard before.
         peer.Clear();
         peer.Send(ServerCommand::FIGHT_HELL_GATE, {{"line_up", "line_up_1"}});
         // Read straight after sending, so this must not run under a Together, where no answer has
         // come yet.
         if (peer.Last("Refused")) peer.Send(ServerCommand::FIGHT_HELL_GATE, {{"line_up", "line_up_2"}});
       },
       [](SandboxCaller& caller) {
         return caller.Signed(UrlConstant::END_GAME_HELL_GATE, {{"win", 0}}, "0");
       },
       UrlConstant::START_GAME_HELL_GATE},
      {kWorldBoss,
       [](SandboxCaller& caller, ScriptedPeer& peer) {
         const JsonMap info = caller.Get(UrlConstant::GET_INFO_WORLD_BOSS).GetDictionary("data");
         peer.Send(ServerCommand::FIGHT_WORLD_BOSS, {{"node", info.GetInt("node")},
                                                     {"week", info.GetInt("week")},
                                                     {"season", info.GetInt("season")},
                                                     {"level", 30},
                                                     {"avatar_id", 1},
                                                     {"line_up", team}});
       },
       [](SandboxCaller& caller) {
         const JsonMap info = caller.Get(UrlConstant::GET_INFO_WORLD_BOSS).GetDictionary("data");
         const int week = info.GetInt("week").Value();
         const int season = info.GetInt("season").Value();
         // The last argument repeats the field values in their order: damage 0, hp 0, week 3 and
         // season 12 give "00312". A changed value has to change in both places, as in the other
         // reports that pass such a string.
         return caller.Signed(UrlConstant::END_WORLD_BOSS,
                              {{"damage", 0}, {"hp", 0}, {"week", week}, {"season", season}},
                              fmt::format("00{}{}", week, season));
       },
       UrlConstant::UPDATE_START_GAME_WORLD_BOSS},
      {kGuild,
       [](SandboxCaller& caller, ScriptedPeer& peer) {
         const JsonMap info = caller.Get(UrlConstant::GET_INFO_CLUB_BOSS).GetDictionary("data");
         peer.Send(ServerCommand::FIGHT_GUILD_BOSS,
                   {{"diff", info.GetInt("diff")}, {"node", info.GetInt("node")}, {"line_up", team}});
       },
       [](SandboxCaller& caller) {
         return caller.Signed(UrlConstant::END_GAME_CLUB_BOSS, {{"damage", 0}}, "0");
       },
       UrlConstant::UPDATE_START_GAME_CLUB_BOSS},
      {"land_war",
       [](SandboxCaller& caller, ScriptedPeer& peer) {
         caller.Signed(UrlConstant::SEARCH_LAND_WAR, {{"pow", 100}});
         // The start belongs to the asking here and comes before the attack, so this entry names
         // no start of its own.
         caller.Signed(UrlConstant::START_GAME_LAND_WAR, {{"attack_team", team.ToJson()}});
         peer.Send(ServerCommand::ATTACK_LAND, {{"line_up", team}});
       },
       [](SandboxCaller& caller) { return caller.Signed(UrlConstant::END_GAME_LAND_WAR); }},
  };
  return clients;
}

/// The client of the zone; a failure of the test, and null, for a zone that this does not know.
const ZoneClient* clientOf(const std::string& zone) {
  for (const ZoneClient& client : zoneClients()) {
    if (client.zone == zone) return &client;
  }
  // This records a failure without ending the test, so callers have to check for null.
  ADD_FAILURE() << "the zone load does not know how a client plays in " << zone;
  return nullptr;
}

}  // namespace

JsonMap ZoneLoad::ReportEnd(SandboxCaller& caller, const std::string& zone) {
  const ZoneClient* client = clientOf(zone);
  return client ? client->reportEnd(caller) : JsonMap::New();
}

bool ZoneLoad::AskAlone(SandboxCaller& caller, ScriptedPeer& peer, const std::string& zone) {
  const ZoneClient* client = clientOf(zone);
  if (client) client->askAlone(caller, peer);
  // Tells whether the zone is known, not whether the sandbox granted a battle.
  return client != nullptr;
}

int ZoneLoad::PayForStart(SandboxCaller& caller, const std::string& zone) {
  const ZoneClient* client = clientOf(zone);
  if (!client) return 0;
  // The answer's code, where 1 means paid; 0 stands for an unknown zone.
  return client->start ? caller.Signed(client->start).GetInt("code").Value() : 1;
}

void ZoneLoad::ExpectToKnowEveryHostedMode(SandboxProcess& sandbox) {
  for (const RealtimeObject& mode : sandbox.Order({{"op", "hosted_modes"}}).GetArray("modes").Objects()) {
    // Called for the failure it records, so a mode that the sandbox hosts and the table lacks
    // shows up as soon as a ZoneLoad is made.
    clientOf(mode.GetString("zone"));
  }
}

/// The end report, twice: the second must not pay.
void ZoneLoad::report(Player& player) {
  // Called for every player, even one who heard no end within the step limit.
  if (ReportEnd(*player.caller, player.zone).GetInt("code") == 1) ++player.paid;
  if (ReportEnd(*player.caller, player.zone).GetInt("code") == 1) ++player.paidTwice;
}

ZoneLoad::Figures ZoneLoad::Round() {
  // The slowest exchange belongs to one round, while ends, damage and payments add up over rounds.
  slowestMs_ = 0;
  const auto start = std::chrono::steady_clock::now();
  for (Player& player : players_) {
    // A fresh peer for each round, so the counts of messages and ends below start from nothing.
    timed([&] { player.peer = std::make_unique<ScriptedPeer>(sandbox_, player.zone, player.name); });
    EXPECT_TRUE(player.peer->IsLoggedIn()) << player.name << " in " << player.zone;
  }
  // All ask before anyone starts, so that searchers in the same zone can find each other.
  for (Player& player : players_) ask(player);
  // A searcher left without a human rival meets the computer.
  const auto loaded = [](const Player& player) { return player.peer->Count(ServerCommand::CLIENT_LOAD_ASSET) > 0; };
  // Skipped when everyone already has a battle, so a fully paired round spends no sandbox time
  // here.
  if (!std::all_of(players_.begin(), players_.end(), loaded)) pass(16);

  std::set<std::string> rooms;
  for (Player& player : players_) {
    EXPECT_TRUE(loaded(player)) << player.name << " in " << player.zone << " has no battle";
    // Opponents share a room, and the set counts it once: four arena players in two battles add
    // two.
    rooms.insert(player.peer->Room());
    send(player, ServerCommand::INIT_GAME, RealtimeObject::New(), true);
  }
  for (Player& player : players_) {
    // Paid only after every player has sent INIT_GAME, because the start calls pay for a battle
    // that has opened.
    EXPECT_EQ(PayForStart(*player.caller, player.zone), 1) << player.name;
    send(player, ServerCommand::INIT_GAME_COMPLETE, RealtimeObject::New(), true);
  }

  const auto playing = [](const Player& player) { return endsHeard(*player.peer).empty(); };
  for (int step = 0; step < kMostSteps && std::any_of(players_.begin(), players_.end(), playing); ++step) {
    for (Player& player : players_) {
      // Asked again for each player, since an opponent's turn just before may have ended the
      // battle for both. The turn is the newest that this player has heard.
      if (playing(player)) send(player, ServerCommand::CHANGE_TURN, {{"game_turn", turnOf(*player.peer)}}, true);
    }
  }

  for (Player& player : players_) {
    const std::vector<RealtimeObject> ends = endsHeard(*player.peer);
    player.ends += static_cast<int>(ends.size());
    // Only the first record's damage is added, though each record counts as an end.
    if (!ends.empty()) player.damage = static_cast<int64_t>(ends.front().GetLong("damage") + player.damage);
    report(player);
  }
  for (Player& player : players_) timed([&] { player.peer = nullptr; });
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  // Taken before the closing wait, which therefore counts neither in the time nor in the slowest
  // exchange.
  const Figures figures{static_cast<int>(rooms.size()), spent.count(), slowestMs_};
  // What the zones still wait for runs out.
  pass(kLongestWait);
  return figures;
}

int64_t ZoneLoad::SandboxResidentKb() const {
  std::ifstream status(fmt::format("/proc/{}/status", sandbox_.ProcessId()));
  for (std::string line; std::getline(status, line);) {
    // Skips the six characters of the label; stoll passes over the blanks and stops at the unit,
    // so "VmRSS:   20480 kB" gives 20480.
    if (line.starts_with("VmRSS:")) return std::stoll(line.substr(6));
  }
  // Also the result when the status file cannot be opened, as for a process that is gone.
  return 0;
}

}  // namespace vorn
