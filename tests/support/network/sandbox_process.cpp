/*
 * Runs a sandbox as a child process, or reaches another process's one through a relay, and puts
 * everything a test asks of it through one exchange of orders and replies. Order sends at once and
 * waits for the reply, while Tell may hold orders back until the last Together ends or the next
 * Order goes out. HTTP requests, document edits and signals are all built on Order. Faults that
 * the sandbox reports become test failures, and its messages to connections go to onSocketEvent.
 */
#include "tests/support/network/sandbox_process.h"

#include <gtest/gtest.h>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/app_settings.h"
#include "core/encrypt_extension.h"
#include "net/wire/realtime_wire.h"
#include "sandbox/launch/parent_link.h"
#include "sandbox/launch/sandbox_child.h"

namespace vorn {

namespace {

/// Listens on a port of a stopped sandbox that it will listen on again, so that no other sandbox on the machine draws
/// that port meanwhile: one that tries it finds it taken and draws another. -1 where the port cannot be had.
int keepPort(int port) {
  // Close-on-exec keeps a program started meanwhile from inheriting the socket and holding the
  // port after it is closed here.
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return -1;
  const int on = 1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Address reuse lets the bind succeed while old connections of the stopped sandbox still linger
  // on the port.
  if (setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0 &&
      bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && listen(socket, 1) == 0) {
    return socket;
  }
  close(socket);
  return -1;
}

}  // namespace

JsonMap OpenEnvelope(const std::string& body) {
  // A body that opens with a brace is already plain JSON; anything else is deciphered first.
  return JsonValue::Parse(body.starts_with('{') ? body : EncryptExtension::Decrypt(body)).AsMap();
}

SandboxProcess::SandboxProcess(sandbox::AccountKind account, uint64_t seed)
    : account_(account), seed_(seed), dataFolder_(std::filesystem::temp_directory_path() / "vorn-sandbox-XXXXXX") {
  // mkdtemp writes the unique name over the X's in place, so dataFolder_ holds the real folder
  // from here on.
  if (!mkdtemp(dataFolder_.data())) throw std::runtime_error("cannot make " + dataFolder_);
  Restart();
}

// Has no child and never goes through Restart, so the ports, the settings file and a start count
// of 1 are set here instead.
SandboxProcess::SandboxProcess(Relay relay)
    : dataFolder_(std::move(relay.dataFolder)),
      settingsFile_(std::move(relay.settingsFile)),
      httpPort_(relay.httpPort),
      tcpPort_(relay.tcpPort),
      startCount_(1),
      relay_(std::move(relay.order)) {
  std::filesystem::create_directories(dataFolder_);
}

SandboxProcess::~SandboxProcess() {
  // The process has to be gone before its folder is removed, or it could still write there.
  Kill();
  releasePorts();
  std::error_code ignored;
  std::filesystem::remove_all(dataFolder_, ignored);
}

void SandboxProcess::ConfigureClient() const {
  AppSettings::Load(VORN_PROJECT_FOLDER "/config/client.json", settingsFile_);
}

void SandboxProcess::Kill() { child_ = nullptr; }

void SandboxProcess::Stop() {
  if (!child_) return;
  // The child must let go of its ports before keepPort can listen on them. A port that cannot be
  // had is passed over, and the restart then simply tries it again.
  Kill();
  for (const int port : {httpPort_, tcpPort_}) {
    if (const int kept = port != 0 ? keepPort(port) : -1; kept >= 0) keptPorts_.push_back(kept);
  }
}

void SandboxProcess::releasePorts() {
  for (const int kept : keptPorts_) close(kept);
  keptPorts_.clear();
}

int SandboxProcess::ProcessId() const { return child_ ? child_->ProcessId() : 0; }

void SandboxProcess::Restart() {
  if (relay_) throw std::logic_error("a relayed sandbox belongs to another process");
  Kill();
  // The offers that open by themselves would get in the way of every test but their own.
  std::vector<std::string> arguments{
      "--test-control", "--flagged-offers-only",   "--seed",     std::to_string(seed_),
      "--port",         std::to_string(httpPort_), "--tcp-port", std::to_string(tcpPort_)};
  // A sandbox on the test's clock starts at the test's time, so that what it does as it starts, such as settling the
  // battles that a killed one left open, it does then.
  if (clock) {
    // The seconds are dropped by the format: a clock at 125 gives "1970-01-01 00:02", in UTC.
    const std::chrono::sys_seconds at{std::chrono::seconds{static_cast<int64_t>(clock())}};
    arguments.insert(arguments.end(), {"--clock", fmt::format("{:%Y-%m-%d %H:%M}", at)});
  }
  arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
  // Left until just before the new child starts, to keep short the time in which another process
  // could draw the ports. They have to be free by then, since the child listens on them itself.
  releasePorts();
  child_ = std::make_unique<sandbox::SandboxChild>(
      sandbox::SandboxChild::Options{dataFolder_, account_, std::move(arguments)});
  settingsFile_ = child_->SettingsFile();
  // Stored so that the next Restart asks for the same ports and a client's addresses stay good.
  httpPort_ = child_->HttpPort();
  tcpPort_ = child_->TcpPort();
  ++startCount_;
}

RealtimeObject SandboxProcess::Order(const RealtimeObject& order) {
  // Held orders were told earlier, so they go out before this one.
  sendHeld();
  if (clock) order.PutDouble("time", clock());
  // Plays a sandbox that dies while it carries out a post: the order is sent, given the delay to
  // take effect, and the process is killed with the reply unread. The exchange clears the delay,
  // so one post uses it up, and the absent reply becomes a failed connection in Http.
  if (!relay_ && child_ && killDelay_ && order.GetBool("post")) {
    child_->Link().Send(EncodeObject(order));
    std::this_thread::sleep_for(*std::exchange(killDelay_, std::nullopt));
    Kill();
    return {};
  }
  return exchange({order}, /*keepReplies=*/true).front();
}

void SandboxProcess::Tell(const RealtimeObject& order) {
  if (holding_ == 0) return void(Order(order));
  // Stamped when told, not when sent, so a held order still carries the time at which the test
  // gave it.
  if (clock) order.PutDouble("time", clock());
  held_.push_back(order);
}

SandboxProcess::Together::~Together() {
  // Only the outermost of nested ones sends: with two, the inner takes the count from 2 to 1 and
  // returns, the outer takes it to 0.
  if (--sandbox_.holding_ > 0) return;
  try {
    sandbox_.sendHeld();
  } catch (const std::exception& error) {
    // An exception must not leave a destructor, so it is reported as a test failure.
    ADD_FAILURE() << error.what();
  }
}

void SandboxProcess::sendHeld() {
  // The list is emptied before the sending, because a listener called during it may give an Order,
  // which comes back here and would send the same orders twice.
  if (!held_.empty()) exchange(std::exchange(held_, {}), /*keepReplies=*/false);
}

std::vector<RealtimeObject> SandboxProcess::exchange(const std::vector<RealtimeObject>& orders, bool keepReplies) {
  std::vector<RealtimeObject> replies;
  if (relay_) {
    // A relayed reply carries its events inside itself, so take hands them to the listener.
    for (const RealtimeObject& order : orders) take(replies.emplace_back(relay_(order)));
    return replies;
  }
  // Also what later orders meet after the sandbox has died, since Kill clears the child.
  if (!child_) throw std::logic_error("the sandbox is not running");
  std::vector<std::string> frames;
  for (const RealtimeObject& order : orders) frames.push_back(EncodeObject(order));
  // All the orders go out together, then two frames are read for each: the reply and the events.
  child_->Link().Send(frames);
  for (size_t left = orders.size(); left > 0; --left) {
    // Each reply is followed by what the sandbox sent to the test's connections meanwhile. Those stay in the link's
    // buffer until each is copied once, into what its listener hears. A reply that nobody keeps is not built unless
    // it says that something went wrong.
    const std::optional<std::string_view> bytes = child_->Link().ReceiveInPlace();
    RealtimeObject reply;
    if (bytes &&
        (keepReplies || FindEntry(*bytes, "error") || !DecodeEntry(*bytes, "faults").ToStringArray().empty())) {
      reply = DecodeObject(*bytes);
    }
    const std::optional<std::string_view> events = bytes ? child_->Link().ReceiveInPlace() : std::nullopt;
    if (!bytes || !events) {
      Kill();
      ADD_FAILURE() << "The sandbox has died";
      // Keeps one reply for each order, the rest absent, so that Order can still take the front
      // one.
      replies.resize(orders.size());
      return replies;
    }
    const std::vector<sandbox::SocketEvent> sent = sandbox::ReadSocketEvents(*events);
    std::vector<RealtimeObject> heard;
    heard.reserve(sent.size());
    for (const sandbox::SocketEvent& event : sent) {
      heard.push_back({{"socket", event.socket}});
      if (event.closed) {
        heard.back().PutBool("closed", true);
      } else {
        heard.back().Put("message", RealtimeValue(std::string(event.message)));
      }
    }
    if (reply.ContainsKey("error")) ADD_FAILURE() << "The sandbox cannot obey: " << reply.GetString("error");
    for (const std::string& fault : reply.GetStringArray("faults")) ADD_FAILURE() << "In the sandbox, " << fault;
    // One that was not decoded goes in as an absent object, which keeps the replies in step with
    // the orders.
    replies.push_back(reply);
    // A listener may itself ask something of the sandbox, which reads the link again.
    for (const RealtimeObject& event : heard) {
      if (onSocketEvent) onSocketEvent(event);
    }
  }
  return replies;
}

void SandboxProcess::take(const RealtimeObject& reply) {
  for (const RealtimeObject& event : reply.GetArray("events").Objects()) {
    if (onSocketEvent) onSocketEvent(event);
  }
}

WebResponse SandboxProcess::Http(const std::string& target, const std::optional<WebFields>& form, std::string& cookie) {
  const RealtimeObject reply = Order({{"op", "http"},
                                      {"post", form.has_value()},
                                      {"target", target},
                                      {"body", form ? EncodeForm(*form) : ""},
                                      {"cookies", cookie}});
  if (!reply) return WebResponse::Failed(WebError::kCannotConnect);
  const std::string setCookie = reply.GetString("set_cookie");
  // Keeps only the name and value: "a=1; Path=/" is stored as "a=1". Without a new cookie the
  // caller's stays as it was.
  if (!setCookie.empty()) cookie = setCookie.substr(0, setCookie.find(';'));
  return WebResponse::Answered(reply.GetInt("status").Value(), reply.GetString("body"));
}

JsonMap SandboxProcess::read(const RealtimeObject& which) {
  // Works on a clone because patch uses the same object again for its write.
  return JsonValue::Parse(Order(which.Clone().PutString("op", "read")).GetString("json")).AsMap();
}

void SandboxProcess::patch(const RealtimeObject& which, const Edit& edit) {
  const JsonMap document = read(which);
  // The edit changes the document in place, and the whole of it is then written back. An edit that
  // makes the sandbox alter the same document meanwhile would have that change overwritten.
  edit(document);
  Order(which.PutString("op", "write").PutString("json", document.ToJson()));
}

// An object that names no collection or id stands for the account's own document.
JsonMap SandboxProcess::ReadAccount() { return read(RealtimeObject::New()); }
void SandboxProcess::PatchAccount(const Edit& edit) { patch(RealtimeObject::New(), edit); }
void SandboxProcess::Grant(const JsonMap& gift) { Order({{"op", "grant"}, {"json", gift.ToJson()}}); }
int64_t SandboxProcess::Count(const std::string& kind) {
  return ReadAccount().GetDictionary("items").GetLong(kind).Value();
}

std::string SandboxProcess::LinkNewUser(const std::string& type, const std::string& token) {
  return Order({{"op", "link"}, {"type", type}, {"token", token}}).GetString("user_id");
}

void SandboxProcess::Raise(const std::string& signal, const std::string& subject, int64_t amount) {
  Order({{"op", "raise"}, {"name", signal}, {"subject", subject}, {"amount", amount}});
}

JsonMap SandboxProcess::ReadDocument(const std::string& collection, const std::string& id) {
  return read({{"collection", collection}, {"id", id}});
}

void SandboxProcess::PatchDocument(const std::string& collection, const std::string& id, const Edit& edit) {
  patch({{"collection", collection}, {"id", id}}, edit);
}

}  // namespace vorn
