// The sandbox's realtime side, fed by two peers whose every frame comes from the fuzzer. The input is the zone, chosen
// by its first byte, and then a row of steps, each a byte and what follows it:
//
//     peer + 2 * 0 or 1, length (2 bytes, highest first), frame   a frame from that peer, as its connection hands it on
//     peer + 2 * 2, seconds                                        the clock moves on, and the timers that are due run
//     peer + 2 * 3                                                 that peer's connection ends
//
// Both peers are veterans who have logged in to the zone first. Whatever the frames say, no handler may fail with
// anything but a refusal, and every connection ends.

#include "tests/fuzz/sandbox_host.h"

#include <fmt/format.h>

#include <cstdlib>
#include <memory>

#include "core/constants/server_command.h"
#include "net/wire/realtime_wire.h"
#include "sandbox/frame/account.h"
#include "sandbox/frame/clock.h"
#include "sandbox/frame/log.h"
#include "sandbox/frame/options.h"
#include "sandbox/frame/registry.h"
#include "sandbox/frame/store.h"
#include "sandbox/frame/zone.h"

namespace vorn {
namespace {

using namespace sandbox;

constexpr const char* kZones[] = {ZoneName::kArena,    ZoneName::kArenaSkill, ZoneName::kClubWar,   ZoneName::kGuild,
                                  ZoneName::kHellGate, ZoneName::kLandWar,    ZoneName::kWorldBoss, ZoneName::kChat};
constexpr double kStart = 1'900'000'000;

enum Step : uint8_t { kFrame = 0, kLongFrame = 1, kWait = 2, kEnd = 3 };

void require(bool holds, const std::string& what) {
  if (holds) return;
  fmt::print(stderr, "Broken: {}\n", what);
  std::abort();
}

/// The veterans' realtime names.
const std::vector<std::string>& players() {
  static const std::vector<std::string> names = [] {
    options.contentFolder = VORN_PROJECT_FOLDER "/sandbox/data";
    options.account = AccountKind::Veteran;
    options.seed = 1;
    options.testControl = true;
    options.quiet = true;
    OpenStore(":memory:", false);
    SetClock(kStart);
    std::vector<std::string> made;
    Transact([&] {
      for (const char* user : {"1001", "1002"}) made.push_back(Account::Open(user, kDefaultServer).Id());
    });
    return made;
  }();
  return names;
}

/// A connection whose far end hears nothing, logged in.
PeerPtr connect(const std::string& zone, const std::string& name) {
  const PeerPtr peer = std::make_shared<Peer>(Peer::Line{[](const std::string&) {}, [] {}});
  peer->Receive(RealtimeMessage{.kind = RealtimeMessage::Kind::Login, .name = name, .scope = zone}.Encode());
  return peer;
}

void requireNoFault() {
  const std::vector<std::string> faults = TakeFaults();
  require(faults.empty(), faults.empty() ? "" : faults.front());
}

double now = kStart;

}  // namespace

void FuzzSandboxHost(std::string_view input) {
  if (input.empty()) return;
  const std::vector<std::string>& names = players();
  const std::string zone = kZones[static_cast<uint8_t>(input[0]) % std::size(kZones)];
  input.remove_prefix(1);
  std::vector<PeerPtr> peers;
  for (const std::string& name : names) peers.push_back(connect(zone, name));
  while (input.size() > 0) {
    const auto step = static_cast<uint8_t>(input[0]);
    input.remove_prefix(1);
    Peer& to = *peers[step % 2];
    switch (static_cast<Step>(step / 2 % 4)) {
      case kFrame:
      case kLongFrame: {
        if (input.size() < 2) break;
        const size_t length = std::min<size_t>(uint8_t(input[0]) << 8 | uint8_t(input[1]), input.size() - 2);
        to.Receive(std::string(input.substr(2, length)));
        input.remove_prefix(2 + length);
        break;
      }
      case kWait:
        if (input.empty()) break;
        now += static_cast<uint8_t>(input[0]);
        input.remove_prefix(1);
        SetClock(now);
        RunDueTimers();
        break;
      case kEnd:
        to.End();
        break;
    }
    requireNoFault();
  }
  for (const PeerPtr& peer : peers) peer->End();
  // The host's timers of a match that was left go by; a battle nobody plays still comes to its end.
  now += 120;
  SetClock(now);
  RunDueTimers();
  requireNoFault();
  for (const char* zone : kZones) {
    for (const std::string& name : names) require(!FindPeer(zone, name), name + " is still logged in to " + zone);
  }
}

std::vector<std::string> SandboxHostSamples() {
  const auto frame = [](int peer, const std::string& command, const RealtimeObject& params) {
    const std::string bytes =
        RealtimeMessage{.kind = RealtimeMessage::Kind::Extension, .name = command, .params = params}.Encode();
    return std::string{char(peer), char(bytes.size() >> 8), char(bytes.size())} + bytes;
  };
  const RealtimeObject team{{"line_up", RealtimeObject{{"main", RealtimeObject{{"pet_id", 5005}}},
                                                       {"1", RealtimeObject{{"pet_id", 5001}}},
                                                       {"guardian", RealtimeObject{{"guardian_id", 1}}}}}};
  std::vector<std::string> samples;
  // A battle in the arena, found, begun and played for a turn.
  samples.push_back(std::string(1, '\0') + frame(0, ServerCommand::SEARCH_ARENA_PVP, team) +
                    frame(1, ServerCommand::SEARCH_ARENA_PVP, team) + frame(0, ServerCommand::INIT_GAME, {}) +
                    frame(1, ServerCommand::INIT_GAME, {}) + frame(0, ServerCommand::SWAP_PIECE, {}) +
                    std::string{char(2 * kWait), char(15)} + frame(1, ServerCommand::CHANGE_TURN, {}) +
                    frame(0, ServerCommand::EXIT_GAME, {}));
  // Every command of every zone, once from each peer, with the same parameters.
  for (size_t zone = 0; zone < std::size(kZones); ++zone) {
    std::string sample(1, char(zone));
    for (const ZoneCommands& commands : Registered<ZoneCommands>()) {
      if (commands.zone != kZones[zone]) continue;
      for (const auto& command : commands.commands) {
        sample += frame(0, command.name, team) + frame(1, command.name, team);
      }
    }
    samples.push_back(sample + std::string{char(2 * kWait), char(30), char(2 * kEnd)});
  }
  return samples;
}

}  // namespace vorn
