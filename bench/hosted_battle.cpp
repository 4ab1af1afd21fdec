#include "bench/hosted_battle.h"

#include <fmt/format.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/constants/server_command.h"
#include "tests/support/network/scripted_peer.h"

namespace vorn {
namespace {

bool hasEnded(const ScriptedPeer& peer) {
  const auto last = peer.Last(ServerCommand::CHANGE_TURN);
  return last && last->ContainsKey("data_end_game");
}

int turnOf(const ScriptedPeer& peer) {
  for (auto message = peer.Received().rbegin(); message != peer.Received().rend(); ++message) {
    if (message->params.ContainsKey("game_turn")) return message->params.GetInt("game_turn");
  }
  return 0;
}

}  // namespace

void PlayHostedBattle(ScriptedPeer& a, ScriptedPeer& b) {
  const RealtimeObject team{{"line_up", RealtimeObject{{"main", 5005}, {"1", 5001}}}};
  a.Clear();
  b.Clear();
  a.Send(ServerCommand::SEARCH_ARENA_PVP_TEST, team);
  b.Send(ServerCommand::SEARCH_ARENA_PVP_TEST, team);
  for (ScriptedPeer* peer : {&a, &b}) peer->SendToRoom(ServerCommand::INIT_GAME);
  for (ScriptedPeer* peer : {&a, &b}) peer->SendToRoom(ServerCommand::INIT_GAME_COMPLETE);
  for (int turn = 0; turn < 200 && !hasEnded(a); ++turn) {
    for (ScriptedPeer* peer : {&a, &b}) {
      if (!hasEnded(*peer)) peer->SendToRoom(ServerCommand::AUTO_TEST_SWAP);
    }
    for (ScriptedPeer* peer : {&a, &b}) {
      if (!hasEnded(*peer)) peer->SendToRoom(ServerCommand::CHANGE_TURN, {{"game_turn", turnOf(*peer)}});
    }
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
  PlayHostedBattle(*a, *b);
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
