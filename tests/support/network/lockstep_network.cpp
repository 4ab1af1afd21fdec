/*
 * Carries the client's HTTP requests and realtime connections to the sandbox in queued steps,
 * which are taken when the network is pumped and their time on the shared clock has come. What
 * comes back over a connection waits in its line until the client's socket asks for it. Rules,
 * looked up by command name, can answer, edit, delay or drop what passes, and a standing rewrite
 * can change answers after them. A hold stops the steps and the sandbox's ticks, while requests
 * can still time out. The sandbox's start count tells which connections belong to its present run.
 */
#include "tests/support/network/lockstep_network.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <deque>

#include "core/encrypt_extension.h"
#include "engine/scene/clock.h"
#include "net/wire/realtime_wire.h"
#include "tests/support/network/sandbox_process.h"

namespace vorn {

/// One realtime connection.
struct LockstepNetwork::Line {
  struct Arrival {
    double due;
    SocketEvent event;
  };

  // Events are read strictly in the order they were put in, so a delayed one holds back those
  // behind it: one due at 12 keeps another that was due at 10 waiting until 12.
  void Deliver(SocketEvent event, double delay = 0) {
    incoming.push_back({Clock::RealTime() + delay, std::move(event)});
  }

  int socket;
  SocketAddress address;
  /// The sandbox's start count when it opened; 0 while it is not open.
  int openSince = 0;
  std::string zone = {};
  std::deque<Arrival> incoming = {};
  /// The client's end has been destroyed.
  bool abandoned = false;
  /// When the client's end last asked for an event. A connection whose owner has stopped reading it, as a hidden
  /// screen's does, keeps what comes to it unread: that is not on its way.
  double lastAsked = Clock::RealTime();
  /// Set while the network lives.
  std::function<void(const std::string&)> send = {};
};

// The client's end of a connection. It shares the line with the network, so either may be
// destroyed first: its destructor only marks the line, which `pumpLines` then closes and removes,
// and a network that is gone has emptied `send`.
class LockstepNetwork::Socket : public MessageSocket {
 public:
  explicit Socket(std::shared_ptr<Line> line) : line_(std::move(line)) {}
  ~Socket() override { line_->abandoned = true; }

  void Send(std::string message) override {
    if (line_->send && line_->openSince != 0) line_->send(message);
  }

  std::optional<SocketEvent> NextEvent() override {
    line_->lastAsked = Clock::RealTime();
    if (line_->incoming.empty() || line_->incoming.front().due > Clock::RealTime()) return std::nullopt;
    SocketEvent event = std::move(line_->incoming.front().event);
    line_->incoming.pop_front();
    return event;
  }

 private:
  std::shared_ptr<Line> line_;
};

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
/// How often the sandbox hears the time while a connection is open, so that its timers run.
constexpr double kTickInterval = 0.1;
/// How long a connection may go unread before what waits on it no longer keeps the network busy.
constexpr double kUnreadSeconds = 1;

std::string targetOf(const std::string& url) {
  const size_t path = url.find('/', url.find("://") + std::string_view("://").size());
  return path == url.npos ? "/" : url.substr(path);
}

// Drops the query, the leading slashes and, for a content file, the first two folders:
// "StreamingAssets/a/b/c.png" becomes "b/c.png". Rules and the log know a request by this name.
std::string nameOf(const std::string& url) {
  std::string name = targetOf(url.substr(0, url.find('?')));
  name.erase(0, name.find_first_not_of('/'));
  if (name.starts_with("StreamingAssets/")) name.erase(0, name.find('/', name.find('/') + 1) + 1);
  return name;
}

JsonMap fieldsOf(const std::optional<WebFields>& form) {
  if (!form) return {};
  const JsonMap fields = JsonMap::New();
  for (const auto& [name, value] : *form) fields.Set(name, value);
  return fields;
}

}  // namespace

LockstepNetwork::LockstepNetwork(SandboxProcess& sandbox) : sandbox_(sandbox) {
  sandbox_.clock = [this] { return Clock::UtcNow() + serverAhead_; };
  sandbox_.onSocketEvent = [this](const RealtimeObject& event) { receive(event); };
  Network::Install(this);
}

// The hooks capture this object, so they are taken back from the sandbox and from the lines that
// client sockets may still share.
LockstepNetwork::~LockstepNetwork() {
  Network::Install(nullptr);
  sandbox_.clock = nullptr;
  sandbox_.onSocketEvent = nullptr;
  for (const auto& [socket, line] : lines_) line->send = nullptr;
}

// Busy while a step is queued or a recently read connection has events waiting. With an event
// waiting and the last read at 10, the network is busy until 11 and idle from then on. What `Drop`
// swallowed leaves no step and does not count.
bool LockstepNetwork::IsIdle() const {
  const auto isBusy = [](const auto& entry) {
    const Line& line = *entry.second;
    return !line.incoming.empty() && Clock::RealTime() < line.lastAsked + kUnreadSeconds;
  };
  return steps_.empty() && std::none_of(lines_.begin(), lines_.end(), isBusy);
}

LockstepNetwork::Rule& LockstepNetwork::add(Rule rule) { return rules_.emplace_back(std::move(rule)); }

// Picks the first rule of that name, in the order they were added, that has uses left, and uses
// one up. An empty name in the result means that none applied.
LockstepNetwork::Rule LockstepNetwork::takeRule(const std::string& name) {
  for (Rule& rule : rules_) {
    if (rule.name != name || rule.remaining == 0) continue;
    --rule.remaining;
    return rule;
  }
  return {};
}

// Sets the data twice over, since HTTP commands take `answer` and then skip `edit`, while realtime
// commands go through `edit` alone.
LockstepNetwork::Rule& LockstepNetwork::Replace(const std::string& name, const JsonValue& data) {
  Rule& rule = Refuse(name, 1, "success", data);
  rule.edit = [data](const JsonMap& params) {
    params.Clear();
    for (const auto& [key, value] : data.AsMap()) params.Set(key, value);
  };
  return rule;
}

LockstepNetwork::Rule& LockstepNetwork::Edit(const std::string& name, std::function<void(const JsonMap&)> edit) {
  return add({.name = name, .edit = std::move(edit)});
}

LockstepNetwork::Rule& LockstepNetwork::Delay(const std::string& name, double seconds) {
  return add({.name = name, .delay = seconds});
}

LockstepNetwork::Rule& LockstepNetwork::Drop(const std::string& name) { return Delay(name, kNever); }

// The envelope is sealed when the request is answered, not when the rule is made, as sealing may
// ask the sandbox.
LockstepNetwork::Rule& LockstepNetwork::Refuse(const std::string& name, int code, const std::string& message,
                                               const JsonValue& data) {
  const JsonMap envelope{{"code", code}, {"msg", message}, {"data", data}};
  return add({.name = name, .answer = [=, this] { return WebResponse::Answered(200, seal(name, envelope)); }});
}

LockstepNetwork::Rule& LockstepNetwork::ReplaceBody(const std::string& name, const std::string& body, int status) {
  return add({.name = name, .answer = [=] { return WebResponse::Answered(status, body); }});
}

LockstepNetwork::Rule& LockstepNetwork::Fail(const std::string& name, const std::string& error) {
  return add({.name = name, .answer = [=] { return WebResponse::Failed(error); }});
}

WebResponse LockstepNetwork::Refusal(const std::string& url) {
  return WebResponse::Answered(200, seal(nameOf(url), {{"code", 0}, {"msg", "refused"}}));
}

// Gives null for a step that is never due. The pointer leads into `steps_`, so it must be used
// before anything else changes that list.
LockstepNetwork::Step* LockstepNetwork::schedule(double delay, std::function<void()> step) {
  if (delay == kNever) return nullptr;
  return &steps_.emplace_back(Step{Clock::RealTime() + delay, std::move(step)});
}

// A shorter hold never cuts a longer one: with the network held until 20, a hold of 3 seconds
// asked for at 10 changes nothing.
void LockstepNetwork::Hold(double seconds) { heldUntil_ = std::max(heldUntil_, Clock::RealTime() + seconds); }

void LockstepNetwork::HoldFrom(const std::string& name, double seconds) {
  holdFrom_ = name;
  holdSeconds_ = seconds;
}

void LockstepNetwork::startHoldAt(const std::string& name) {
  if (holdFrom_.empty() || name != holdFrom_) return;
  holdFrom_.clear();
  Hold(holdSeconds_);
}

bool LockstepNetwork::IsHeld() const { return Clock::RealTime() < heldUntil_; }

// Time still runs for waiting requests: one sent at 10 with a timeout of 5 fails at 15. Its step
// stays queued, and finds the request done when it is taken after the hold.
void LockstepNetwork::timeOutHeldRequests() {
  for (const Step& step : steps_) {
    if (!step.request || step.request->IsDone()) continue;
    if (Clock::RealTime() >= step.sent + step.request->Sent().timeoutSeconds) {
      step.request->Finish(WebResponse::Failed(WebError::kTimeout));
    }
  }
}

void LockstepNetwork::Pump() {
  if (IsHeld()) return timeOutHeldRequests();
  // Emptied before the loop, because a step may schedule others: those go to the new list and wait
  // for the next pump, even when due at once.
  for (Step& step : std::exchange(steps_, {})) {
    if (step.due <= Clock::RealTime()) {
      step.take();
    } else {
      steps_.push_back(std::move(step));
    }
  }
  pumpLines();
}

void LockstepNetwork::Send(std::shared_ptr<WebRequest> request) {
  const std::string name = nameOf(request->Sent().url);
  log_.Add({.name = name, .params = fieldsOf(request->Sent().form), .headers = request->Sent().headers});
  startHoldAt(name);
  Rule rule = takeRule(name);
  if (rule.name.empty()) rule = takeRule(kAnyHttp);
  const bool isCommand = request->Sent().url.find("StreamingAssets/") == std::string::npos;
  // The sandbox is asked when the step is taken, so with a delay of 2 a request sent at 10 reaches
  // it at 12 at the earliest.
  Step* step = schedule(rule.delay, [=, this] {
    // A client that stopped waiting has closed the connection, and the sandbox carries out nothing of what it finds
    // there.
    if (request->IsDone()) return;
    WebResponse answer = rule.answer ? rule.answer() : editAnswer(name, askSandbox(request->Sent()), rule, isCommand);
    request->Finish(std::move(answer));
  });
  // The request and the time it was sent let a held network time it out; a dropped request has no
  // step to carry them.
  if (step) *step = {step->due, std::move(step->take), request, Clock::RealTime()};
}

std::string LockstepNetwork::seal(const std::string& name, const JsonMap& envelope) {
  const bool enciphered =
      name == "game_config" || sandbox_.Order({{"op", "is_enciphered"}, {"path", name}}).GetBool("yes");
  return enciphered ? EncryptExtension::Encrypt(envelope.ToJson()) : envelope.ToJson();
}

WebResponse LockstepNetwork::askSandbox(const WebRequest::Options& request) {
  const bool reachable = request.url.starts_with(fmt::format("http://127.0.0.1:{}/", sandbox_.HttpPort()));
  if (!reachable || !sandbox_.IsRunning()) return WebResponse::Failed(WebError::kCannotConnect);
  return sandbox_.Http(targetOf(request.url), request.form, cookie_);
}

// The rule's edit comes first, and the standing rewrite sees its result. A failed answer passes
// through untouched, and a content file skips the rewrite.
WebResponse LockstepNetwork::editAnswer(const std::string& name, WebResponse answer, const Rule& rule, bool isCommand) {
  if (answer.result != WebResult::Success) return answer;
  if (rule.edit) {
    const JsonMap envelope = OpenEnvelope(answer.body);
    rule.edit(envelope);
    answer = WebResponse::Answered(answer.status, seal(name, envelope));
  }
  return rewrite_.answer && isCommand ? rewriteAnswer(name, std::move(answer)) : answer;
}

WebResponse LockstepNetwork::rewriteAnswer(const std::string& name, WebResponse answer) {
  JsonMap envelope;
  try {
    envelope = OpenEnvelope(answer.body);
  } catch (const std::exception&) {
    return answer;  // a picture or a file from the content host
  }
  if (!envelope.ContainsKey("code")) return answer;
  rewrite_.answer(name, envelope);
  // Sealed as it came: some commands answer in the clear whatever their path.
  const bool enciphered = !answer.body.starts_with('{');
  return WebResponse::Answered(answer.status,
                               enciphered ? EncryptExtension::Encrypt(envelope.ToJson()) : envelope.ToJson());
}

std::unique_ptr<MessageSocket> LockstepNetwork::Connect(const SocketAddress& address) {
  const int socket = ++lastSocket_;
  const auto line = lines_[socket] = std::make_shared<Line>(Line{socket, address});
  // Captures the number and not the line, which would otherwise keep itself alive through its own
  // `send`.
  line->send = [this, socket](const std::string& bytes) { sendMessage(socket, bytes); };
  log_.Add({.name = kConnect});
  const Rule rule = takeRule(kConnect);
  schedule(rule.delay, [=, this] { open(*line, rule); });
  return std::make_unique<Socket>(line);
}

void LockstepNetwork::open(Line& line, const Rule& rule) {
  if (line.abandoned) return;
  const bool isTcp = line.address.transport == SocketAddress::Transport::Tcp;
  const bool reachable =
      sandbox_.IsRunning() && line.address.port == (isTcp ? sandbox_.TcpPort() : sandbox_.HttpPort());
  if (rule.answer || !reachable) {
    return line.Deliver({SocketEvent::Kind::ConnectFailed, rule.answer ? rule.answer().error : "Connection refused"});
  }
  sandbox_.Order({{"op", "open"}, {"socket", line.socket}});
  // Ties the connection to this run of the sandbox: opened in run 1, it counts as lost once the
  // count reads 2.
  line.openSince = sandbox_.StartCount();
  line.Deliver({SocketEvent::Kind::Connected});
}

// Logs at once, but hands the bytes over with a later pump. By then the connection may have closed
// or the sandbox restarted, and the message is lost.
void LockstepNetwork::sendMessage(int socket, const std::string& bytes) {
  const std::shared_ptr<Line> line = lines_.at(socket);
  const RealtimeMessage message = RealtimeMessage::Decode(bytes);
  if (message.kind == RealtimeMessage::Kind::Login) {
    line->zone = message.scope;
    log_.Add({"Login", message.params.ToDictionary().Set("name", message.name), line->zone});
  } else if (message.kind == RealtimeMessage::Kind::Extension) {
    log_.Add({message.name, message.params.ToDictionary(), line->zone, message.scope});
    startHoldAt(message.name);
  }
  schedule(0, [=, this] {
    if (!sandbox_.IsRunning() || line->openSince != sandbox_.StartCount()) return;
    sandbox_.Order({{"op", "message"}, {"socket", socket}, {"message", bytes}});
  });
}

void LockstepNetwork::receive(const RealtimeObject& event) {
  const auto found = lines_.find(event.GetInt("socket").Value());
  if (found == lines_.end() || found->second->openSince == 0) return;
  Line& line = *found->second;
  if (event.GetBool("closed")) {
    // Cleared here so that `cut` finds nothing open and does not report the closing twice.
    line.openSince = 0;
    return line.Deliver({SocketEvent::Kind::Closed, "End of file"});
  }
  RealtimeMessage message = RealtimeMessage::Decode(event.GetString("message"));
  const Rule rule = message.kind == RealtimeMessage::Kind::Extension ? takeRule(message.name) : Rule();
  if (rule.edit) {
    const JsonMap params = message.params.ToDictionary();
    rule.edit(params);
    message.params = RealtimeObject::FromJson(params);
  }
  if (rewrite_.message && message.kind == RealtimeMessage::Kind::Extension)
    rewrite_.message(message.name, message.params);
  if (rule.delay != kNever) line.Deliver({SocketEvent::Kind::Message, message.Encode()}, rule.delay);
}

// Goes straight to the client, past the sandbox, the rules and the rewrite. Fails the test when no
// open connection has logged in to the zone.
void LockstepNetwork::Push(const std::string& zone, const std::string& command, const RealtimeObject& params) {
  const RealtimeMessage push{.kind = RealtimeMessage::Kind::Extension, .name = command, .params = params};
  int reached = 0;
  for (const auto& [socket, line] : lines_) {
    if (line->zone != zone || line->openSince == 0) continue;
    line->Deliver({SocketEvent::Kind::Message, push.Encode()});
    ++reached;
  }
  if (reached == 0) ADD_FAILURE() << "The client is not connected to " << zone;
}

void LockstepNetwork::Cut(const std::string& zone) {
  for (const auto& [socket, line] : lines_) {
    if (line->zone == zone) cut(*line);
  }
}

// A second call does nothing, as the first has cleared `openSince`. The sandbox is told only in
// the run that opened the connection, since the socket belongs to that run.
void LockstepNetwork::cut(Line& line) {
  const int openSince = std::exchange(line.openSince, 0);
  if (openSince == 0) return;
  line.Deliver({SocketEvent::Kind::Closed, "Connection reset by peer"});
  if (sandbox_.IsRunning() && openSince == sandbox_.StartCount()) {
    sandbox_.Order({{"op", "close"}, {"socket", line.socket}});
  }
}

void LockstepNetwork::pumpLines() {
  bool anyOpen = false;
  for (const auto& [socket, line] : lines_) {
    if (line->abandoned || !sandbox_.IsRunning() || line->openSince != sandbox_.StartCount()) cut(*line);
    anyOpen = anyOpen || line->openSince != 0;
  }
  std::erase_if(lines_, [](const auto& entry) { return entry.second->abandoned; });
  // A tick at 5.0 is followed by the next at 5.1 at the earliest, and by none while no connection
  // is open.
  if (!anyOpen || Clock::RealTime() < lastTick_ + kTickInterval) return;
  lastTick_ = Clock::RealTime();
  sandbox_.Order({{"op", "tick"}});
}

}  // namespace vorn
