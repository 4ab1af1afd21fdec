/*
 * Starts the sandbox server and runs it until its listener stops. The command line fills the
 * shared `options`, and a local Arguments for what only the start needs; serve then opens the
 * store, listens on both ports and writes the client's settings, in that order, as each step
 * relies on the one before. With a parent process, the ports and the settings file are announced
 * over a ParentLink, and later orders from it are heard in the listener's loop. Without one, the
 * address goes to the log. Failures travel as exceptions up to main, which logs them, except for a
 * store in use, which a parent is told of.
 */
#include <fmt/format.h>

#include <sys/resource.h>

#include <CLI/CLI.hpp>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <filesystem>
#include <vector>

#include "core/app_settings.h"
#include "engine/storage/files.h"
#include "net/wire/realtime_wire.h"
#include "sandbox/battles/hosted_battle.h"
#include "sandbox/frame/account.h"
#include "sandbox/frame/clock.h"
#include "sandbox/frame/fair_channel.h"
#include "sandbox/frame/log.h"
#include "sandbox/frame/options.h"
#include "sandbox/frame/refusal_log.h"
#include "sandbox/frame/store.h"
#include "sandbox/frame/zone.h"
#include "sandbox/launch/parent_link.h"
#include "sandbox/launch/start_time.h"
#include "sandbox/server/port_listener.h"
#include "sandbox/server/test_control.h"

namespace vorn::sandbox {
namespace {

constexpr int kDefaultHttpPort = 8750;
constexpr int kHighestPort = 65535;

struct Arguments {
  std::string configFile = VORN_PROJECT_FOLDER "/config/client.json";
  std::optional<int> parentDescriptor;
  std::optional<int> replyDescriptor;
  // Empty only when --clock is not given, since the option's check refuses an empty text as well.
  std::string startTime;
};

// Binds the options to `options` and `arguments`, which must therefore outlive the parsing. The
// defaults are assigned first, because each option captures its default for the help text when it
// is added.
void declareOptions(CLI::App& app, Arguments& arguments) {
  options = {.dataFolder = Files::DataFolder() + "/sandbox",
             .contentFolder = VORN_PROJECT_FOLDER "/sandbox/data",
             .clientContentFolder = VORN_PROJECT_FOLDER "/content",
             .httpPort = kDefaultHttpPort,
             .tcpPort = kDefaultHttpPort + 1};
  // Whatever is not "new" counts as veteran here; the IsMember check has refused other words
  // before this is called.
  const auto chooseAccount = [](const std::string& kind) {
    options.account = kind == "new" ? AccountKind::New : AccountKind::Veteran;
  };
  // Holds for the options added after it: one given twice takes its last value rather than
  // failing.
  app.option_defaults()->take_last()->always_capture_default();
  app.add_option("--data", options.dataFolder, "Where the accounts are kept");
  app.add_option_function<std::string>("--account", chooseAccount, "How new accounts start")
      ->check(CLI::IsMember({"new", "veteran"}));
  app.add_option("--port", options.httpPort, "HTTP and WebSocket port; 0 for any")->check(CLI::Range(0, kHighestPort));
  // The default does not follow --port: with --port 9000 alone, the realtime socket stays on 8751.
  app.add_option("--tcp-port", options.tcpPort, "Realtime socket port; 0 for any")->check(CLI::Range(0, kHighestPort));
  app.add_option("--config", arguments.configFile, "The client settings that hold the secret and the passphrase");
  app.add_option("--content", options.contentFolder, "Where the tables, files and texts are");
  app.add_option("--client-content", options.clientContentFolder, "Where the client's own content is");
  app.add_option("--seed", options.seed, "Makes every random outcome repeatable");
  app.add_option("--log", options.logFile, "Appends the log to this file rather than the standard error stream");
  app.add_option("--clock", arguments.startTime,
                 fmt::format("Starts the server's clock at this moment, \"{}\" in UTC, and lets it run on from there",
                             kStartTimeFormat))
      ->check(StartTimeProblem);
  auto* parent = app.add_option("--parent-fd", arguments.parentDescriptor,
                                "What the process to end with sends: a pipe, or a socket on which it is answered too");
  app.add_option("--reply-fd", arguments.replyDescriptor, "Where to answer that process, when it sends through a pipe")
      ->needs(parent);
  app.add_flag("--load-test", options.loadTest, "Serves the arena's load-test commands to guests named test_<n>");
  app.add_flag_callback(
      "--flagged-offers-only", [] { options.offersForAll = false; },
      "Runs the self-opening offers only for accounts whose features.offers.<event> asks for them");
  // Needs the parent, as test orders come in only through its link, in hearParent.
  app.add_flag("--test-control", options.testControl, "Lets that process drive the clock and change accounts")
      ->needs(parent);
}

// The three callbacks share the peer, which lives until the last of them is gone. The caller is
// given as empty whenever the peer is not online.
PortListener::Receiver acceptPeer(std::function<void(std::string, Sparing)> send, std::function<void()> close,
                                  const std::string& from) {
  const auto peer = std::make_shared<Peer>(Peer::Line{std::move(send), std::move(close), from});
  return {[peer](const std::string& message) { peer->Receive(message); }, [peer] { peer->End(); },
          [peer] { return peer->IsOnline() ? peer->Caller() : std::string(); }};
}

// To be called once the HTTP port is bound, since a requested port of 0 would otherwise end up in
// the addresses. The host ends in a slash already, so "asset/" is simply appended to the URL.
std::string writeClientSettings() {
  const std::string host = fmt::format("{}:{}/", kLoopback, options.httpPort);
  const std::string url = "http://" + host;
  const JsonMap addresses{{"url_asset", url + "asset/"}, {"url_host_http", url}, {"url_api", url}, {"url_host", host}};
  const std::string file = options.dataFolder + "/client_settings.json";
  Files::Write(file, JsonMap{{"hosts", JsonMap{{"ProductGlobal", addresses}}}}.ToJson() + '\n');
  return file;
}

/// False once the parent has gone. A parent may send several orders at once; those that have come whole are carried
/// out in turn and answered together, and one cut off waits for its rest.
bool hearParent(const ParentLink& parent) {
  // Mostly one order comes at a time, or one of each player.
  constexpr size_t kUsualOrders = 2;
  std::vector<std::string> replies;
  std::vector<SocketEvents> events;
  replies.reserve(kUsualOrders);
  events.reserve(kUsualOrders);
  while (parent.HasMessage()) {
    const std::optional<std::string_view> order = parent.ReceiveInPlace();
    // Replies gathered in this round are dropped with it, as nobody is left to read them.
    if (!order) return false;
    // The message has been taken out of the link by now, so without test control the orders are
    // used up unanswered rather than piling up.
    if (!options.testControl) continue;
    replies.push_back(ObeyTest(*order));
    // Taken right after its order and before the next one is obeyed, so that the events stand
    // beside the order that led to them.
    events.push_back(TakeSocketEvents());
  }
  if (replies.empty()) return true;
  std::vector<ParentLink::Pieces> messages;
  messages.reserve(2 * replies.size());
  for (size_t index = 0; index < replies.size(); ++index) {
    // Each order is answered by two messages, its reply and then its events: three orders give six
    // messages, in the sequence of the orders.
    messages.push_back({replies[index]});
    messages.push_back(events[index].Pieces());
  }
  return parent.Send(messages);
}

// Requires a parent descriptor, which is read unchecked. Without a reply descriptor the same one
// serves both ways, which takes a socket; a pipe carries data in one direction only.
std::unique_ptr<ParentLink> parentLink(const Arguments& arguments) {
  const int descriptor = *arguments.parentDescriptor;
  return std::make_unique<ParentLink>(descriptor, arguments.replyDescriptor.value_or(descriptor),
                                      ParentLink::Reading::WhenReady);
}

/// False when another sandbox has the store; a parent is told so, and says it in its own words.
bool openStore(const Arguments& arguments) {
  try {
    OpenStore(options.dataFolder + "/sandbox.db", /*syncToDisk=*/!options.testControl);
    return true;
  } catch (const StoreInUse& error) {
    // With nobody to tell, the error goes on to main, which logs it. Either way the process ends
    // with a failure code.
    if (!arguments.parentDescriptor) throw;
    parentLink(arguments)->Send(EncodeObject({{"in_use", true}}));
    return false;
  }
}

/// A battle's replies and the documents of a command come and go by the hundred kilobytes. Handed back to the system
/// after each command, the pages would be faulted in again one by one for the next; a few megabytes are kept instead.
void keepFreedMemory() {
#ifdef __GLIBC__
  // 4 << 20 is 4 MiB. Blocks below the first threshold, 1 MiB, come from the heap instead of a
  // mapping of their own that is undone on freeing, and the heap's top is trimmed only when more
  // than 4 MiB of it lies free. Setting these also stops glibc from adjusting the thresholds by
  // itself.
  constexpr int kKeptBytes = 4 << 20;
  mallopt(M_MMAP_THRESHOLD, kKeptBytes / 4);
  mallopt(M_TRIM_THRESHOLD, kKeptBytes);
#endif
}

/// Each connection takes a descriptor, and the usual soft limit of a thousand or so is far below what the system
/// allows a process.
void raiseDescriptorLimit() {
  rlimit descriptors{};
  if (getrlimit(RLIMIT_NOFILE, &descriptors) != 0 || descriptors.rlim_cur == descriptors.rlim_max) return;
  // A process may raise its soft limit up to the hard one without privileges. If that fails the
  // sandbox still runs, with room for fewer connections, because ConnectionLimits::Full reads the
  // limit that is really in force.
  descriptors.rlim_cur = descriptors.rlim_max;
  if (setrlimit(RLIMIT_NOFILE, &descriptors) != 0) Log("cannot raise the limit of open descriptors");
}

bool serve(const Arguments& arguments) {
  raiseDescriptorLimit();
  keepFreedMemory();
  CheckRoutes();
  // The text can be dereferenced unchecked because the option's check has parsed it already.
  if (!arguments.startTime.empty()) StartClockAt(static_cast<double>(*ReadStartTime(arguments.startTime)));
  AppSettings::Load(arguments.configFile);
  std::filesystem::create_directories(options.dataFolder);
  // Comes before the ports and the settings file, so that a second sandbox on the same folder
  // stops here and does not overwrite the client_settings.json of the first.
  if (!openStore(arguments)) return false;
  MovePartsApart();
  SettleStoppedBattles();

  PortListener listener({ServeHttp, MostBodyBytes, acceptPeer,
                         [] {
                           RunDueTimers();
                           ServeFairChannels();
                           Refusals().Summarise();
                         },
                         CallerOf});
  // The ports given back replace those asked for, and the settings file and the announcement below
  // use them.
  options.httpPort = listener.ListenForHttp(options.httpPort);
  options.tcpPort = listener.ListenForTcp(options.tcpPort);
  const std::string settingsFile = writeClientSettings();

  // Declared outside the branch because the callbacks given to Watch refer to it while Run goes
  // on.
  std::unique_ptr<ParentLink> parent;
  if (arguments.parentDescriptor) {
    parent = parentLink(arguments);
    // Sent only after both ports listen, so a parent may connect as soon as it has read this.
    parent->Send(EncodeObject(
        {{"settings_file", settingsFile}, {"http_port", options.httpPort}, {"tcp_port", options.tcpPort}}));
    listener.Watch(parent->Descriptor(), {.room = [&parent] { return parent->Room(); },
                                          .arrived =
                                              [&parent](size_t size) {
                                                parent->Arrived(size);
                                                return hearParent(*parent);
                                              }});
  } else {
    Log(fmt::format("listening on {}:{}; join with ./play --config {}", kLoopback, options.httpPort, settingsFile));
  }
  listener.Run();
  Refusals().Flush();
  return true;
}

}  // namespace
}  // namespace vorn::sandbox

int main(int argc, char** argv) {
  try {
    CLI::App app("The local server of Vorn Pets: HTTP API, content host and realtime zones.");
    vorn::sandbox::Arguments arguments;
    vorn::sandbox::declareOptions(app, arguments);
    // On a bad command line or --help this returns from main with the library's exit code, and
    // serve is not reached.
    CLI11_PARSE(app, argc, argv);
    return vorn::sandbox::serve(arguments) ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const std::exception& error) {
    vorn::sandbox::Log(error.what());
    return EXIT_FAILURE;
  }
}
