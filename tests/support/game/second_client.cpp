// A second client in a process of its own. The first process drives it over a socket: it sends a command, and until
// the command is done it carries the second one's sandbox orders to the sandbox, and runs a frame of its own for each
// frame that the second one runs. Each frame that the first one runs by itself, it has the second one run one too.

#include "tests/support/second_client.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

#include "engine/scene/clock.h"
#include "net/wire/realtime_wire.h"
#include "sandbox/launch/parent_link.h"

namespace vorn {
namespace {

// Its presence in the environment, whatever the value, turns the test program into the second
// process.
constexpr const char* kSwitch = "VORN_SECOND_CLIENT";
// Both sides rely on this number: spawnChild puts the socket there, and childLink opens it.
constexpr int kChildDescriptor = 3;
/// The second client's realtime connections, far from the first one's and below the scripted peers'.
constexpr int kFirstSocket = 500'000;
// Inclusive. The first process sorts socket events by this range.
constexpr int kLastSocket = 999'999;

// A static inside a function exists as soon as it is first used, so a Step may register from
// another file's static initialiser in whatever order those run. Both processes run the same
// program, so a step that is named in one is found in the other.
std::map<std::string, std::function<std::string(Game&)>>& steps() {
  static std::map<std::string, std::function<std::string(Game&)>> all;
  return all;
}

// For the second process alone. If the first one can no longer be reached, nobody is left to
// serve, and the process ends at once; the first process throws in the same case.
void send(const sandbox::ParentLink& link, const RealtimeObject& message) {
  if (!link.Send(EncodeObject(message))) _exit(EXIT_FAILURE);
}

RealtimeObject receive(const sandbox::ParentLink& link) {
  const std::optional<std::string> bytes = link.Receive();
  if (!bytes) _exit(EXIT_FAILURE);
  return DecodeObject(*bytes);
}

// The second process.

const sandbox::ParentLink& childLink() {
  // One link for the life of the process: the set-up message is read through it before there is a
  // Child, which then goes on with the same one.
  static const sandbox::ParentLink link(kChildDescriptor);
  return link;
}

class Child {
 public:
  explicit Child(const RealtimeObject& setUp)
      : game_(SandboxProcess::Relay{.settingsFile = setUp.GetString("settings"),
                                    .dataFolder = setUp.GetString("data_folder"),
                                    .httpPort = setUp.GetInt("http_port").Value(),
                                    .tcpPort = setUp.GetInt("tcp_port").Value(),
                                    .order = [this](const RealtimeObject& order) { return relay(order); }}) {
    game_.Network().NumberSocketsFrom(kFirstSocket);
    game_.alongside = [this] { askForFrame(); };
    // Starts from the first client's time, so that the two virtual clocks agree.
    Clock::SetUtcNow(setUp.GetDouble("utc"));
  }

  [[noreturn]] void Serve() {
    for (;;) {
      const RealtimeObject command = receive(link_);
      // Events go in before the command is obeyed, so that the game acts on what had reached it by
      // then.
      deliver(command);
      const RealtimeObject done{{"kind", "done"}};
      try {
        // A step that fails, such as a wait that runs out, is reported in the answer, and the
        // process stays ready for the next command.
        obey(command, done);
      } catch (const std::exception& error) {
        done.PutString("error", error.what());
      }
      const RealtimeArray faults = RealtimeArray::New();
      for (const std::string& fault : game_.TakeFaults()) faults.Add(fault);
      done.PutArray("faults", faults);
      send(link_, done);
      // Ends only after the answer, because the first process waits for "done" after this command
      // as after the others. The flush is needed since _exit leaves buffers unwritten.
      if (command.GetString("op") == "quit") {
        std::fflush(nullptr);
        _exit(EXIT_SUCCESS);
      }
    }
  }

 private:
  // Blocks until the first process has put the order to the sandbox. It answers an order with
  // exactly one message, so the next one received is the reply.
  RealtimeObject relay(const RealtimeObject& order) {
    send(link_, {{"kind", "order"}, {"order", order}});
    return receive(link_).GetObject("reply");
  }

  /// A frame that the first process has not asked for is one that it runs too.
  void askForFrame() {
    // During a "frames" command the first process is in the middle of its own frame and is waiting
    // for "done"; asking here would make it run another.
    if (drivenByFirst_) return;
    send(link_, {{"kind", "frame"}});
    deliver(receive(link_));
  }

  void deliver(const RealtimeObject& message) {
    for (const RealtimeObject& event : message.GetArray("events").Objects()) {
      if (game_.Sandbox().onSocketEvent) game_.Sandbox().onSocketEvent(event);
    }
  }

  void obey(const RealtimeObject& command, const RealtimeObject& done) {
    const std::string op = command.GetString("op");
    const std::string target = command.GetString("target");
    const Driver::Duration limit(command.GetDouble("seconds"));
    if (op == "frames") {
      drivenByFirst_ = true;
      // Clears the flag even if a frame throws; otherwise later frames would no longer ask, and
      // the two would fall out of step.
      struct Release {
        bool& flag;
        ~Release() { flag = false; }
      } release{drivenByFirst_};
      game_.Frames(command.GetInt("count").Value());
    } else if (op == "start") {
      game_.RunToHome();
    } else if (op == "tap") {
      game_.Tap(target);
    } else if (op == "back") {
      game_.Back();
    } else if (op == "wait") {
      game_.Wait(limit);
    } else if (op == "wait_for") {
      game_.WaitFor(target, limit);
    } else if (op == "wait_for_text") {
      const std::string text = command.GetString("text");
      game_.WaitUntil([&] { return game_.IsShown(target) && game_.TextOf(target) == text; }, limit,
                      target + " to read " + text);
    } else if (op == "is_shown") {
      done.PutBool("result", game_.IsShown(target));
    } else if (op == "text_of") {
      done.PutString("result", game_.TextOf(target));
    } else if (op == "alert_text") {
      done.PutString("result", game_.AlertText());
    } else if (op == "confirm_alert") {
      game_.ConfirmAlert();
    } else if (op == "settle") {
      game_.Settle();
    } else if (op == "step") {
      const auto step = steps().find(target);
      if (step == steps().end()) throw std::invalid_argument("no step " + target);
      // "quit" has nothing to do here; Serve ends the process once it has answered.
      done.PutString("result", step->second(game_));
    } else if (op != "quit") {
      throw std::invalid_argument("no such command: " + op);
    }
  }

  // Must stay before `game_`: members are made in this order, and an order sent while the game is
  // being constructed already goes through the link.
  const sandbox::ParentLink& link_ = childLink();
  Game game_;
  bool drivenByFirst_ = false;
};

/// In the second process the test program does nothing but serve the first.
class ServesTheFirst : public testing::EmptyTestEventListener {
  void OnTestProgramStart(const testing::UnitTest&) override {
    if (!std::getenv(kSwitch)) return;
    // Programs started from here inherit the environment and must not take this one's part.
    unsetenv(kSwitch);
    // Serve does not return, so the test program gets no further than this.
    Child(receive(childLink())).Serve();
  }
};

const bool kListening = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new ServesTheFirst);
  return true;
}();

int spawnChild(int descriptor) {
  std::string program = "/proc/self/exe";
  // Excludes every test. The listener that gives several tests processes of their own then finds
  // none to start.
  std::string filter = "--gtest_filter=-*";
  char* arguments[] = {program.data(), filter.data(), nullptr};
  std::vector<std::string> environment{std::string(kSwitch) + "=1"};
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  std::vector<char*> words;
  // The pointers lead into the strings, so the list must be complete before they are taken and
  // must outlive the spawn.
  for (std::string& entry : environment) words.push_back(entry.data());
  words.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The socket pair is closed on exec; the duplicate is not, and this is how the child comes to
  // have its end.
  posix_spawn_file_actions_adddup2(&actions, descriptor, kChildDescriptor);
  // Keeps 0 to 3 and closes the rest, so the child does not hold open the first process's other
  // files and sockets.
  posix_spawn_file_actions_addclosefrom_np(&actions, kChildDescriptor + 1);
  pid_t process = 0;
  std::fflush(nullptr);
  const int error = posix_spawn(&process, program.c_str(), &actions, nullptr, arguments, words.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start the second client");
  return process;
}

}  // namespace

SecondClient::Step::Step(std::string name, std::function<std::string(Game&)> run) {
  steps()[std::move(name)] = std::move(run);
}

SecondClient::SecondClient(Game& first) : first_(first) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw std::runtime_error("no socket pair");
  process_ = spawnChild(ends[1]);
  // As long as this process kept a copy of the child's end, the child's death would not close the
  // connection, and a receive would wait for ever.
  close(ends[1]);
  link_ = std::make_unique<sandbox::ParentLink>(ends[0]);

  SandboxProcess& sandbox = first_.Sandbox();
  earlier_ = sandbox.onSocketEvent;
  sandbox.onSocketEvent = [this](const RealtimeObject& event) {
    const int socket = event.GetInt("socket").Value();
    // Socket 500,001 belongs to the second client and its event is queued; socket 7 goes to the
    // handler that was there before. The queue is emptied into the next message that goes to the
    // second process.
    if (socket >= kFirstSocket && socket <= kLastSocket) return events_.push_back(event);
    if (earlier_) earlier_(event);
  };
  // The set-up has to be the first message, because the second process builds its Child from it.
  // It gets no answer of its own.
  link_->Send(EncodeObject({{"settings", sandbox.SettingsFile()},
                            {"data_folder", sandbox.DataFolder() + "/second"},
                            {"http_port", sandbox.HttpPort()},
                            {"tcp_port", sandbox.TcpPort()},
                            {"utc", Clock::UtcNow()}}));
  first_.alongside = [this] {
    // While a command is under way, the first client's frames are those that the second has asked
    // for. Another command in between would put two conversations on one link.
    if (!busy_) ask({{"op", "frames"}, {"count", 1}});
  };
  ask({{"op", "start"}});
}

SecondClient::~SecondClient() {
  // The function holds `this`, so it must be gone before the object is, and before the last
  // command.
  first_.alongside = nullptr;
  try {
    ask({{"op", "quit"}});
  } catch (const std::exception& error) {
    // A destructor must not throw, so trouble in quitting becomes a failure of the test.
    ADD_FAILURE() << error.what();
  }
  first_.Sandbox().onSocketEvent = earlier_;
  int status = 0;
  // Collects the ended child, which would otherwise remain as a zombie.
  waitpid(process_, &status, 0);
}

RealtimeArray SecondClient::takeEvents() {
  const RealtimeArray events = RealtimeArray::New();
  // Emptying the queue in the same step sends each event once, in the order of arrival.
  for (const RealtimeObject& event : std::exchange(events_, {})) events.Add(event);
  return events;
}

// Sends one command and then serves the second process until its "done". For a tap that is "tap",
// perhaps some orders, "done"; a wait of 40 frames brings 40 "frame" messages in between, and the
// first client runs 40 frames. Not to be called while another command is being answered.
RealtimeObject SecondClient::ask(RealtimeObject command) {
  const bool wasBusy = std::exchange(busy_, true);
  struct Release {
    bool& flag;
    bool was;
    ~Release() { flag = was; }
  } release{busy_, wasBusy};
  command.PutArray("events", takeEvents());
  if (!link_->Send(EncodeObject(command))) throw std::runtime_error("the second client has gone");
  for (;;) {
    const std::optional<std::string> bytes = link_->Receive();
    if (!bytes) throw std::runtime_error("the second client has died");
    const RealtimeObject message = DecodeObject(*bytes);
    const std::string kind = message.GetString("kind");
    if (kind == "order") {
      const RealtimeObject reply = first_.Sandbox().Order(message.GetObject("order"));
      // Cloned so that the removals below do not touch the object that Order returned; a null
      // reply becomes an empty one.
      const RealtimeObject forwarded = reply ? reply.Clone() : RealtimeObject::New();
      forwarded.Remove("faults");
      forwarded.Remove("error");
      // Taken after the order has run, so events that came in meanwhile travel with its reply.
      forwarded.PutArray("events", takeEvents());
      link_->Send(EncodeObject({{"kind", "reply"}, {"reply", forwarded}}));
    } else if (kind == "frame") {
      // The second process stands still until "go", which brings it the events of this frame.
      first_.Frames(1);
      link_->Send(EncodeObject({{"kind", "go"}, {"events", takeEvents()}}));
    } else if (kind == "done") {
      // Faults are recorded before the error is thrown, so that both are reported.
      for (const std::string& fault : message.GetStringArray("faults")) {
        ADD_FAILURE() << "the second client's loop caught: " << fault;
      }
      if (message.ContainsKey("error")) throw std::runtime_error("the second client: " + message.GetString("error"));
      return message;
    }
  }
}

void SecondClient::Tap(const std::string& target) { ask({{"op", "tap"}, {"target", target}}); }
void SecondClient::Back() { ask({{"op", "back"}}); }
void SecondClient::Wait(Driver::Duration time) { ask({{"op", "wait"}, {"seconds", time.count()}}); }
void SecondClient::WaitFor(const std::string& target, Driver::Duration limit) {
  ask({{"op", "wait_for"}, {"target", target}, {"seconds", limit.count()}});
}
void SecondClient::WaitForText(const std::string& target, const std::string& text, Driver::Duration limit) {
  ask({{"op", "wait_for_text"}, {"target", target}, {"text", text}, {"seconds", limit.count()}});
}
bool SecondClient::IsShown(const std::string& target) {
  return ask({{"op", "is_shown"}, {"target", target}}).GetBool("result");
}
std::string SecondClient::TextOf(const std::string& target) {
  return ask({{"op", "text_of"}, {"target", target}}).GetString("result");
}
std::string SecondClient::AlertText() { return ask({{"op", "alert_text"}}).GetString("result"); }
void SecondClient::ConfirmAlert() { ask({{"op", "confirm_alert"}}); }
void SecondClient::Settle() { ask({{"op", "settle"}}); }
std::string SecondClient::Run(const std::string& step) {
  return ask({{"op", "step"}, {"target", step}}).GetString("result");
}

}  // namespace vorn
