#include "tests/soak/hosted_battles.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/constants/server_command.h"
#include "core/constants/server_key.h"
#include "core/constants/url_constant.h"
#include "sandbox/frame/zone.h"
#include "tests/support/battle/battle_checker.h"
#include "tests/support/battle/bot_battle.h"
#include "tests/support/network/hosted_players.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/scripted_peer.h"
#include "tests/support/network/zone_load.h"

namespace vorn {
namespace {

using sandbox::ZoneName;
constexpr const char* kArena = ZoneName::kArena;
constexpr const char* kWorldBoss = ZoneName::kWorldBoss;
constexpr const char* kGuild = ZoneName::kGuild;
constexpr const char* kClubWar = ZoneName::kClubWar;
constexpr const char* kHellGate = ZoneName::kHellGate;
constexpr const char* kLandWar = ZoneName::kLandWar;
constexpr const char* kArenaSkill = ZoneName::kArenaSkill;

/// The pets that every player of the sandbox owns, and its guardian.
constexpr int kPets[] = {5005, 5001, 5002, 2008, 2011, 3047, 3048, 3049, 3054, 3057, 3058, 2009, 2001, 2002};
constexpr int kGuardian = 1;
constexpr int kHellGateTeams = 3;

/// Longer than any zone waits before a lone searcher meets the computer.
constexpr double kLongestSearch = 31;
/// A turn that nobody ends runs out well within this.
constexpr double kLongestTurn = 60;
constexpr int kMostSteps = 300;

const std::set<std::string> kBattleReplies{ServerCommand::INIT_GAME,        ServerCommand::SWAP_PIECE,
                                           ServerCommand::CHANGE_TURN,      ServerCommand::ACTIVE_SKILL,
                                           ServerCommand::COMPLETE_SKILL,   ServerCommand::EXIT_GAME,
                                           ServerCommand::END_GAME_BY_USER, ServerCommand::RIVAL_QUIT_GAME};

/// What the peer heard, for a failure's message.
std::string heardBy(const ScriptedPeer& peer) {
  std::string heard;
  for (const ScriptedPeer::Message& message : peer.Received()) {
    heard += " " + message.command;
    if (message.Params().ContainsKey("game_turn")) heard += fmt::format(" {}", message.Params().GetInt("game_turn"));
  }
  return heard;
}

/// Up to three pets from those left, the first the main one, and the guardian.
RealtimeObject teamOf(std::vector<int>& pets, Luck& luck) {
  const RealtimeObject team{{"guardian", RealtimeObject{{"guardian_id", kGuardian}}}};
  for (int slot = 0, size = luck.Range(1, 4); slot < size && !pets.empty(); ++slot) {
    const auto pet = pets.begin() + luck.Range(0, static_cast<int>(pets.size()));
    team.PutObject(slot == 0 ? "main" : std::to_string(slot), {{"pet_id", *pet}});
    pets.erase(pet);
  }
  return team;
}

RealtimeObject randomTeam(Luck& luck) {
  std::vector<int> pets(std::begin(kPets), std::end(kPets));
  return teamOf(pets, luck);
}

/// The swaps that make a match on the board, as "SwapPiece" asks for them.
std::vector<RealtimeObject> swapsOn(const BattleChecker::Grid& board) {
  const auto runAt = [](const BattleChecker::Grid& grid, int row, int col) {
    const int type = grid[row][col];
    int across = 1, down = 1;
    for (int c = col - 1; c >= 0 && grid[row][c] == type; --c) ++across;
    for (int c = col + 1; c < kBoardCols && grid[row][c] == type; ++c) ++across;
    for (int r = row - 1; r >= 0 && grid[r][col] == type; --r) ++down;
    for (int r = row + 1; r < kBoardRows && grid[r][col] == type; ++r) ++down;
    return across >= 3 || down >= 3;
  };
  std::vector<RealtimeObject> swaps;
  for (int row = 0; row < kBoardRows; ++row) {
    for (int col = 0; col < kBoardCols; ++col) {
      for (const auto& [otherRow, otherCol] : {std::pair{row, col + 1}, {row + 1, col}}) {
        if (otherRow == kBoardRows || otherCol == kBoardCols) continue;
        BattleChecker::Grid grid = board;
        std::swap(grid[row][col], grid[otherRow][otherCol]);
        if (runAt(grid, row, col) || runAt(grid, otherRow, otherCol)) {
          swaps.push_back({{"row_1", row}, {"col_1", col}, {"row_2", otherRow}, {"col_2", otherCol}});
        }
      }
    }
  }
  return swaps;
}

}  // namespace

struct HostedBattles::Player {
  std::unique_ptr<SandboxCaller> caller;
  /// The realtime name, the account's id.
  std::string name;
  /// The hell gate's locked teams by key, and the hit points at which each stands after its last battle; absent when
  /// it has not fought or its end went unheard.
  std::map<std::string, RealtimeObject> teams;
  std::map<std::string, int64_t> standing;
};

struct HostedBattles::Side {
  Player* player;
  std::unique_ptr<ScriptedPeer> peer;
  BattleChecker checker;
  /// The peer's messages that the checker has heard.
  size_t heard = 0;
  bool started = false;
  bool ended = false;
  /// Its connection was cut; it hears nothing more.
  bool cut = false;
  /// The hell gate's team that it fights with.
  std::string team;
  int64_t arenaCount = 0;

  void hear() {
    const auto& received = peer->Received();
    for (; heard < received.size(); ++heard) {
      const ScriptedPeer::Message& message = received[heard];
      if (message.command == ServerCommand::END_GAME_BY_USER || message.command == ServerCommand::RIVAL_QUIT_GAME ||
          FindEndRecord(message.Params())) {
        ended = true;
      }
      if (!kBattleReplies.contains(message.command)) continue;
      if (message.command == ServerCommand::INIT_GAME) started = true;
      if (started) checker.Hear(message.command, message.Params());
    }
  }
  int turn() const {
    for (auto message = peer->Received().rbegin(); message != peer->Received().rend(); ++message) {
      if (message->Params().ContainsKey("game_turn")) return message->Params().GetInt("game_turn").Value();
    }
    return 0;
  }
  bool playing() const { return !cut && !ended; }
};

HostedBattles::HostedBattles() {
  sandbox_.clock = [this] { return now_; };
  // Every mode that the host declares: one player against the computer in each, and two players where they meet.
  for (const RealtimeObject& mode : sandbox_.Order({{"op", "hosted_modes"}}).GetArray("modes").Objects()) {
    kinds_.push_back({mode.GetString("zone"), false});
    if (mode.GetBool("players_meet")) kinds_.push_back({mode.GetString("zone"), true});
  }
  EXPECT_FALSE(kinds_.empty()) << "the host declares no mode";
}

HostedBattles::~HostedBattles() = default;

void HostedBattles::pass(double seconds) {
  for (double step = 0; step < seconds; step += 0.5) {
    now_ += 0.5;
    sandbox_.Order({{"op", "tick"}});
  }
}

HostedBattles::Player& HostedBattles::player(const std::string& zone, int index, bool renew) {
  std::vector<std::unique_ptr<Player>>& players = players_[zone];
  if (players.size() <= static_cast<size_t>(index)) players.resize(index + 1);
  std::unique_ptr<Player>& player = players[index];
  if (player && !renew) return *player;
  player = std::make_unique<Player>();
  player->caller = std::make_unique<SandboxCaller>(sandbox_);
  // The first account is the veteran's, who leads a guild already.
  const bool inGuild = zone == kGuild || zone == kClubWar;
  player->name = LogInNewPlayer(*player->caller, inGuild ? fmt::format("Soakhall{}", ++made_) : "");
  return *player;
}

void HostedBattles::ask(Side& side, const std::string& zone, Luck& luck) {
  ScriptedPeer& peer = *side.peer;
  Player& player = *side.player;
  if (zone == kArena) {
    side.arenaCount = sandbox_.ReadDocument("accounts", player.name)
                          .GetDictionary("features")
                          .GetDictionary("arena_pvp")
                          .GetLong("count")
                          .Value();
    return peer.Send(ServerCommand::SEARCH_ARENA_PVP, {{"line_up", randomTeam(luck)}});
  }
  if (zone == kClubWar) return peer.Send(ServerCommand::SEARCH_CLUB_WAR, {{"team", 0}, {"line_up", randomTeam(luck)}});
  if (zone == kWorldBoss) {
    const JsonMap info = player.caller->Get(UrlConstant::GET_INFO_WORLD_BOSS).GetDictionary("data");
    return peer.Send(ServerCommand::FIGHT_WORLD_BOSS, {{"node", info.GetInt("node")},
                                                       {"week", info.GetInt("week")},
                                                       {"season", info.GetInt("season")},
                                                       {"level", 30},
                                                       {"avatar_id", 1},
                                                       {"line_up", randomTeam(luck)}});
  }
  if (zone == kHellGate) {
    // Three teams without a pet in common, locked once; each goes on from where its last battle left it.
    if (player.teams.empty()) {
      std::vector<int> pets(std::begin(kPets), std::end(kPets));
      const RealtimeObject teams = RealtimeObject::New();
      for (int team = 1; team <= kHellGateTeams; ++team) {
        const std::string key = fmt::format("line_up_{}", team);
        player.teams[key] = teamOf(pets, luck);
        teams.PutObject(key, player.teams[key]);
      }
      peer.Send(ServerCommand::LINEUP_LOCK_HELL_GATE, {{"line_up", teams}});
    }
    std::vector<std::string> standing;
    for (const auto& [key, team] : player.teams) {
      if (!player.standing.contains(key) || player.standing[key] > 0) standing.push_back(key);
    }
    side.team = standing.empty() ? "line_up_1" : luck.Pick(standing);
    return peer.Send(ServerCommand::FIGHT_HELL_GATE, {{"line_up", side.team}});
  }
  if (zone == kArenaSkill) {
    // Each search takes a life, which tickets buy; without them a new player comes.
    if (player.caller->Signed(UrlConstant::BUY_LIFE_ARENA_SKILL).GetInt("code") != 1) return;
    return peer.Send(ServerCommand::SEARCH_ARENA_SKILL);
  }
  if (zone == kLandWar) {
    // A land is found and its attack paid over HTTP; the fight opens against the land's defence.
    const RealtimeObject team = randomTeam(luck);
    if (player.caller->Signed(UrlConstant::SEARCH_LAND_WAR, {{"pow", luck.Range(1, 20000)}}).GetInt("code") != 1 ||
        player.caller->Signed(UrlConstant::START_GAME_LAND_WAR, {{"attack_team", team.ToJson()}}).GetInt("code") != 1) {
      return;
    }
    return peer.Send(ServerCommand::ATTACK_LAND, {{"line_up", team}});
  }
  if (zone == kGuild) {
    const JsonMap info = player.caller->Get(UrlConstant::GET_INFO_CLUB_BOSS).GetDictionary("data");
    return peer.Send(ServerCommand::FIGHT_GUILD_BOSS,
                     {{"diff", info.GetInt("diff")}, {"node", info.GetInt("node")}, {"line_up", randomTeam(luck)}});
  }
  ADD_FAILURE() << "the soak does not know how to ask for a battle in " << zone;
}

/// Connects the sides, asks for their battle, and waits for the host to open it.
bool HostedBattles::open(std::vector<Side>& sides, const std::string& zone, Luck& luck) {
  for (Side& side : sides) {
    side.peer = std::make_unique<ScriptedPeer>(sandbox_, zone, side.player->name);
    EXPECT_TRUE(side.peer->IsLoggedIn()) << side.player->name << " in " << zone;
  }
  for (Side& side : sides) ask(side, zone, luck);
  const auto loaded = [&] {
    return std::all_of(sides.begin(), sides.end(),
                       [](const Side& side) { return side.peer->Count(ServerCommand::CLIENT_LOAD_ASSET) > 0; });
  };
  for (double waited = 0; waited < kLongestSearch && !loaded(); waited += 0.5) pass(0.5);
  if (!loaded()) return false;
  if (sides.size() == 2) EXPECT_EQ(sides[0].peer->Room(), sides[1].peer->Room()) << "two players, two rooms";
  if (zone == kHellGate) {
    Player& player = *sides[0].player;
    const RealtimeObject asset =
        sides[0].peer->Last(ServerCommand::CLIENT_LOAD_ASSET)->GetArray("list_asset").GetObject(0);
    if (player.standing.contains(sides[0].team)) {
      EXPECT_EQ(asset.GetObject("const_data").GetLong("hp"), player.standing[sides[0].team])
          << sides[0].team << " does not go on from where its last battle left it";
    }
  }
  return true;
}

void HostedBattles::fight(std::vector<Side>& sides, const std::string& zone, Luck& luck) {
  for (Side& side : sides) side.peer->SendToRoom(ServerCommand::INIT_GAME);
  // The boss zones take their tickets when the client says that the battle has begun.
  static const std::map<std::string, std::string> kStarts{{kWorldBoss, UrlConstant::UPDATE_START_GAME_WORLD_BOSS},
                                                          {kGuild, UrlConstant::UPDATE_START_GAME_CLUB_BOSS},
                                                          {kHellGate, UrlConstant::START_GAME_HELL_GATE}};
  if (const auto start = kStarts.find(zone); start != kStarts.end()) {
    for (Side& side : sides) {
      EXPECT_EQ(side.player->caller->Signed(start->second).GetInt("code"), 1) << side.player->name << " in " << zone;
    }
  }
  for (Side& side : sides) side.peer->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);

  // Now and then a player leaves or its line is cut, at some step of the battle, its first before anything is played
  // among them.
  const int script = luck.Range(0, 6);
  const int at = luck.Range(0, 30);
  Side& quitter = sides[luck.Range(0, static_cast<int>(sides.size()))];
  const auto hearAll = [&] {
    for (Side& side : sides) {
      if (!side.cut) side.hear();
    }
  };
  for (int step = 0; step < kMostSteps; ++step) {
    hearAll();
    if (std::none_of(sides.begin(), sides.end(), [](const Side& side) { return side.playing(); })) break;
    Side& first = *std::find_if(sides.begin(), sides.end(), [](const Side& side) { return side.playing(); });
    if (step == at && script < 2 && quitter.playing()) {
      if (script == 0) quitter.peer->SendToRoom(ServerCommand::EXIT_GAME);
      if (script == 1) quitter.peer->Close(), quitter.cut = true;
      continue;
    }
    const int turn = first.turn();
    const int choice = luck.Range(0, 8);
    if (choice == 0 || (choice == 1 && sides.size() == 2)) {
      // Nobody ends the turn, or only one player does: the host ends it in time.
      if (choice == 1) first.peer->SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", turn}});
      for (double waited = 0; waited < kLongestTurn && first.playing() && first.turn() == turn; waited += 0.5) {
        pass(0.5);
        first.hear();
      }
      EXPECT_TRUE(!first.playing() || first.turn() != turn)
          << "turn " << turn << " did not run out in " << zone << "; heard" << heardBy(*first.peer);
      continue;
    }
    if (const std::vector<RealtimeObject> swaps = swapsOn(first.checker.Board()); !swaps.empty()) {
      const RealtimeObject swap = luck.Pick(swaps);
      for (Side& side : sides) {
        if (side.playing()) side.peer->SendToRoom(ServerCommand::SWAP_PIECE, swap);
      }
    }
    hearAll();
    for (Side& side : sides) {
      if (side.playing()) side.peer->SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", side.turn()}});
    }
  }
  hearAll();
  for (Side& side : sides) {
    if (!side.cut) EXPECT_TRUE(side.ended) << side.player->name << " never heard the end; heard" << heardBy(*side.peer);
    EXPECT_TRUE(side.started || side.cut) << side.player->name << " never heard the battle start";
    EXPECT_EQ(side.checker.Violations(), std::vector<std::string>{}) << side.player->name;
  }
}

/// Each player's result is recorded and paid once, by the host as it ends the battle, whether or not the client is
/// still there; the end report, whenever it comes, is answered once with what was paid. A battle that ended before it
/// began is voided instead, as the end record that its player heard says; one whose line was cut hears no word, and
/// its battle is either.
void HostedBattles::settle(std::vector<Side>& sides, const std::string& zone) {
  for (Side& side : sides) {
    Player& player = *side.player;
    const auto kept = [&] {
      return sandbox_.ReadDocument("accounts", player.name)
          .GetDictionary("features")
          .GetDictionary("hosted_battles")
          .GetDictionary(zone);
    };
    RealtimeObject heardEnd;
    for (const ScriptedPeer::Message& message : side.peer->Received()) {
      if (const RealtimeObject end = FindEndRecord(message.Params())) heardEnd = end;
    }
    const bool voided = heardEnd && heardEnd.GetBool(ServerKey::VOIDED);
    if (voided || (side.cut && kept().IsNullOrEmpty())) {
      EXPECT_TRUE(kept().IsNullOrEmpty()) << player.name << "'s voided battle was kept: " << kept().ToJson();
      EXPECT_NE(ZoneLoad::ReportEnd(*player.caller, zone).GetInt("code"), 1) << player.name << "'s void answered";
      continue;
    }
    if (zone == kArena) {
      const auto count = sandbox_.ReadDocument("accounts", player.name)
                             .GetDictionary("features")
                             .GetDictionary("arena_pvp")
                             .GetLong("count");
      EXPECT_EQ(count, side.arenaCount + 1) << player.name << "'s battles in the arena";
    }
    EXPECT_EQ(kept().GetString("stage"), "paid_out")
        << player.name << "'s end was not settled; it heard "
        << (heardEnd ? "an end record that counts" : "no end record") << (side.cut ? ", its line cut" : "");
    EXPECT_EQ(ZoneLoad::ReportEnd(*player.caller, zone).GetInt("code"), 1) << player.name << "'s report not answered";
    EXPECT_NE(ZoneLoad::ReportEnd(*player.caller, zone).GetInt("code"), 1) << player.name << "'s report answered twice";
    if (zone != kHellGate) continue;
    player.standing.erase(side.team);
    for (const ScriptedPeer::Message& message :
         side.cut ? std::vector<ScriptedPeer::Message>{} : side.peer->Received()) {
      if (const RealtimeObject record = FindEndRecord(message.Params()); record && record.ContainsKey("const_data")) {
        player.standing[side.team] = record.GetObject("const_data").GetLong("hp").Value();
      }
    }
  }
}

void HostedBattles::Play(Luck& luck) {
  // A zone whose season or week has closed on the moving clock gives way to another.
  std::set<std::string> closed;
  if (kinds_.empty()) return;
  Kind kind = luck.Pick(kinds_);
  std::vector<Side> sides;
  for (int attempt = 0;; ++attempt) {
    if (closed.contains(kind.zone)) {
      if (std::all_of(kinds_.begin(), kinds_.end(), [&](const Kind& each) { return closed.contains(each.zone); })) {
        return ADD_FAILURE() << "every zone has closed";
      }
      kind = luck.Pick(kinds_);
      attempt = -1;
      continue;
    }
    sides.resize(kind.pair ? 2 : 1);
    for (size_t index = 0; index < sides.size(); ++index) {
      sides[index] = Side{.player = &player(kind.zone, static_cast<int>(index), attempt > 0)};
    }
    if (open(sides, kind.zone, luck)) break;
    const auto refusedAsClosed = [](const Side& side) {
      const auto refusal = side.peer->Last("Refused");
      return refusal &&
             (refusal->GetString("msg").ends_with("_closed") || refusal->GetString("msg") == "not in season");
    };
    if (std::any_of(sides.begin(), sides.end(), refusedAsClosed)) {
      closed.insert(kind.zone);
    } else if (attempt == 1) {
      for (const Side& side : sides) {
        ADD_FAILURE() << kind.zone << " opens no battle for new players; they heard" << heardBy(*side.peer);
      }
    }
    // Tickets, entries or teams run out: new players start afresh.
    for (Side& side : sides) side.peer = nullptr;
    pass(1);
    if (attempt == 1 && !closed.contains(kind.zone)) return;
  }
  fight(sides, kind.zone, luck);
  settle(sides, kind.zone);
  for (Side& side : sides) side.peer = nullptr;
  pass(1);
}

}  // namespace vorn
