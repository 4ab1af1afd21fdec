// The sandbox's handlers, fed by two peers whose every frame and form comes from the fuzzer. The input is the zone,
// chosen by its first byte, and then a row of steps, each a byte and what follows it:
//
//     peer + 2 * 0 or 1, length (2 bytes, highest first), frame   a frame from that peer, as its connection hands it on
//     peer + 2 * 2, seconds                                        the clock moves on, and the timers that are due run
//     peer + 2 * 3                                                 that peer's connection ends
//     peer + 2 * 4, command (2 bytes), length (2 bytes), form      a command of the HTTP API from that peer's session,
//                                                                  by its place among the commands, with a URL-encoded
//                                                                  form; its signature is taken as checked
//
// Both peers are veterans who have logged in to the zone first. Whatever the frames and forms say, no handler may fail
// with anything but a refusal, and every connection ends.

#include "tests/fuzz/sandbox_host.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>

#include "core/constants/server_command.h"
#include "engine/net/web_request.h"
#include "engine/storage/files.h"
#include "net/wire/realtime_wire.h"
#include "sandbox/frame/account.h"
#include "sandbox/frame/clock.h"
#include "sandbox/frame/log.h"
#include "sandbox/frame/options.h"
#include "sandbox/frame/refusal.h"
#include "sandbox/frame/registry.h"
#include "sandbox/frame/request.h"
#include "sandbox/frame/sessions.h"
#include "sandbox/frame/store.h"
#include "sandbox/frame/zone.h"

namespace vorn {
namespace {

using namespace sandbox;

constexpr const char* kZones[] = {ZoneName::kArena,    ZoneName::kArenaSkill, ZoneName::kClubWar,   ZoneName::kGuild,
                                  ZoneName::kHellGate, ZoneName::kLandWar,    ZoneName::kWorldBoss, ZoneName::kChat};
constexpr double kStart = 1'900'000'000;

enum Step : uint8_t { kFrame = 0, kLongFrame = 1, kWait = 2, kEnd = 3, kCommand = 4, kSteps = 5 };

void require(bool holds, const std::string& what) {
  if (holds) return;
  fmt::print(stderr, "Broken: {}\n", what);
  std::abort();
}

/// The veterans' realtime names.
const std::vector<std::string>& players() {
  static const std::vector<std::string> names = [] {
    options.contentFolder = VORN_PROJECT_FOLDER "/sandbox/data";
    options.clientContentFolder = VORN_PROJECT_FOLDER "/content";
    options.dataFolder = VORN_FUZZ_FOLDER;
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
  const PeerPtr peer = std::make_shared<Peer>(Peer::Line{[](const std::string&, Sparing) {}, [] {}});
  peer->Receive(RealtimeMessage{
      .kind = RealtimeMessage::Kind::Login, .name = name, .scope = zone, .text = IssueVouchedZonePass(name)}
                    .Encode());
  return peer;
}

/// A session of each peer's account for the HTTP API. A command may log its caller in again, and leave it another.
std::vector<std::string> sessions;

void logIn(size_t peer) {
  sessions.resize(std::max(sessions.size(), peer + 1));
  Request request({}, sessions[peer]);
  Transact([&] { request.LogIn(std::to_string(kFirstUserId + peer), kDefaultServer); });
  sessions[peer] = request.Session();
}

/// Runs the command as the server does once the signatures have passed.
void runCommand(size_t peer, size_t index, std::string_view form) {
  const std::vector<Route>& routes = Registered<Route>();
  const Route& route = routes[index % routes.size()];
  const WebFields fields = DecodeForm(form);
  Request request({fields.begin(), fields.end()}, sessions[peer]);
  try {
    Transact([&] { request.AnswerText(route.handler(request)); });
  } catch (const Refusal&) {
  } catch (const std::exception& error) {
    require(false, route.path + " failed: " + error.what());
  }
  sessions[peer] = request.Session();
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
  for (size_t peer = 0; peer < names.size(); ++peer) {
    // A zone lets in only an account that has logged in to the HTTP API.
    logIn(peer);
    peers.push_back(connect(zone, names[peer]));
  }
  while (input.size() > 0) {
    const auto step = static_cast<uint8_t>(input[0]);
    input.remove_prefix(1);
    Peer& to = *peers[step % 2];
    switch (static_cast<Step>(step / 2 % kSteps)) {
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
      case kCommand: {
        if (input.size() < 4) break;
        const size_t command = uint8_t(input[0]) << 8 | uint8_t(input[1]);
        const size_t length = std::min<size_t>(uint8_t(input[2]) << 8 | uint8_t(input[3]), input.size() - 4);
        runCommand(step % 2, command, input.substr(4, length));
        input.remove_prefix(4 + length);
        break;
      }
      case kSteps:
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

namespace {

/// The fields that the file of each command reads, by the command's path: the ones that a doctored form has to hit.
std::map<std::string, std::set<std::string>> fieldsByCommand() {
  std::map<std::string, std::string> paths;
  const std::string constants = Files::Read(VORN_PROJECT_FOLDER "/src/core/constants/url_constant.h").value_or("");
  const std::regex constant(R"re(\b(\w+) = "([^"]*)";)re");
  for (std::sregex_iterator match(constants.begin(), constants.end(), constant), end; match != end; ++match) {
    paths[(*match)[1]] = (*match)[2];
  }
  const std::regex field(R"re(\.(?:Text|Int|Long|Quantity|Bool|Map|List|Ints|Has)\("(\w+)")re");
  const std::regex command(R"re(UrlConstant::(\w+))re");
  std::map<std::string, std::set<std::string>> fields;
  for (const auto& file : std::filesystem::directory_iterator(VORN_PROJECT_FOLDER "/sandbox/features")) {
    const std::string source = Files::Read(file.path().string()).value_or("");
    std::set<std::string> read{"quantity"};
    for (std::sregex_iterator match(source.begin(), source.end(), field), end; match != end; ++match) {
      read.insert((*match)[1]);
    }
    for (std::sregex_iterator match(source.begin(), source.end(), command), end; match != end; ++match) {
      fields[paths[(*match)[1]]].insert(read.begin(), read.end());
    }
  }
  return fields;
}

/// Every command with each of its fields of the wrong kind, or holding the largest counts, in as few inputs as fit.
std::vector<std::string> commandSamples() {
  constexpr size_t kLongest = 2000;
  const char* const kOddValues[] = {
      "",
      "x",
      "-1",
      "0",
      "1.5",
      "true",
      "2147483648",
      "9223372036854775807",
      "-9223372036854775808",
      R"({"5001":"3"})",
      R"({"5001":9223372036854775807,"main":{"pet_id":"5005"}})",
      R"({"main":{"pet_id":5005},"1":{"pet_id":5005},"x":[]})",
      R"(["1",9223372036854775807,1.5])",
  };
  const std::map<std::string, std::set<std::string>> fields = fieldsByCommand();
  const std::vector<Route>& routes = Registered<Route>();
  std::vector<std::string> samples;
  for (size_t index = 0; index < routes.size(); ++index) {
    const auto known = fields.find(routes[index].path);
    const std::set<std::string> names = known == fields.end() ? std::set<std::string>{"quantity"} : known->second;
    std::string sample(1, char(index % std::size(kZones)));
    for (const char* value : kOddValues) {
      WebFields form;
      for (const std::string& name : names) form.emplace_back(name, value);
      const std::string text = EncodeForm(form);
      const std::string step{char(2 * kCommand), char(index >> 8), char(index), char(text.size() >> 8),
                             char(text.size())};
      if (sample.size() > 1 && sample.size() + step.size() + text.size() > kLongest) {
        samples.push_back(sample);
        sample.resize(1);
      }
      sample += step + text;
    }
    samples.push_back(sample);
  }
  return samples;
}

}  // namespace

std::vector<std::string> SandboxHostSamples() {
  const auto frame = [](int peer, const std::string& command, const RealtimeObject& params) {
    const std::string bytes =
        RealtimeMessage{.kind = RealtimeMessage::Kind::Extension, .name = command, .params = params}.Encode();
    return std::string{char(peer), char(bytes.size() >> 8), char(bytes.size())} + bytes;
  };
  const RealtimeObject team{{"line_up", RealtimeObject{{"main", RealtimeObject{{"pet_id", 5005}}},
                                                       {"1", RealtimeObject{{"pet_id", 5001}}},
                                                       {"guardian", RealtimeObject{{"guardian_id", 1}}}}}};
  // The same of the wrong kinds, and the largest counts.
  const RealtimeObject odd{{"line_up", "line_up_1"}, {"team", "0"}, {"floor", 2147483647},    {"id", -1},
                           {"land", 2147483647},     {"item", 7},   {"quantity", 2147483647}, {"channel", "1"},
                           {"list_user", "x"},       {"diff", -1},  {"node", 2147483647}};
  std::vector<std::string> samples = commandSamples();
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
        sample += frame(0, command.name, team) + frame(1, command.name, team) + frame(0, command.name, odd);
      }
    }
    samples.push_back(sample + std::string{char(2 * kWait), char(30), char(2 * kEnd)});
  }
  return samples;
}

}  // namespace vorn
