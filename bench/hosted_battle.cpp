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

/// Each ChangeTurn carries the whole board, and the script reads two or three of its keys; they are read alone.
bool hasEnded(const ScriptedPeer& peer) {
  const ScriptedPeer::Message* last = peer.LastMessage(ServerCommand::CHANGE_TURN);
  return last && last->HasParam("data_end_game");
}

/// What the host said when it began the turn: InitGame begins the first and each ChangeTurn the next.
const ScriptedPeer::Message* currentTurn(const ScriptedPeer& peer) {
  const ScriptedPeer::Message* changed = peer.LastMessage(ServerCommand::CHANGE_TURN);
  return changed ? changed : peer.LastMessage(ServerCommand::INIT_GAME);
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
    // Both hear the same battle, so the script reads it on one side. Only the side whose turn it is swaps.
    const ScriptedPeer::Message* began = currentTurn(a);
    if (!began) throw std::runtime_error("a hosted battle did not begin");
    const RealtimeValue attacker = began->Param("name_attack");
    const auto gameTurn = began->Param("game_turn").ToInt();
    (attacker.ToString() == b.Name() ? b : a).SendToRoom(ServerCommand::AUTO_TEST_SWAP);
    if (hasEnded(a)) break;
    bothSend(ServerCommand::CHANGE_TURN, {{"game_turn", gameTurn}}, true);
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
