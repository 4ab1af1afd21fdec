#include "bench/hosted_battle.h"

#include <fmt/format.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/constants/server_command.h"
#include "tests/support/network/scripted_peer.h"

namespace vorn {
namespace {

bool hasEnded(const ScriptedPeer& peer) {
  const auto last = peer.Last(ServerCommand::CHANGE_TURN);
  return last && last->ContainsKey("data_end_game");
}

/// The newest value under the key in what the peer has heard; empty when none has it.
RealtimeValue lastHeard(const ScriptedPeer& peer, const char* key) {
  for (auto message = peer.Received().rbegin(); message != peer.Received().rend(); ++message) {
    if (message->params.ContainsKey(key)) return message->params.Get(key);
  }
  return {};
}

int turnOf(const ScriptedPeer& peer) {
  const RealtimeValue turn = lastHeard(peer, "game_turn");
  return turn.IsNull() ? 0 : turn.ToInt();
}

/// Only the side whose turn it is swaps, as a client does; both while the host has not said.
std::vector<ScriptedPeer*> attackers(ScriptedPeer& a, ScriptedPeer& b) {
  const RealtimeValue attacker = lastHeard(a, "name_attack");
  if (attacker.IsNull()) return {&a, &b};
  return {attacker.ToString() == b.Name() ? &b : &a};
}

}  // namespace

void PlayHostedBattle(SandboxProcess& sandbox, ScriptedPeer& a, ScriptedPeer& b) {
  const RealtimeObject team{{"line_up", RealtimeObject{{"main", 5005}, {"1", 5001}}}};
  a.Clear();
  b.Clear();
  // The two players do each step at the same moment, so each step is one exchange with the sandbox.
  const auto bothSend = [&](const std::string& command, const RealtimeObject& params, bool toRoom) {
    const SandboxProcess::Together together(sandbox);
    for (ScriptedPeer* peer : {&a, &b}) peer->Send(command, params, toRoom);
  };
  bothSend(ServerCommand::SEARCH_ARENA_PVP_TEST, team, false);
  bothSend(ServerCommand::INIT_GAME, RealtimeObject::New(), true);
  bothSend(ServerCommand::INIT_GAME_COMPLETE, RealtimeObject::New(), true);
  for (int turn = 0; turn < 200 && !hasEnded(a); ++turn) {
    {
      const SandboxProcess::Together together(sandbox);
      for (ScriptedPeer* peer : attackers(a, b)) peer->SendToRoom(ServerCommand::AUTO_TEST_SWAP);
    }
    if (hasEnded(a)) break;
    const SandboxProcess::Together together(sandbox);
    for (ScriptedPeer* peer : {&a, &b}) peer->SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", turnOf(*peer)}});
  }
  if (!hasEnded(a) || !hasEnded(b)) throw std::runtime_error("a hosted battle did not end");
}

HostedArena::HostedArena() {
  sandbox.extraArguments = {"--load-test"};
  sandbox.Restart();
  sandbox.clock = [this] { return now; };
  a = std::make_unique<ScriptedPeer>(sandbox, "arena", "test_1");
  b = std::make_unique<ScriptedPeer>(sandbox, "arena", "test_2");
}

void HostedArena::Play() {
  PlayHostedBattle(sandbox, *a, *b);
  now += 1;
}

double ResidentKilobytes(int process) {
  std::ifstream status(fmt::format("/proc/{}/status", process));
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6));
  }
  return 0;
}

}  // namespace vorn
