#include "tests/soak/rivals.h"

#include <fmt/format.h>

#include "core/constants/server_command.h"
#include "engine/scene/clock.h"
#include "sandbox/frame/zone.h"
#include "tests/support/battle/bot_battle.h"
#include "tests/support/game.h"
#include "tests/support/network/hosted_players.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/scripted_peer.h"

namespace vorn {
namespace {

using sandbox::ZoneName;

/// How the client searches in each zone where players meet, and how a search is called off.
struct Matchmaking {
  const char* zone;
  const char* search;
  const char* cancel;
};
constexpr Matchmaking kMatchmakings[] = {
    {ZoneName::kArena, ServerCommand::SEARCH_ARENA_PVP, ServerCommand::CANCEL_SEARCH_ARENA_PVP},
    {ZoneName::kArenaSkill, ServerCommand::SEARCH_ARENA_SKILL, ServerCommand::CANCEL_SEARCH_ARENA_SKILL},
    {ZoneName::kClubWar, ServerCommand::SEARCH_CLUB_WAR, ServerCommand::CANCEL_SEARCH_CLUB_WAR},
};

/// Two searchers meet at once, so a search that has met nobody by then has missed the client's.
constexpr double kSecondsToMeet = 3;
/// Longer than any battle of these modes runs, however slowly the client plays.
constexpr double kLongestBattle = 20 * 60;
constexpr int kTeams = 3;

const Matchmaking& matchmakingOf(const std::string& zone) {
  return *std::find_if(std::begin(kMatchmakings), std::end(kMatchmakings),
                       [&](const Matchmaking& each) { return each.zone == zone; });
}

RealtimeObject lineUp() {
  return {{"main", RealtimeObject{{"pet_id", 5005}}}, {"1", RealtimeObject{{"pet_id", 5001}}}};
}

}  // namespace

struct Rivals::Rival {
  enum class Stage { Idle, Searching, Loading, Playing };

  std::unique_ptr<SandboxCaller> caller;
  std::unique_ptr<ScriptedPeer> peer;
  Stage stage = Stage::Idle;
  /// When the stage began.
  double since = 0;
  /// The peer's messages that have been answered.
  size_t heard = 0;
  /// The turn whose end it has asked for, and the one at which it leaves the battle, if any.
  int askedTurn = 0;
  int leaveAtTurn = 0;

  void enter(Stage next) {
    stage = next;
    since = Clock::RealTime();
  }
};

Rivals::Rivals(Game& game, uint64_t seed) : game(game), luck(seed) {}

Rivals::~Rivals() = default;

void Rivals::Step() {
  answerSearches();
  for (auto& [zone, rival] : rivals) {
    if (rival->stage != Rival::Stage::Idle) play(*rival, zone);
  }
}

void Rivals::answerSearches() {
  for (const RequestLog::Entry& request : game.Requests().All()) {
    if (request.time <= answeredUntil) continue;
    answeredUntil = request.time;
    for (const Matchmaking& matchmaking : kMatchmakings) {
      if (request.name != matchmaking.search) continue;
      std::unique_ptr<Rival>& rival = rivals[matchmaking.zone];
      if (!rival) rival = std::make_unique<Rival>();
      if (rival->stage == Rival::Stage::Idle) search(*rival, matchmaking.zone);
    }
  }
}

void Rivals::search(Rival& rival, const std::string& zone) {
  // A new player has what a search takes; one who has run out is made afresh, once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!rival.peer || attempt > 0) {
      rival.peer = nullptr;
      rival.caller = std::make_unique<SandboxCaller>(game.Sandbox());
      const std::string name =
          LogInNewPlayer(*rival.caller, zone == ZoneName::kClubWar ? fmt::format("Rivalhall{}", ++guilds) : "");
      rival.peer = std::make_unique<ScriptedPeer>(game.Sandbox(), zone, name);
    }
    rival.peer->Clear();
    rival.heard = 0;
    const Matchmaking& matchmaking = matchmakingOf(zone);
    if (zone == ZoneName::kClubWar) {
      rival.peer->Send(matchmaking.search, {{"team", luck.Range(0, kTeams)}, {"line_up", lineUp()}});
    } else if (zone == ZoneName::kArena) {
      rival.peer->Send(matchmaking.search, {{"line_up", lineUp()}});
    } else {
      rival.peer->Send(matchmaking.search);
    }
    if (!rival.peer->Last("Refused")) return rival.enter(Rival::Stage::Searching);
  }
  rival.enter(Rival::Stage::Idle);
}

void Rivals::play(Rival& rival, const std::string& zone) {
  ScriptedPeer& peer = *rival.peer;
  peer.Poll();
  const double now = Clock::RealTime();
  if (rival.stage == Rival::Stage::Searching && now > rival.since + kSecondsToMeet &&
      peer.Count(ServerCommand::CLIENT_LOAD_ASSET) == 0) {
    peer.Send(matchmakingOf(zone).cancel);
    return rival.enter(Rival::Stage::Idle);
  }
  // A battle that the host never ended, or a connection that the host dropped, leaves the rival to be made afresh.
  if (now > rival.since + kLongestBattle || !peer.IsOpen()) {
    rival.peer = nullptr;
    return rival.enter(Rival::Stage::Idle);
  }
  for (const auto& received = peer.Received(); rival.heard < received.size(); ++rival.heard) {
    // A copy: what the peer sends is answered at once, onto the end of the list.
    const ScriptedPeer::Message message = received[rival.heard];
    if (message.command == "Refused" && rival.stage == Rival::Stage::Searching) {
      rival.peer = nullptr;
      return rival.enter(Rival::Stage::Idle);
    }
    if (message.command == ServerCommand::CLIENT_LOAD_ASSET) {
      rival.enter(Rival::Stage::Loading);
      peer.SendToRoom(ServerCommand::INIT_GAME);
    } else if (message.command == ServerCommand::INIT_GAME && rival.stage == Rival::Stage::Loading) {
      rival.enter(Rival::Stage::Playing);
      rival.askedTurn = 0;
      rival.leaveAtTurn = luck.OneIn(3) ? luck.Range(1, 12) : 0;
      peer.SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
    }
    if (message.command == ServerCommand::END_GAME_BY_USER || message.command == ServerCommand::RIVAL_QUIT_GAME ||
        FindEndRecord(message.Params())) {
      return rival.enter(Rival::Stage::Idle);
    }
    if (rival.stage != Rival::Stage::Playing || !message.HasParam("game_turn")) continue;
    const auto turn = message.Params().GetInt("game_turn");
    if (turn <= rival.askedTurn) continue;
    rival.askedTurn = turn.Value();
    if (rival.leaveAtTurn > 0 && turn >= rival.leaveAtTurn) {
      peer.SendToRoom(ServerCommand::EXIT_GAME);
    } else {
      peer.SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", turn}});
    }
  }
}

}  // namespace vorn
