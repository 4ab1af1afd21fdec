// What floods of connections may take of the sandbox, whether they never finish, never read or log in and hold on,
// and whom they may log in as: an honest client is served while they hold.

#include "sandbox/server/connection_limits.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <list>
#include <optional>
#include <ranges>
#include <set>
#include <sstream>
#include <thread>

#include "core/clamped.h"
#include "core/constants/game_constants.h"
#include "core/constants/server_command.h"
#include "core/constants/url_constant.h"
#include "core/encrypt_extension.h"
#include "engine/net/message_socket.h"
#include "engine/net/web_request.h"
#include "net/wire/realtime_wire.h"
#include "sandbox/frame/request.h"
#include "sandbox/frame/zone.h"
#include "sandbox/server/http_service.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"
#include "tests/support/network/timings.h"

namespace vorn {
namespace {

using namespace std::literals;
using sandbox::kMostUnfinishedBytes;
using sandbox::kMostUnsentBytes;
using sandbox::kReservedDescriptors;
using sandbox::kUnfinishedTime;
using SteadyClock = std::chrono::steady_clock;
using Kind = RealtimeMessage::Kind;

/// Long enough for anything that the sandbox does at once on a loaded machine.
constexpr auto kPatience = 10s;

std::string frame(const RealtimeMessage& message) {
  const std::string bytes = message.Encode();
  const uint32_t size = htonl(static_cast<uint32_t>(bytes.size()));
  return std::string(reinterpret_cast<const char*>(&size), sizeof size) + bytes;
}

std::string logIn(const std::string& name, const std::string& zone, const std::string& pass) {
  return frame({.kind = Kind::Login, .name = name, .scope = zone, .text = pass});
}

/// A login with a pass for the account, which the test control vouches for.
std::string logIn(SandboxProcess& sandbox, const std::string& name, const std::string& zone = "chat") {
  return logIn(name, zone, sandbox.Order({{"op", "zone_pass"}, {"account", name}}).GetString("pass"));
}

std::string ping() {
  return frame({.kind = Kind::Extension, .name = ServerCommand::PING_SERVER, .params = {{"stack", 1}}});
}

/// An event's news that every player of the server hears, nearly as large as the chat takes.
std::string eventNews() {
  return frame({.kind = Kind::Extension,
                .name = ServerCommand::NOTIFY_IN_EVENT,
                .params = {{"event", "slot_machine"}, {"detail", std::string(15'000, 'n')}}});
}

constexpr std::string_view kUpgrade =
    "GET / HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
    "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\n\r\n";

/// A client's WebSocket message, masked with zeros: the bytes of a frame with its length prefix taken off.
std::string webSocketMessage(const std::string& framed) {
  const std::string_view bytes = std::string_view(framed).substr(4);
  std::string message = "\x82";
  if (bytes.size() < 126) {
    message += static_cast<char>(0x80 | bytes.size());
  } else {
    message += "\xfe";
    message += static_cast<char>(bytes.size() >> 8);
    message += static_cast<char>(bytes.size() & 0xff);
  }
  return message + std::string(4, '\0') + std::string(bytes);
}

std::string get(const std::string& path) { return "GET /" + path + " HTTP/1.1\r\nHost: x\r\n\r\n"; }

std::string post(const std::string& path, const std::string& form) {
  return "POST /" + path + " HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
         "Content-Length: " + std::to_string(form.size()) + "\r\n\r\n" + form;
}

/// A plain socket to the sandbox, every wait on which is bounded.
class Line {
 public:
  /// With `receiveBuffer`, the system keeps no more than about that many bytes that the test has not read. With
  /// `segmentBytes`, the sandbox sends segments of that size, and its system then takes only some tens of kilobytes
  /// that the test does not read off the sandbox's hands, rather than megabytes.
  explicit Line(int port, int receiveBuffer = 0, int segmentBytes = 0) {
    if (receiveBuffer > 0) setsockopt(descriptor_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    if (segmentBytes > 0) setsockopt(descriptor_, IPPROTO_TCP, TCP_MAXSEG, &segmentBytes, sizeof segmentBytes);
    connectTo(port);
  }
  /// From another loopback address of this machine, such as 127.0.0.2.
  Line(int port, const std::string& from) {
    sockaddr_in own{AF_INET, 0, {}};
    inet_pton(AF_INET, from.c_str(), &own.sin_addr);
    if (bind(descriptor_, reinterpret_cast<const sockaddr*>(&own), sizeof own) == 0) connectTo(port);
  }
  Line(const Line&) = delete;
  ~Line() { close(descriptor_); }

  /// False once the other end has gone.
  bool Send(std::string_view bytes) const {
    while (!bytes.empty()) {
      const ssize_t sent = send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return connected_;
  }

  /// Discards what comes, until the sandbox closes the line or the time is up.
  bool ClosedWithin(SteadyClock::duration patience) const {
    const auto deadline = SteadyClock::now() + patience;
    do {
      if (!read(deadline)) return read_ == 0 || errno == ECONNRESET;
    } while (SteadyClock::now() < deadline);
    return false;
  }

  bool IsOpen() const { return !ClosedWithin(0s); }

  /// Whether something has come to be read, which it leaves unread.
  bool HasBytesWithin(SteadyClock::duration patience) const {
    pollfd wait{descriptor_, POLLIN, 0};
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(patience).count();
    return poll(&wait, 1, static_cast<int>(milliseconds)) > 0;
  }

  /// The status of the HTTP answer that comes next, or 0 when none comes in time.
  int Status(SteadyClock::duration patience = kPatience) {
    const auto deadline = SteadyClock::now() + patience;
    while (received_.find("\r\n\r\n") == std::string::npos && read(deadline)) continue;
    if (!received_.starts_with("HTTP/1.1 ")) return 0;
    return std::stoi(received_.substr(9, 3));
  }

  /// The status of the next HTTP answer, which it takes whole, or 0; its body in `body`.
  int TakeAnswer(std::string* body = nullptr) {
    const int status = Status();
    const size_t head = received_.find("\r\n\r\n");
    const size_t field = received_.find("Content-Length: ");
    if (status == 0 || field > head) return 0;
    const size_t whole = head + 4 + std::stoul(received_.substr(field + 16));
    const auto deadline = SteadyClock::now() + kPatience;
    while (received_.size() < whole && read(deadline)) continue;
    if (body) *body = received_.substr(head + 4, whole - head - 4);
    received_.erase(0, whole);
    return status;
  }

  /// Hands the handshake's answer over; true when it was the switch.
  bool ShakeHands() {
    if (!Send(kUpgrade) || Status() != 101) return false;
    received_.erase(0, received_.find("\r\n\r\n") + 4);
    return true;
  }

  /// The next realtime message, or none when none comes in time.
  std::optional<RealtimeMessage> Next(bool webSocket, SteadyClock::duration patience = kPatience) {
    const auto deadline = SteadyClock::now() + patience;
    std::optional<std::string> bytes;
    while (!(bytes = webSocket ? takeWebSocketMessage() : takeFrame())) {
      if (!read(deadline)) return std::nullopt;
    }
    return RealtimeMessage::Decode(*bytes);
  }

  /// Whether a reply by that name comes before a refused login, skipping other messages.
  bool Hears(const std::string& command, bool webSocket = false) {
    for (int skipped = 0; skipped < 16; ++skipped) {
      const std::optional<RealtimeMessage> next = Next(webSocket);
      if (!next || next->kind == Kind::LoginError) return false;
      if (next->kind == Kind::Extension && next->name == command) return true;
    }
    return false;
  }

 private:
  /// False when nothing came before the deadline, or the line has ended.
  bool read(SteadyClock::time_point deadline) const {
    pollfd wait{descriptor_, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
    read_ = -1;
    errno = 0;
    if (poll(&wait, 1, static_cast<int>(std::max(left.count(), int64_t{0}))) <= 0) return false;
    char bytes[64 << 10];
    read_ = recv(descriptor_, bytes, sizeof bytes, 0);
    if (read_ <= 0) return false;
    received_.append(bytes, static_cast<size_t>(read_));
    return true;
  }

  std::optional<std::string> takeFrame() {
    if (received_.size() < 4) return std::nullopt;
    const uint32_t size = ntohl(*reinterpret_cast<const uint32_t*>(received_.data()));
    if (received_.size() < 4 + size) return std::nullopt;
    std::string bytes = received_.substr(4, size);
    received_.erase(0, 4 + size);
    return bytes;
  }

  /// A message whose frames have all come, unmasked as the server sends them.
  std::optional<std::string> takeWebSocketMessage() {
    const auto byte = [this](size_t at) { return static_cast<unsigned char>(received_[at]); };
    std::string payload;
    for (size_t at = 0;;) {
      if (received_.size() < at + 2) return std::nullopt;
      size_t size = byte(at + 1) & 0x7f;
      const size_t header = size == 126 ? 4 : size == 127 ? 10 : 2;
      if (received_.size() < at + header) return std::nullopt;
      if (size >= 126) {
        size = 0;
        for (size_t index = 2; index < header; ++index) size = size << 8 | byte(at + index);
      }
      if (received_.size() < at + header + size) return std::nullopt;
      payload += received_.substr(at + header, size);
      const bool last = (byte(at) & 0x80) != 0;
      at += header + size;
      if (last) {
        received_.erase(0, at);
        return payload;
      }
    }
  }

  void connectTo(int port) {
    const sockaddr_in address{AF_INET, htons(SaturatedCast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    connected_ = connect(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    const timeval patience{10, 0};
    setsockopt(descriptor_, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
  }

  const int descriptor_ = socket(AF_INET, SOCK_STREAM, 0);
  bool connected_ = false;
  mutable ssize_t read_ = 0;
  mutable std::string received_;
};

/// Asks for a token on the line and takes the answer. A line that then keeps quiet is closed once the time since that
/// answer is up, and no sooner than any line whose time began before it, as the sandbox keeps all their times in the
/// order in which they began: it tells that a time is up however slowly a busy machine runs.
bool takeAnAnswer(Line& line) { return line.Send(get(UrlConstant::TOKEN)) && line.TakeAnswer() == 200; }

int fetch(int port, const std::string& request) {
  Line line(port);
  return line.Send(request) ? line.Status() : 0;
}

/// The lowest descriptor number that the process has free, below which a limit leaves it none to open.
rlim_t lowestFreeDescriptorOf(int process) {
  std::set<rlim_t> taken;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/fd")) {
    taken.insert(std::stoul(entry.path().filename().string()));
  }
  rlim_t free = 0;
  while (taken.contains(free)) ++free;
  return free;
}

rlimit descriptorLimitOf(int process) {
  rlimit limit{};
  EXPECT_EQ(prlimit(process, RLIMIT_NOFILE, nullptr, &limit), 0);
  return limit;
}

void setSoftDescriptorLimit(int process, rlim_t soft) {
  rlimit limit = descriptorLimitOf(process);
  limit.rlim_cur = std::min(soft, limit.rlim_max);
  ASSERT_EQ(prlimit(process, RLIMIT_NOFILE, &limit, nullptr), 0);
}

/// The processor time that the process has taken, user and system.
std::chrono::milliseconds processorTimeOf(int process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  for (int skipped = 0; skipped < 11; ++skipped) fields >> field;
  long user = 0;
  long system = 0;
  fields >> user >> system;
  return std::chrono::milliseconds((user + system) * 1000 / sysconf(_SC_CLK_TCK));
}

/// How much of a core the process takes while the test holds still.
double coreShareOf(int process) {
  const auto start = processorTimeOf(process);
  const auto began = SteadyClock::now();
  std::this_thread::sleep_for(2s);
  const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - began);
  return static_cast<double>((processorTimeOf(process) - start).count()) / static_cast<double>(wall.count());
}

/// How many connections the sandbox has closed for each cause ("for_room"; see sandbox/server/connection_limits.h).
RealtimeObject closings(SandboxProcess& sandbox) { return sandbox.Order({{"op", "connection_closings"}}); }

/// A new account's name in the realtime zones.
std::string newPlayer(SandboxProcess& sandbox) {
  SandboxCaller caller(sandbox);
  caller.LogIn();
  const JsonMap info = caller.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info");
  return info.GetString("user_id") + "_1";
}

/// A realtime connection for each of so many new accounts, logged in to the chat.
std::list<Line> loggedInLines(SandboxProcess& sandbox, size_t count, int receiveBuffer = 0) {
  std::list<Line> lines;
  for (size_t index = 0; index < count; ++index) {
    // Made first, as the line has only a few seconds for its login.
    const std::string player = newPlayer(sandbox);
    Line& line = lines.emplace_back(sandbox.TcpPort(), receiveBuffer);
    EXPECT_TRUE(line.Send(logIn(sandbox, player)) && line.Hears(ServerCommand::LOGIN_OK));
  }
  return lines;
}

class ConnectionLimits : public testing::Test {
 protected:
  std::string newPlayer() { return vorn::newPlayer(sandbox); }
  std::string logIn(const std::string& name, const std::string& zone = "chat") {
    return vorn::logIn(sandbox, name, zone);
  }

  int http() const { return sandbox.HttpPort(); }
  int tcp() const { return sandbox.TcpPort(); }

  /// An HTTP command, a hosted file, and logins over both transports, each on a line of its own.
  void expectHonestClientServed() {
    EXPECT_EQ(fetch(http(), get(UrlConstant::TOKEN)), 200);
    EXPECT_EQ(fetch(http(), get("asset/event_season/tournament_bg.png")), 200);
    Line plain(tcp());
    EXPECT_TRUE(plain.Send(logIn(players[0])) && plain.Hears(ServerCommand::LOGIN_OK));
    Line webSocket(http());
    EXPECT_TRUE(webSocket.ShakeHands() && webSocket.Send(webSocketMessage(logIn(players[1]))) &&
                webSocket.Hears(ServerCommand::LOGIN_OK, /*webSocket=*/true));
  }

  SandboxProcess sandbox;
  const std::string players[2] = {newPlayer(), newPlayer()};
};

TEST_F(ConnectionLimits, ClosesAConnectionThatHasNotFinishedItsRequestOrLoginInTimeButNotALoggedInOne) {
  Line loggedIn(tcp());
  ASSERT_TRUE(loggedIn.Send(logIn(players[0])) && loggedIn.Hears(ServerCommand::LOGIN_OK));
  Line loggedInByWebSocket(http());
  ASSERT_TRUE(loggedInByWebSocket.ShakeHands() && loggedInByWebSocket.Send(webSocketMessage(logIn(players[1]))) &&
              loggedInByWebSocket.Hears(ServerCommand::LOGIN_OK, /*webSocket=*/true));

  const std::string login = logIn(newPlayer());
  struct Case {
    const char* name;
    int port;
    std::string bytes;
  };
  const Case kCases[] = {
      {"nothing, over HTTP", http(), ""},
      {"half a request line", http(), "GET /user/tok"},
      {"a body cut short", http(), "POST /vorn/login HTTP/1.1\r\nContent-Length: 30\r\n\r\ntype="},
      {"nothing after an answer", http(), get(UrlConstant::TOKEN)},
      {"nothing, over the plain socket", tcp(), ""},
      {"half a login frame", tcp(), login.substr(0, login.size() / 2)},
      {"a refused login", tcp(), logIn("999_1")},
      {"nothing after a WebSocket handshake", http(), std::string(kUpgrade)},
      {"half a login over a WebSocket", http(), std::string(kUpgrade) + webSocketMessage(login).substr(0, 9)},
  };
  const auto opened = SteadyClock::now();
  std::list<Line> lines;
  for (const Case& slow : kCases) ASSERT_TRUE(lines.emplace_back(slow.port).Send(slow.bytes)) << slow.name;
  auto line = lines.begin();
  for (const Case& slow : kCases) {
    EXPECT_TRUE(line->ClosedWithin(opened + kUnfinishedTime + kPatience - SteadyClock::now())) << slow.name;
    EXPECT_GE(SteadyClock::now() - opened, kUnfinishedTime - 250ms) << slow.name << " was closed early";
    ++line;
  }

  EXPECT_TRUE(loggedIn.Send(ping()) && loggedIn.Hears(ServerCommand::PING_SERVER));
  EXPECT_TRUE(loggedInByWebSocket.Send(webSocketMessage(ping())) &&
              loggedInByWebSocket.Hears(ServerCommand::PING_SERVER, /*webSocket=*/true));
}

TEST_F(ConnectionLimits, EndsAConnectionAtItsSecondRefusedLoginAndHearsNoThird) {
  Line line(tcp());
  for (int refused = 1; refused <= 2; ++refused) {
    ASSERT_TRUE(line.Send(vorn::logIn("999_1", "chat", "")));
    const std::optional<RealtimeMessage> answer = line.Next(/*webSocket=*/false);
    ASSERT_TRUE(answer && answer->kind == Kind::LoginError) << "login " << refused;
  }
  line.Send(vorn::logIn("999_1", "chat", ""));
  EXPECT_FALSE(line.Next(/*webSocket=*/false, 1s)) << "a third login was judged";
  EXPECT_TRUE(line.ClosedWithin(kPatience));
}

TEST_F(ConnectionLimits, UpgradesToAWebSocketOnlyWithoutAnOriginOrFromAPageOfItsOwn) {
  const std::string own = "http://127.0.0.1:" + std::to_string(http());
  struct Case {
    const char* what;
    std::string origin;
    int status;
  };
  const Case kCases[] = {
      {"the game's client, which names none", "", 101},
      {"a page that the sandbox serves", own, 101},
      {"a page of another site", "https://example.com", 403},
      {"a page of another port of this machine", "http://127.0.0.1:1", 403},
      {"a page of another site whose name begins as the sandbox's", own + ".example.com", 403},
      {"a page that keeps its origin to itself", "null", 403},
  };
  for (const Case& test : kCases) {
    std::string upgrade(kUpgrade.substr(0, kUpgrade.size() - 2));
    if (!test.origin.empty()) upgrade += "Origin: " + test.origin + "\r\n";
    Line line(http());
    ASSERT_TRUE(line.Send(upgrade + "\r\n")) << test.what;
    EXPECT_EQ(line.Status(), test.status) << test.what;
    if (test.status != 101) EXPECT_TRUE(line.ClosedWithin(kPatience)) << test.what;
  }
}

TEST_F(ConnectionLimits, GivesTheNextRequestOfAKeepAliveConnectionItsOwnTimeFromItsFirstByte) {
  Line honest(http());
  Line trickle(http());
  Line answeredAfterThem(http());
  for (Line* line : {&honest, &trickle, &answeredAfterThem}) ASSERT_TRUE(takeAnAnswer(*line));
  const std::string next = get(UrlConstant::TOKEN);
  // Half way through the time since the answers, which leaves a busy machine as long to take the first bytes in time as
  // to take the rest within their own time.
  std::this_thread::sleep_for(kUnfinishedTime / 2);
  const auto begun = SteadyClock::now();
  ASSERT_TRUE(honest.Send(next.substr(0, 8)));
  ASSERT_TRUE(trickle.Send(next.substr(0, 1)));
  Line answeredAfterTheirFirstBytes(http());
  ASSERT_TRUE(takeAnAnswer(answeredAfterTheirFirstBytes));

  // Begun in time, finished once the time since the answer is up.
  ASSERT_TRUE(answeredAfterThem.ClosedWithin(kUnfinishedTime + kPatience));
  ASSERT_TRUE(honest.Send(next.substr(8)));
  EXPECT_EQ(honest.TakeAnswer(), 200) << "its time ran from the answer";

  // Its time is counted from the first byte, not from each.
  for (size_t sent = 1; sent + 1 < next.size() && trickle.IsOpen() && !answeredAfterTheirFirstBytes.ClosedWithin(1s);
       ++sent) {
    trickle.Send(next.substr(sent, 1));
  }
  EXPECT_FALSE(trickle.IsOpen()) << "a byte now and then kept it open";
  EXPECT_GE(SteadyClock::now() - begun, kUnfinishedTime) << "closed before its time";
}

TEST_F(ConnectionLimits, AnswersPipelinedRequestsInTurnAndTimesAnUnfinishedOneBehindThemFromTheLastAnswer) {
  Line line(http());
  const auto sent = SteadyClock::now();
  ASSERT_TRUE(line.Send(get(UrlConstant::TOKEN) + get(UrlConstant::TOKEN) + get(UrlConstant::TOKEN).substr(0, 8)));
  EXPECT_EQ(line.TakeAnswer(), 200);
  EXPECT_EQ(line.TakeAnswer(), 200) << "the request that came with the first";
  Line answeredAfterIt(http());
  ASSERT_TRUE(takeAnAnswer(answeredAfterIt));

  // Closed by the time that the other is, and not before its own time.
  const auto deadline = SteadyClock::now() + kUnfinishedTime + kPatience;
  while (answeredAfterIt.IsOpen() && line.IsOpen() && SteadyClock::now() < deadline) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_FALSE(line.IsOpen()) << "kept open past a line answered after it";
  EXPECT_GE(SteadyClock::now() - sent, kUnfinishedTime) << "closed before its time";
}

TEST_F(ConnectionLimits, ServesAnHonestClientWhenAFloodOfUnfinishedConnectionsOutnumbersItsDescriptors) {
  const int process = sandbox.ProcessId();
  const rlim_t limit = lowestFreeDescriptorOf(process) + kReservedDescriptors + 32;
  setSoftDescriptorLimit(process, limit);
  const std::string login = logIn(players[0]);
  const std::string unfinished[] = {"", "GET /user/tok", login.substr(0, login.size() / 2)};
  std::list<Line> flood;
  for (size_t index = 0; index < 2 * limit; ++index) {
    flood.emplace_back(index % 2 == 0 ? http() : tcp()).Send(unfinished[index % 3]);
  }
  // The sandbox has taken the whole flood in once it has closed as many of its lines as it has no room for.
  const auto closedLines = [&] {
    return std::ranges::count_if(flood, [](const Line& line) { return !line.IsOpen(); });
  };
  const auto deadline = SteadyClock::now() + kPatience;
  const auto beyondRoom = static_cast<std::ptrdiff_t>(2 * limit - sandbox::MostConnections(limit));
  while (closedLines() < beyondRoom && SteadyClock::now() < deadline) std::this_thread::sleep_for(20ms);
  ASSERT_GE(closedLines(), beyondRoom) << "the flood was never taken in";

  const auto madeRoom = closings(sandbox).GetLong("for_room");
  expectHonestClientServed();
  EXPECT_GT(closings(sandbox).GetLong("for_room"), madeRoom) << "served only once the flood had run out of time";
  EXPECT_LT(coreShareOf(process), 0.25) << "it spins while the flood holds";
}

TEST_F(ConnectionLimits, WaitsWithoutSpinningForADescriptorWhenNoConnectionCanGiveOneUp) {
  Line loggedIn(tcp());
  ASSERT_TRUE(loggedIn.Send(logIn(players[0])) && loggedIn.Hears(ServerCommand::LOGIN_OK));
  const int process = sandbox.ProcessId();
  const rlim_t hard = descriptorLimitOf(process).rlim_max;
  setSoftDescriptorLimit(process, lowestFreeDescriptorOf(process));

  Line caller(http());
  ASSERT_TRUE(caller.Send(get(UrlConstant::TOKEN)));
  EXPECT_LT(coreShareOf(process), 0.25) << "it spins while it has no descriptor";
  setSoftDescriptorLimit(process, hard);
  EXPECT_EQ(caller.Status(), 200);
  EXPECT_TRUE(loggedIn.Send(ping()) && loggedIn.Hears(ServerCommand::PING_SERVER));
}

TEST_F(ConnectionLimits, BoundsTheBytesThatUnfinishedRequestsAndMessagesHoldAndServesHonestOnesBeside) {
  // As large as the bodies of a battle's result may be, the largest that any command takes.
  constexpr size_t kBody = sandbox::BodyBytes::kBattleResult;
  const std::string bodyHead = "POST /" + std::string(UrlConstant::END_GAME_TOWER) +
                               " HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(kBody) + "\r\n\r\n";
  const uint32_t announced = htonl(static_cast<uint32_t>(kMaxMessageBytes));
  const std::string frameHead(reinterpret_cast<const char*>(&announced), sizeof announced);
  struct Stalled {
    Stalled(int port, size_t bytes) : line(port), bytes(bytes) {}
    Line line;
    size_t bytes;
  };
  std::list<Stalled> stalled;
  const auto began = SteadyClock::now();
  for (int index = 0; index < 12; ++index) {
    const bool plain = index % 2 == 1;
    const size_t bytes = plain ? kMaxMessageBytes * 7 / 8 : kBody - 1;
    Stalled& next = stalled.emplace_back(plain ? tcp() : http(), bytes);
    next.line.Send((plain ? frameHead : bodyHead) + std::string(bytes, 'a'));
  }
  // Once the sandbox has read all that was sent, it has closed lines for the bytes that they hold, however long a busy
  // machine takes to get there; without the bound, they would all be held until their time was up.
  const auto heldBytes = [&] {
    size_t held = 0;
    for (const Stalled& each : stalled) held += each.line.IsOpen() ? each.bytes : 0;
    return held;
  };
  while (heldBytes() > kMostUnfinishedBytes && SteadyClock::now() < began + kUnfinishedTime + kPatience) {
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_LE(heldBytes(), kMostUnfinishedBytes);
  EXPECT_GT(closings(sandbox).GetLong("for_held_bytes"), 0) << "the bytes were held until their time was up";

  EXPECT_EQ(fetch(http(), post(UrlConstant::VORN_LOGIN, "type=device_id&token_id=")), 200);
  EXPECT_EQ(fetch(http(), post(UrlConstant::TRACE_LOG, "data=" + std::string(1 << 20, 'x'))), 200);
  Line plain(tcp());
  EXPECT_TRUE(plain.Send(logIn(players[0])) && plain.Hears(ServerCommand::LOGIN_OK));
}

TEST_F(ConnectionLimits, LetsAnHonestLargeRequestThroughWhileAFloodOfSmallerUnfinishedOnesHoldsNearlyAllTheBytes) {
  // Each is a logged-in player's line that stalls on a megabyte of a message that it announced whole, which no time
  // bounds, however long a busy machine takes; together they leave less room than the honest request needs.
  constexpr size_t kStalledBytes = 1'000'000;
  const size_t floodSize = kMostUnfinishedBytes / kStalledBytes - 2;
  const uint32_t announced = htonl(static_cast<uint32_t>(2 * kStalledBytes));
  const std::string head(reinterpret_cast<const char*>(&announced), sizeof announced);
  std::list<Line> flood = loggedInLines(sandbox, floodSize);
  for (Line& line : flood) ASSERT_TRUE(line.Send(head + std::string(kStalledBytes, 'a')));

  // An honest request that comes before the sandbox has read the whole flood finds room; one comes again until the
  // sandbox has had to make room for it.
  const auto deadline = SteadyClock::now() + 3 * kPatience;
  int64_t closed = 0;
  do {
    Line honest(http());
    ASSERT_TRUE(honest.Send(post(UrlConstant::END_GAME_TOWER, "data=" + std::string(3 << 20, 'x'))));
    EXPECT_EQ(honest.Status(), 200) << "the honest request was closed for the bytes that the flood holds";
    closed = closings(sandbox).GetLong("for_held_bytes").Value();
  } while (closed == 0 && SteadyClock::now() < deadline);
  ASSERT_GT(closed, 0) << "the flood never held its bytes";
  // Room was made by the one that had held its bytes longest.
  EXPECT_FALSE(flood.front().IsOpen());
  EXPECT_TRUE(flood.back().IsOpen());
  EXPECT_GE(std::ranges::count_if(flood, [](const Line& line) { return line.IsOpen(); }), floodSize - 4);
}

/// How many bytes the process has read, from its sockets and its files together.
int64_t bytesReadBy(int process) {
  std::ifstream io("/proc/" + std::to_string(process) + "/io");
  for (std::string line; std::getline(io, line);) {
    if (line.starts_with("rchar:")) return std::stoll(line.substr(6));
  }
  return -1;
}

int64_t residentKbOf(int process) {
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stoll(line.substr(6));
  }
  return 0;
}

std::string postHead(const std::string& path, size_t bodyBytes, const std::string& cookie = "") {
  return "POST /" + path + " HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
         (cookie.empty() ? "" : "Cookie: " + cookie + "\r\n") + "Content-Length: " + std::to_string(bodyBytes) +
         "\r\n\r\n";
}

TEST_F(ConnectionLimits, EveryCommandDeclaresABodyBoundOfItsOwnAndRefusesABodyPastItFromItsHeadAlone) {
  const RealtimeObject table = sandbox.Order({{"op", "routes"}});
  const std::vector<std::string> paths = table.GetStringArray("paths");
  const std::vector<ClampedInt> bounds = table.GetIntArray("most_body_bytes");
  ASSERT_FALSE(paths.empty());
  ASSERT_EQ(bounds.size(), paths.size());
  for (size_t index = 0; index < paths.size(); ++index) {
    const size_t bound = static_cast<size_t>(bounds[index]);
    // The wire's own bound is no bound of the command's.
    EXPECT_GT(bound, 0u) << paths[index];
    EXPECT_LT(bound, sandbox::kMostBodyBytes) << paths[index] << " declares no bound of its own";
    // Only the head is sent: a refusal that comes without the body was given before any of it was read.
    Line line(http());
    ASSERT_TRUE(line.Send(postHead(paths[index], bound + 1)));
    EXPECT_EQ(line.Status(), 413) << paths[index] << " waited for a body past its bound";
    EXPECT_TRUE(line.ClosedWithin(kPatience)) << paths[index] << " kept the connection for the rest of the body";
  }
}

TEST_F(ConnectionLimits, RefusesMegabytesOfBodyToASmallCommandOrToNoneUnreadAndKeepsNothingOfThem) {
  constexpr size_t kBody = 3'900'000;
  constexpr int kTries = 8;
  const std::string body(kBody, 'b');
  std::ostringstream chunkSize;
  chunkSize << std::hex << kBody;
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"a small command", postHead(UrlConstant::VORN_LOGIN, kBody) + body},
      {"a path of no command", postHead("no/such/command", kBody) + body},
      {"a hosted file", postHead("asset/event_season/tournament_bg.png", kBody) + body},
      {"a chunked body to a small command", "POST /" + std::string(UrlConstant::VORN_LOGIN) +
                                                " HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" +
                                                chunkSize.str() + "\r\n" + body},
  };
  const int64_t readBefore = bytesReadBy(sandbox.ProcessId());
  const int64_t before = residentKbOf(sandbox.ProcessId());
  int64_t most = before;
  for (const Case& each : cases) {
    for (int attempt = 0; attempt < kTries; ++attempt) {
      Line line(http());
      // The sandbox may end the line before all of it is sent.
      line.Send(each.bytes);
      EXPECT_EQ(line.Status(), 413) << each.name;
      EXPECT_TRUE(line.ClosedWithin(kPatience)) << each.name;
      most = std::max(most, residentKbOf(sandbox.ProcessId()));
    }
  }
  const int64_t read = bytesReadBy(sandbox.ProcessId()) - readBefore;
  EXPECT_LT(read, static_cast<int64_t>(std::size(cases) * kTries * kBody / 8))
      << "the sandbox read the bodies that it refused";
  EXPECT_LT(most - before, static_cast<int64_t>(kBody >> 10)) << "the sandbox kept the bodies that it refused";
  EXPECT_EQ(fetch(http(), get(UrlConstant::TOKEN)), 200);
}

TEST_F(ConnectionLimits, ServesTheLargestFormsThatTheClientSendsToItsCommands) {
  SandboxCaller configured(sandbox);
  std::string cookie;
  ASSERT_EQ(
      sandbox
          .Http("/" + std::string(UrlConstant::VORN_LOGIN), WebFields{{"type", "device_id"}, {"token_id", ""}}, cookie)
          .status,
      200);
  const auto signedForm = [&](WebFields fields) {
    const std::string token =
        OpenEnvelope(sandbox.Http("/" + std::string(UrlConstant::TOKEN), std::nullopt, cookie).body).GetString("token");
    fields.emplace_back("token", token);
    fields.emplace_back("sign", GameUtilities::GetHashMD5(GameConstants::GAME_KEY + token));
    return EncodeForm(fields);
  };
  // Texts whose every byte travels as three: the settings as large as the sandbox keeps them, and a battle's log as
  // large as a zone's check of it takes, beside a team.
  const std::string settings = "{\"notes\":\"" + std::string((256 << 10) - 12, '!') + "\"}";
  const std::string log = "{\"turns\":\"" + std::string((1 << 20) - (1 << 10), '!') + "\"}";
  const std::string team = "{\"main\":{\"pet_id\":\"" + std::string(32 << 10, '!') + "\"}}";
  struct Case {
    const char* path;
    WebFields fields;
    /// What the command makes of it, or nothing where it judges more than the form's size: a tower floor that was
    /// never started.
    std::optional<int> code;
  };
  const Case cases[] = {
      {UrlConstant::SAVE_DATA_SETTING, {{"setting", settings}}, 1},
      {UrlConstant::END_GAME_TOWER,
       {{"win", "1"}, {"floor", "1"}, {"data", log}, {"last_line_up", team}, {"level", "1"}, {"power_point", "1"}},
       std::nullopt},
  };
  for (const Case& each : cases) {
    const std::string form = signedForm(each.fields);
    Line line(http());
    std::string answer;
    ASSERT_TRUE(line.Send(postHead(each.path, form.size(), cookie) + form)) << each.path;
    ASSERT_EQ(line.TakeAnswer(&answer), 200) << each.path << " refused a form of " << form.size() << " bytes";
    if (each.code) EXPECT_EQ(OpenEnvelope(answer).GetInt("code"), *each.code) << each.path << ": " << answer;
  }
}

TEST_F(ConnectionLimits, LetsHonestCallsAndLoginsInAtTheDescriptorLimitPastPingingAccountsAndKeepsAPausedPlayer) {
  // A player who has paused the game holds the chat and a lobby, and keeps quiet all along.
  Line pausedChat(tcp());
  ASSERT_TRUE(pausedChat.Send(logIn(players[1])) && pausedChat.Hears(ServerCommand::LOGIN_OK));
  Line pausedLobby(http());
  ASSERT_TRUE(pausedLobby.ShakeHands() && pausedLobby.Send(webSocketMessage(logIn(players[1], "arena"))) &&
              pausedLobby.Hears(ServerCommand::LOGIN_OK, /*webSocket=*/true));
  const int process = sandbox.ProcessId();
  const rlim_t limit = lowestFreeDescriptorOf(process) + kReservedDescriptors + 48;
  setSoftDescriptorLimit(process, limit);

  // All the other connections that the limit leaves room for are of several accounts, each logged in to every zone,
  // which ping as a client does and come back at once when they are closed.
  struct Flooder {
    std::string account;
    const char* zone = nullptr;
    std::optional<Line> line;
  };
  const auto connect = [&](Flooder& flooder) {
    Line& line = flooder.line.emplace(tcp());
    return line.Send(logIn(flooder.account, flooder.zone)) && line.Hears(ServerCommand::LOGIN_OK);
  };
  const char* const kZones[] = {"chat",  "arena",     "arena_skill", "club_war",
                                "guild", "hell_gate", "land_war",    "world_boss"};
  std::list<Flooder> flood;
  while (flood.size() + 2 < sandbox::MostConnections(limit)) {
    const std::string account = newPlayer();
    for (const char* zone : kZones) {
      if (flood.size() + 2 == sandbox::MostConnections(limit)) break;
      Flooder& flooder = flood.emplace_back();
      flooder.account = account;
      flooder.zone = zone;
      ASSERT_TRUE(connect(flooder)) << account << " in " << zone;
    }
  }
  const auto pingAndComeBack = [&] {
    for (Flooder& flooder : flood) {
      if (!flooder.line->Send(ping()) || !flooder.line->Hears(ServerCommand::PING_SERVER)) connect(flooder);
    }
  };

  // Each time the sandbox is full again, an honest call and an honest login get in.
  constexpr int kTimes = 5;
  std::list<Line> logins;
  for (int time = 0; time < kTimes; ++time) {
    SCOPED_TRACE(time);
    pingAndComeBack();
    EXPECT_EQ(fetch(http(), get(UrlConstant::TOKEN)), 200) << "an honest call was kept out";
    pingAndComeBack();
    Line& login = logins.emplace_back(tcp());
    EXPECT_TRUE(login.Send(logIn(newPlayer())) && login.Hears(ServerCommand::LOGIN_OK))
        << "an honest login was kept out";
  }
  EXPECT_GE(closings(sandbox).GetLong("for_room"), 2 * kTimes) << "the sandbox was not full";
  EXPECT_TRUE(pausedChat.IsOpen() && pausedLobby.IsOpen()) << "the paused player was closed";
  for (Line& login : logins) EXPECT_TRUE(login.IsOpen()) << "an honest login was closed later";
}

/// A sandbox that reuses what it frees at once, so that what it takes of memory is what it holds.
class ClientsThatNeverRead : public testing::Test {
 protected:
  ClientsThatNeverRead() {
    if (ownOptions_) setenv("ASAN_OPTIONS", ownOptions_->c_str(), 1);
    if (!ownOptions_) unsetenv("ASAN_OPTIONS");
  }

  /// Sets the options of the sandbox's memory checks and gives the test's own.
  static std::optional<std::string> freeingAtOnce() {
    const char* own = std::getenv("ASAN_OPTIONS");
    const std::optional<std::string> kept = own ? std::optional<std::string>(own) : std::nullopt;
    setenv("ASAN_OPTIONS", (kept.value_or("") + ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0").c_str(), 1);
    return kept;
  }

  /// A figure of the sandbox's memory, in kilobytes.
  int64_t memoryKb(const char* field) const {
    std::ifstream status("/proc/" + std::to_string(sandbox.ProcessId()) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with(field)) return std::stoll(line.substr(std::string_view(field).size()));
    }
    return 0;
  }

  const std::optional<std::string> ownOptions_ = freeingAtOnce();
  /// New accounts are small, so that the chat passes on the news quickly.
  SandboxProcess sandbox{sandbox::AccountKind::New};
};

TEST_F(ClientsThatNeverRead, AreHeldToASmallShareOfMemoryWhileTheyFloodEachOtherAndAnHonestPlayerIsServed) {
  constexpr size_t kNeverRead = 60;
  constexpr auto kFlood = 12s;
  std::list<Line> stalled = loggedInLines(sandbox, kNeverRead, /*receiveBuffer=*/4 << 10);
  std::list<Line> honest = loggedInLines(sandbox, 1);
  Line& player = honest.front();
  const int64_t before = memoryKb("VmRSS:");
  int64_t most = before;

  // Each sends news as often as the chat passes it on, to every player of the server, and reads none. The honest
  // player reads all that comes and pings after each round, which the sandbox answers once it has passed the round on.
  size_t heard = 0;
  const auto began = SteadyClock::now();
  for (int round = 0; SteadyClock::now() - began < kFlood; ++round) {
    const auto roundStart = SteadyClock::now();
    for (Line& line : stalled) line.Send(eventNews());
    ASSERT_TRUE(player.Send(ping())) << "the honest player was dropped in round " << round;
    bool pinged = false;
    while (!pinged || SteadyClock::now() < roundStart + 1100ms) {
      most = std::max(most, memoryKb("VmRSS:"));
      const auto patience = pinged ? roundStart + 1100ms - SteadyClock::now() : kPatience;
      const std::optional<RealtimeMessage> next = player.Next(/*webSocket=*/false, patience);
      if (!next && pinged) break;
      ASSERT_TRUE(next) << "the honest player heard nothing for a while in round " << round;
      pinged |= next->name == ServerCommand::PING_SERVER;
      heard += next->name == ServerCommand::NOTIFY_IN_EVENT ? 1 : 0;
    }
  }
  EXPECT_LT(most - before, static_cast<int64_t>(4 * kMostUnsentBytes >> 10)) << "the sandbox kept what nobody read";
  // The event news passes on ten lines at once and then one a second, however many send, and the honest player hears
  // each that is passed on; the last round's may still be on their way.
  constexpr size_t kPassedOn = 10 + kFlood / 1s - 2;
  EXPECT_GE(heard, kPassedOn) << "the honest player missed the news";
  EXPECT_EQ(closings(sandbox).GetLong("for_unsent_bytes"), 0)
      << "the news that others sent, which a reader may go without, closed a connection rather than being left out";
  EXPECT_EQ(fetch(sandbox.HttpPort(), get(UrlConstant::TOKEN)), 200);
}

TEST_F(ClientsThatNeverRead, StrangersWhoseLoginsOfMegabytesAreRefusedLeaveNothingHeld) {
  constexpr size_t kStrangers = 24;
  const std::string login = frame({.kind = Kind::Login,
                                   .name = "999_1",
                                   .scope = "chat",
                                   .params = {{"padding", std::string(kMaxMessageBytes - (64 << 10), 'p')}}});
  const int64_t before = memoryKb("VmRSS:");
  int64_t most = before;
  // Each line stays open after its refusal, until its time for a login is up.
  std::list<Line> lines;
  for (size_t index = 0; index < kStrangers; ++index) {
    Line& line = lines.emplace_back(sandbox.TcpPort());
    ASSERT_TRUE(line.Send(login));
    const std::optional<RealtimeMessage> answer = line.Next(/*webSocket=*/false);
    ASSERT_TRUE(answer && answer->kind == Kind::LoginError) << "stranger " << index;
    most = std::max(most, memoryKb("VmRSS:"));
  }
  EXPECT_LT(most - before, static_cast<int64_t>(6 * kMaxMessageBytes >> 10)) << "the sandbox kept refused logins";
}

TEST_F(ClientsThatNeverRead, HaveTheirHttpAnswersHeldToTheSameShareAndAnHonestCallerIsServedBeside) {
  // Every line asks for the start-up data of one account that holds megabytes of settings, and reads none of it.
  std::string cookie;
  ASSERT_EQ(
      sandbox
          .Http("/" + std::string(UrlConstant::VORN_LOGIN), WebFields{{"type", "device_id"}, {"token_id", ""}}, cookie)
          .status,
      200);
  sandbox.PatchAccount([](const JsonMap& account) {
    account.Set("setting", JsonMap{{"notes", std::string(2 << 20, 'n')}});
  });
  const std::string request =
      "GET /" + std::string(UrlConstant::INIT_DATA_VER_2) + " HTTP/1.1\r\nHost: x\r\nCookie: " + cookie + "\r\n\r\n";

  // Together their answers hold more than all may hold, so that the sandbox closes some of them for what waits to be
  // sent to them, before the time of an unfinished request is up, at which it would close every line that is still
  // answered.
  constexpr size_t kNeverRead = 12;
  std::list<Line> stalled;
  for (size_t index = 0; index < kNeverRead; ++index) {
    ASSERT_TRUE(
        stalled.emplace_back(sandbox.HttpPort(), /*receiveBuffer=*/4 << 10, /*segmentBytes=*/536).Send(request));
  }
  const auto deadline = SteadyClock::now() + 3 * kPatience;
  RealtimeObject closed = closings(sandbox);
  while (closed.GetLong("for_unsent_bytes") == 0 && closed.GetLong("late") < static_cast<int64_t>(kNeverRead) &&
         SteadyClock::now() < deadline) {
    std::this_thread::sleep_for(20ms);
    closed = closings(sandbox);
  }
  EXPECT_GT(closed.GetLong("for_unsent_bytes"), 0) << "answers that nobody read were kept until their time was up";

  Line caller(sandbox.HttpPort());
  std::string answer;
  EXPECT_TRUE(caller.Send(request) && caller.TakeAnswer(&answer) == 200) << "the honest caller was not served";
  EXPECT_GT(answer.size(), size_t{2 << 20});
  EXPECT_EQ(fetch(sandbox.HttpPort(), get(UrlConstant::TOKEN)), 200);
}

TEST_F(ConnectionLimits, BoundsHowFastThisMachineMakesNewUsersFromAnyOfItsAddressesAndLetsTheirOwnersIn) {
  // Each call comes from another of the loopback addresses.
  int calls = 0;
  const auto logInBy = [&](const std::string& form) {
    Line line(http(), "127.0.0." + std::to_string(2 + calls++ % 250));
    std::string body;
    if (!line.Send(post(UrlConstant::VORN_LOGIN, form)) || line.TakeAnswer(&body) != 200) return JsonMap::New();
    return OpenEnvelope(body);
  };
  const std::string kDevice = "type=device_id&token_id=";
  const JsonMap first = logInBy(kDevice);
  ASSERT_EQ(first.GetInt("code"), 1);
  const JsonMap linked = logInBy("type=gg&token_id=gg-owner");
  ASSERT_EQ(linked.GetInt("code"), 1);
  int made = 2;
  while (made < 100 && logInBy(kDevice).GetInt("code") == 1) ++made;
  EXPECT_GE(made, 5) << "fewer than a household's devices";
  EXPECT_LE(made, 12) << "a flood of new users";
  EXPECT_EQ(logInBy("type=fb&token_id=fb-newcomer").GetInt("code"), 0) << "a new link made a user past the bound";

  const JsonMap data = first.GetDictionary("data");
  EXPECT_EQ(logInBy("type=sys_login&token_id=" + data.GetString("user_name") + "," + data.GetString("sys_pass"))
                .GetInt("code"),
            1);
  EXPECT_EQ(logInBy("type=gg&token_id=gg-owner").GetInt("code"), 1) << "an owner's link was refused";
  // Another comes within the bound's time, and then none at once: it is taken as soon as it comes, so that the next
  // is a whole bound's time away however slowly this machine answers.
  const auto deadline = SteadyClock::now() + 13s;
  bool another = false;
  while (!(another = logInBy(kDevice).GetInt("code") == 1) && SteadyClock::now() < deadline) {
    std::this_thread::sleep_for(250ms);
  }
  EXPECT_TRUE(another) << "the machine may never make another";
  EXPECT_EQ(logInBy(kDevice).GetInt("code"), 0);
}

TEST(WaitingToBeSent, EndsAConnectionPastItsShareBehindTheMessageBeingWrittenHoweverLarge) {
  sandbox::ConnectionLimits limits;
  const std::shared_ptr<sandbox::Connection> connection = limits.Admit();
  EXPECT_TRUE(connection->Queue(kMaxMessageBytes, kMaxMessageBytes)) << "the largest message, alone";
  EXPECT_TRUE(connection->Queue(kMaxMessageBytes + sandbox::kMostUnsentBytesEach, kMaxMessageBytes));
  EXPECT_EQ(limits.UnsentBytes(), kMaxMessageBytes + sandbox::kMostUnsentBytesEach);
  EXPECT_FALSE(connection->Queue(kMaxMessageBytes + sandbox::kMostUnsentBytesEach + 1, kMaxMessageBytes));
  EXPECT_EQ(limits.UnsentBytes(), 0u);
  EXPECT_EQ(limits.OpenCount(), 0u);
}

TEST(WaitingToBeSent, MakesRoomPastTheTotalByClosingTheConnectionThatHasTakenNothingLongest) {
  constexpr size_t kShare = sandbox::kMostUnsentBytesEach;
  sandbox::ConnectionLimits limits;
  std::vector<std::shared_ptr<sandbox::Connection>> connections;
  std::vector<int> cuts(kMostUnsentBytes / kShare + 1);
  for (size_t index = 0; index < cuts.size(); ++index) {
    connections.push_back(limits.Admit());
    connections.back()->cut = [&cuts, index] { ++cuts[index]; };
  }
  // All but the last hold what they may, which together is all that fits; then the first takes some of its bytes.
  for (size_t index = 0; index + 1 < cuts.size(); ++index) {
    ASSERT_TRUE(connections[index]->Queue(kShare, kShare / 2));
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(connections[0]->Queue(kShare - 1, kShare / 2));
  ASSERT_TRUE(connections[0]->Queue(kShare, kShare / 2)) << "a reader's next message";
  std::this_thread::sleep_for(1ms);

  EXPECT_TRUE(connections.back()->Queue(kShare, kShare / 2));
  std::vector<int> expected(cuts.size());
  expected[1] = 1;
  EXPECT_EQ(cuts, expected);
  EXPECT_EQ(limits.UnsentBytes(), kMostUnsentBytes);
  // The next that has taken nothing longest goes for the bytes that it adds itself, and ends itself.
  EXPECT_FALSE(connections[2]->Queue(kShare + 1, kShare / 2));
  EXPECT_EQ(limits.UnsentBytes(), kMostUnsentBytes - kShare);
  EXPECT_EQ(cuts, expected);
  EXPECT_FALSE(connections[2]->Queue(0, 0)) << "a closed connection counts no more";
}

TEST(WaitingToBeSent, LeavesOutWhatReadersMayGoWithoutPastTheTotalBeforeItClosesAny) {
  constexpr size_t kShare = sandbox::kMostUnsentBytesEach;
  sandbox::ConnectionLimits limits;
  std::vector<std::shared_ptr<sandbox::Connection>> connections;
  const size_t count = kMostUnsentBytes / kShare + 1;
  std::vector<int> cuts(count);
  // The newest holds news that it may go without, all but the quarter of a share in the message being written.
  size_t spareOfNewest = 3 * kShare / 4;
  for (size_t index = 0; index < count; ++index) {
    connections.push_back(limits.Admit());
    connections.back()->cut = [&cuts, index] { ++cuts[index]; };
  }
  connections.back()->spare = [&] { return std::exchange(spareOfNewest, 0); };
  for (size_t index = 0; index + 2 < count; ++index) {
    ASSERT_TRUE(connections[index]->Queue(kShare, kShare / 2));
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(connections.back()->Queue(kShare, kShare / 4));

  // Past the total, the newest's news is left out, and none is closed.
  EXPECT_TRUE(connections[count - 2]->Queue(kShare / 2, kShare / 2));
  EXPECT_EQ(cuts, std::vector<int>(count));
  EXPECT_EQ(spareOfNewest, 0u);
  EXPECT_EQ(limits.UnsentBytes(), kMostUnsentBytes - kShare / 4);
  // With nothing more to leave out, the one that has taken nothing longest goes.
  EXPECT_TRUE(connections[count - 2]->Queue(kShare, kShare / 2));
  std::vector<int> expected(count);
  expected[0] = 1;
  EXPECT_EQ(cuts, expected);
}

TEST(WaitingToBeSent, CountsOnlyWhatTheClientHasOfWhatWasWrittenToItsSocketAsTaken) {
  constexpr size_t kShare = sandbox::kMostUnsentBytesEach;
  constexpr size_t kWritten = kShare / 2;
  enum class Socket { FillsUnread, EmptiedUnheard, EmptyForTheLoop, AllEmptiedUnheard };
  struct Case {
    const char* what;
    Socket socket;
    size_t closed;
  };
  const Case cases[] = {
      // The others' writes are done later than the reader's, but their bytes lie in their sockets.
      {"writes done into sockets that nobody reads", Socket::FillsUnread, 1},
      // In a crowd, the loop has not yet heard of a write that the reader took long ago.
      {"a reader's socket emptied unheard", Socket::EmptiedUnheard, 1},
      // The loop has written nothing to the reader for long, as it was busy.
      {"a reader's socket empty all along", Socket::EmptyForTheLoop, 1},
      {"when every socket has been emptied, the longest goes after all", Socket::AllEmptiedUnheard, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    sandbox::ConnectionLimits limits;
    std::vector<std::shared_ptr<sandbox::Connection>> connections;
    std::vector<int> cuts(kMostUnsentBytes / kShare + 1);
    std::vector<size_t> inSocket(cuts.size());
    for (size_t index = 0; index < cuts.size(); ++index) {
      connections.push_back(limits.Admit());
      connections.back()->cut = [&cuts, index] { ++cuts[index]; };
      connections.back()->untaken = [&inSocket, index] { return inSocket[index]; };
    }
    // All but the last hold what they may, which together is all that fits; the first is the reader.
    for (size_t index = 0; index + 1 < cuts.size(); ++index) {
      const bool readerWaits = index == 0 && test.socket == Socket::EmptyForTheLoop;
      if (test.socket != Socket::FillsUnread && !readerWaits) inSocket[index] = kWritten;
      ASSERT_TRUE(connections[index]->Queue(kShare, kShare / 2));
      std::this_thread::sleep_for(1ms);
    }
    if (test.socket == Socket::FillsUnread) {
      for (size_t index = 0; index + 1 < cuts.size(); ++index) {
        if (index > 0) inSocket[index] = kWritten;
        ASSERT_TRUE(connections[index]->Queue(kShare - kWritten, kShare / 2));
        ASSERT_TRUE(connections[index]->Queue(kShare, kShare / 2));
        std::this_thread::sleep_for(1ms);
      }
    } else {
      inSocket[0] = 0;
      if (test.socket == Socket::AllEmptiedUnheard) std::ranges::fill(inSocket, 0);
    }

    EXPECT_TRUE(connections.back()->Queue(kShare, kShare / 2));
    std::vector<int> expected(cuts.size());
    expected[test.closed] = 1;
    EXPECT_EQ(cuts, expected);
  }
}

/// A sandbox that appends its log to a file, so that a test can tell what a flood adds to it.
class LoggedRefusals : public testing::Test {
 protected:
  /// The most that a flood of refusals may add to the log: a disk fills in years, not hours.
  static constexpr size_t kMostLogBytes = 64 << 10;

  LoggedRefusals() {
    sandbox.extraArguments = {"--log", logFile()};
    sandbox.Restart();
  }

  std::string logFile() const { return sandbox.DataFolder() + "/refusals.log"; }
  size_t logBytes() const {
    std::error_code missing;
    const uintmax_t bytes = std::filesystem::file_size(logFile(), missing);
    return missing ? 0 : static_cast<size_t>(bytes);
  }

  /// Sends the frames in batches, each answered before the next goes, as long as the line takes them; gives how many
  /// replies came.
  static int sendInBatches(Line& line, const std::string& message, int count, int batch) {
    std::string bytes;
    for (int index = 0; index < batch; ++index) bytes += message;
    int replies = 0;
    for (int sent = 0; sent < count; sent += batch) {
      if (!line.Send(bytes)) break;
      for (int reply = 0; reply < batch && line.Next(/*webSocket=*/false, 2s); ++reply) ++replies;
    }
    return replies;
  }

  SandboxProcess sandbox;
};

// A stranger who asks for no command and no file, asks for a command that needs a session, and guesses passes, as
// fast as the sandbox answers for five seconds, leaves a few lines in the log: each caller's first few of a minute,
// and the rest in one line at its end. A connection that keeps asking for no command is closed, as one that guesses
// passes is.
TEST_F(LoggedRefusals, AStrangersRefusalsForFiveSecondsAddUnderSixtyFourKilobytesOfLog) {
  const std::string player = newPlayer(sandbox);
  std::string unknownPaths, refusedCommands;
  for (int index = 0; index < 64; ++index) {
    unknownPaths += get("no/such/path/" + std::to_string(index));
    refusedCommands += get(UrlConstant::TOKEN);
  }
  const size_t before = logBytes();
  int answered = 0, unknownAnsweredOnALine = 0;
  const auto until = SteadyClock::now() + 5s;
  while (SteadyClock::now() < until) {
    Line guessing(sandbox.HttpPort());
    guessing.Send(unknownPaths);
    int taken = 0;
    while (guessing.TakeAnswer() != 0) ++taken;
    unknownAnsweredOnALine = std::max(unknownAnsweredOnALine, taken);
    Line asking(sandbox.HttpPort());
    for (int round = 0; round < 8 && asking.Send(refusedCommands); ++round) {
      for (int answer = 0; answer < 64 && asking.TakeAnswer() == 200; ++answer) ++taken;
    }
    Line guessingPasses(sandbox.TcpPort());
    for (int login = 0; login < 2 && guessingPasses.Send(vorn::logIn(player, "chat", "guessed")); ++login) {
      if (guessingPasses.Next(/*webSocket=*/false)) ++taken;
    }
    answered += taken;
  }
  const size_t added = logBytes() - before;
  EXPECT_LT(added, kMostLogBytes) << answered << " refusals in five seconds";
  EXPECT_GT(answered, 2'000) << "the flood was too slow to tell";
  EXPECT_EQ(unknownAnsweredOnALine, sandbox::kUnknownCallsOfAConnection)
      << "a connection that kept asking for no command was not closed at its bound";
  std::cout << "a stranger's " << answered << " refusals in five seconds added " << added << " bytes of log\n";
}

// A player's realtime connection that sends commands of no handler is closed after a few, whatever follows; one that
// sends a known command with fields of the wrong kind is refused each time and stays, and neither fills the log.
TEST_F(LoggedRefusals, APlayersRefusedZoneCommandsAddUnderSixtyFourKilobytesOfLog) {
  const std::string player = newPlayer(sandbox);
  const std::string unknown = frame({.kind = Kind::Extension, .name = "NoSuchCommand", .params = {{"n", 1}}});
  const std::string wrongKind =
      frame({.kind = Kind::Extension, .name = ServerCommand::PING_SERVER, .params = {{"stack", "one"}}});

  const size_t before = logBytes();
  Line trying(sandbox.TcpPort());
  ASSERT_TRUE(trying.Send(logIn(sandbox, player)) && trying.Hears(ServerCommand::LOGIN_OK));
  std::string flood;
  for (int command = 0; command < 10'000; ++command) flood += unknown;
  for (int sent = 0; sent < 500'000 && trying.Send(flood); sent += 10'000) continue;
  int refused = 0;
  while (const std::optional<RealtimeMessage> next = trying.Next(/*webSocket=*/false, 2s)) {
    refused += next->name == "Refused" ? 1 : 0;
  }
  EXPECT_TRUE(trying.ClosedWithin(kPatience)) << "the connection outlived its unknown commands";
  EXPECT_EQ(refused, sandbox::kUnknownCommandsOfAConnection) << "refusals heard before the connection was closed";
  const size_t afterUnknown = logBytes();
  EXPECT_LT(afterUnknown - before, kMostLogBytes);

  Line wrong(sandbox.TcpPort());
  ASSERT_TRUE(wrong.Send(logIn(sandbox, player)) && wrong.Hears(ServerCommand::LOGIN_OK));
  constexpr int kWrongCommands = 100'000;
  EXPECT_EQ(sendInBatches(wrong, wrongKind, kWrongCommands, 1'000), kWrongCommands);
  EXPECT_TRUE(wrong.IsOpen()) << "refusals of a command that the zone has closed the connection";
  const size_t afterWrong = logBytes();
  EXPECT_LT(afterWrong - afterUnknown, kMostLogBytes);
  std::cout << "500,000 unknown zone commands added " << afterUnknown - before << " bytes of log, and "
            << kWrongCommands << " refused pings " << afterWrong - afterUnknown << "\n";
}

// What a client stores for itself lives apart from the account that every command reads, and a realtime login finds
// its account from its pass before it reads anything of it. So an account that holds 85,000 values of settings
// answers its own player as quickly as a plain one, and another player's call beside a stranger's refused logins that
// name it answers as quickly as beside logins that name a plain account.
TEST_F(ConnectionLimits, AnAccountOfEightyFiveThousandSettingsValuesCostsItsPlayerAndOthersNoMoreThanAPlainOne) {
  constexpr int kHeldValues = 85'000;
  constexpr int kCalls = 40;
  SandboxCaller heavyCaller(sandbox), plainCaller(sandbox), other(sandbox);
  const auto accountOf = [](SandboxCaller& caller) {
    caller.LogIn();
    return caller.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id") +
           "_1";
  };
  const std::string heavy = accountOf(heavyCaller);
  const std::string plain = accountOf(plainCaller);
  other.LogIn();
  sandbox.PatchDocument("accounts", heavy, [](const JsonMap& account) {
    const JsonList heap = JsonList::New();
    for (int value = 0; value < kHeldValues; ++value) heap.Add(JsonMap::New());
    account.GetDictionary("setting").Set("heap", heap);
  });
  const auto items = [](SandboxCaller& caller) { return [&caller] { caller.Get(UrlConstant::GET_DATA_BAG_ITEM); }; };
  const auto [ownPlain, ownHeavy] = MediansInTurns(kCalls, items(plainCaller), items(heavyCaller));
  EXPECT_LT(ownHeavy, 2 * ownPlain + 0.002)
      << "the heavy account's own calls took " << ownHeavy << " s against " << ownPlain << " s";

  // A stranger guesses passes of whichever account it is told to name, as fast as it is answered, while another
  // player's calls are timed beside its guesses of each account in turn.
  std::atomic<const std::string*> named = &plain;
  std::atomic<bool> stop = false;
  std::atomic<int> refused = 0, guessingLines = 0;
  std::thread stranger([&] {
    while (!stop) {
      const std::string name = *named.load();
      Line guessing(tcp());
      for (int login = 0; login < 2 && guessing.Send(vorn::logIn(name, "chat", "guessed")); ++login) {
        if (const std::optional<RealtimeMessage> answer = guessing.Next(/*webSocket=*/false)) {
          refused += answer->kind == Kind::LoginError ? 1 : 0;
        }
      }
      ++guessingLines;
    }
  });
  /// Once a line begun after the change has ended, every guess under way names the account.
  const auto nameInGuesses = [&](const std::string& account) {
    named = &account;
    const int linesBefore = guessingLines;
    const auto deadline = SteadyClock::now() + kPatience;
    while (guessingLines < linesBefore + 2 && SteadyClock::now() < deadline) std::this_thread::yield();
  };
  std::vector<double> besidePlainCalls, besideHeavyCalls;
  for (int index = 0; index < kCalls; ++index) {
    nameInGuesses(plain);
    besidePlainCalls.push_back(SecondsOf(items(other)));
    nameInGuesses(heavy);
    besideHeavyCalls.push_back(SecondsOf(items(other)));
  }
  stop = true;
  stranger.join();
  EXPECT_GT(refused, 4 * kCalls) << "the stranger's logins were too few to tell";
  const double besidePlain = Median(besidePlainCalls), besideHeavy = Median(besideHeavyCalls);
  EXPECT_LT(besideHeavy, 2 * besidePlain + 0.002)
      << "another's call took " << besideHeavy << " s beside logins naming the heavy account, against " << besidePlain
      << " s beside logins naming a plain one";
  std::cout << "a call of the account of " << kHeldValues << " settings values " << ownHeavy * 1000
            << " ms, of a plain one " << ownPlain * 1000 << " ms; another's call beside refused logins naming it "
            << besideHeavy * 1000 << " ms, naming a plain one " << besidePlain * 1000 << " ms\n";
}

/// The cookie of a session of a new player, whose account is made.
std::string sessionCookie(SandboxProcess& sandbox) {
  std::string cookie;
  sandbox.Http("/" + std::string(UrlConstant::VORN_LOGIN), WebFields{{"type", "device_id"}, {"token_id", ""}}, cookie);
  sandbox.Http("/" + std::string(UrlConstant::INIT_DATA_VER_2), std::nullopt, cookie);
  return cookie;
}

std::string getWith(const std::string& path, const std::string& cookie) {
  return "GET /" + path + " HTTP/1.1\r\nHost: x\r\nCookie: " + cookie + "\r\n\r\n";
}

/// One call on a keep-alive line, which the sandbox answers.
bool call(Line& line, const std::string& path, const std::string& cookie) {
  return line.Send(getWith(path, cookie)) && line.TakeAnswer() == 200;
}

// One player who asks for a costly look again and again from many keep-alive connections, and opens them anew when the
// sandbox closes them, holds another player's cheap call up for about one of those looks, not one for each connection.
TEST_F(ConnectionLimits, ServesCallersInTurnSoThatOnePlayersManyConnectionsHoldAnotherUpAsOneWould) {
  constexpr int kGreedyConnections = 64;
  constexpr int kCalls = 30;
  const std::string greedy = sessionCookie(sandbox), honest = sessionCookie(sandbox);

  std::atomic<bool> stop = false;
  std::atomic<int> looks = 0;
  std::vector<std::thread> flood;
  for (int index = 0; index < kGreedyConnections; ++index) {
    flood.emplace_back([&] {
      std::optional<Line> line;
      while (!stop) {
        if (!line) line.emplace(http());
        if (call(*line, UrlConstant::GET_INFO_ARENA, greedy)) {
          ++looks;
        } else {
          line.reset();
        }
      }
    });
  }
  // A line of its own, since the first looks of the flood may take longer than the sandbox lets a line keep quiet.
  const auto deadline = SteadyClock::now() + kPatience;
  while (looks < kGreedyConnections / 8 && SteadyClock::now() < deadline) std::this_thread::sleep_for(10ms);
  const int looksBefore = looks;
  Line besideLine(http());
  std::vector<double> besideCalls;
  // On a machine busy with other work the flood's own threads leave its queue empty at times: the other player calls
  // on until the flood has been served often enough beside it to tell.
  constexpr int kMostCalls = 10 * kCalls;
  const double window = SecondsOf([&] {
    for (int index = 0; index < kCalls || (looks - looksBefore < kCalls / 2 && index < kMostCalls); ++index) {
      besideCalls.push_back(SecondsOf([&] { EXPECT_TRUE(call(besideLine, UrlConstant::GET_DATA_BAG_ITEM, honest)); }));
    }
  });
  const int looksBeside = looks - looksBefore;
  stop = true;
  for (std::thread& each : flood) each.join();

  EXPECT_GE(looksBefore, kGreedyConnections / 8) << "the flood never got going";
  ASSERT_GE(looksBeside, kCalls / 2) << "the flood was too slow to tell in " << besideCalls.size() << " calls";
  // A look's cost is taken from the looks that the one thread served while the other player called, so that a machine
  // busy with other work slows both figures alike. The other player's call waits for the look under way as it comes,
  // and not for one look of each connection.
  const double look = window / looksBeside, beside = Median(besideCalls);
  EXPECT_LT(beside, 2 * look) << "the other player's call took " << beside * 1000
                              << " ms beside the flood, whose looks " << look * 1000 << " ms each";
  std::cout << "another player's call " << beside * 1000 << " ms beside " << kGreedyConnections
            << " connections of a player looking for " << look * 1000 << " ms each\n";
}

TEST_F(ConnectionLimits, ClosesTheOldestIdleConnectionsOfAPlayerWhoHoldsMoreThanTwoDevicesDoAndNoOthers) {
  const std::string cookie = sessionCookie(sandbox), other = sessionCookie(sandbox);
  Line others(http());
  ASSERT_TRUE(call(others, UrlConstant::TOKEN, other));
  // The oldest has its next request on the way, and is passed over for the idle ones after it.
  constexpr size_t kPast = 2;
  std::list<Line> lines;
  for (size_t index = 0; index < sandbox::kConnectionsOfACaller + kPast; ++index) {
    ASSERT_TRUE(call(lines.emplace_back(http()), UrlConstant::TOKEN, cookie)) << "connection " << index;
    if (index == 0) ASSERT_TRUE(lines.front().Send(postHead(UrlConstant::VORN_LOGIN, 30, cookie) + "type="));
  }
  size_t index = 0;
  for (Line& line : lines) {
    EXPECT_EQ(line.IsOpen(), index == 0 || index > kPast) << "connection " << index;
    ++index;
  }
  EXPECT_TRUE(others.IsOpen()) << "another player's connection was closed";
  EXPECT_EQ(closings(sandbox).GetLong("for_caller"), static_cast<int64_t>(kPast));
}

/// The realtime names of a new player's accounts on both servers.
std::vector<std::string> accountsOnBothServers(SandboxProcess& sandbox) {
  SandboxCaller caller(sandbox);
  caller.LogIn();
  const auto account = [&caller] {
    const JsonMap info = caller.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info");
    return info.GetString("user_id") + "_" + std::to_string(info.GetInt("server_id").Value());
  };
  std::vector<std::string> accounts{account()};
  caller.Signed(UrlConstant::VORN_SWITCH_SERVER, {{"server_id", 2}});
  accounts.push_back(account());
  return accounts;
}

// A player who signs up once has an account on each server, and connects each to as many zones as a client does; at
// the descriptor limit a player who holds more than a client makes room, whichever of its accounts holds it.
TEST_F(ConnectionLimits, MakesRoomAtTheDescriptorLimitFromAPlayerWhoseAccountsTogetherHoldMoreThanAClient) {
  const int process = sandbox.ProcessId();
  const rlim_t limit = lowestFreeDescriptorOf(process) + kReservedDescriptors + 48;
  setSoftDescriptorLimit(process, limit);
  const char* const kZones[] = {"chat", "guild", "arena"};
  static_assert(std::size(kZones) == sandbox::kConnectionsOfAClient);
  std::list<Line> flood;
  while (flood.size() < sandbox::MostConnections(limit)) {
    for (const std::string& account : accountsOnBothServers(sandbox)) {
      for (const char* zone : kZones) {
        if (flood.size() == sandbox::MostConnections(limit)) break;
        Line& line = flood.emplace_back(tcp());
        ASSERT_TRUE(line.Send(logIn(account, zone)) && line.Hears(ServerCommand::LOGIN_OK))
            << account << " in " << zone;
      }
    }
  }
  EXPECT_EQ(fetch(http(), get(UrlConstant::TOKEN)), 200) << "an honest call was kept out";
  EXPECT_EQ(closings(sandbox).GetLong("for_room"), 1) << "the sandbox was not full";
  Line login(tcp());
  EXPECT_TRUE(login.Send(logIn(players[0])) && login.Hears(ServerCommand::LOGIN_OK)) << "an honest login was kept out";
}

// Twenty strangers who each send a player five long mails fill the box, and the mails of the one who holds most make
// room for a friend's; the game's gift and the friend's earlier mail stay. The box lives apart from the account that
// every command reads, so the player's other calls cost no more beside a full box than beside an empty one.
TEST_F(ConnectionLimits, AMailboxThatStrangersFillStaysOpenToAnotherSenderAndCostsItsPlayerNothingMore) {
  constexpr int kStrangers = 20;
  constexpr int kMailsEach = 5;
  constexpr int kCalls = 40;
  SandboxCaller owner(sandbox), plain(sandbox), friendly(sandbox);
  const auto userOf = [](SandboxCaller& caller) {
    caller.LogIn();
    return caller.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info").GetString("user_id");
  };
  const std::string user = userOf(owner);
  userOf(plain);
  friendly.LogIn();
  const auto mail = [&](SandboxCaller& sender, const std::string& text) {
    const JsonMap answer =
        sender.Signed(UrlConstant::MAIL_BOX_SEND, {{"user_id", user}, {"server_id", 1}, {"message", text}});
    return answer.GetInt("code") == 1 ? std::string() : answer.GetString("msg");
  };
  ASSERT_EQ(mail(friendly, "hello"), "");

  std::string longest;
  for (int character = 0; character < 500; ++character) longest += "\U0001F43E";
  std::vector<std::unique_ptr<SandboxCaller>> strangers;
  for (int stranger = 0; stranger < kStrangers; ++stranger) {
    SandboxCaller& sender = *strangers.emplace_back(std::make_unique<SandboxCaller>(sandbox));
    sender.LogIn();
    for (int sent = 0; sent < kMailsEach; ++sent) mail(sender, longest);
  }
  EXPECT_EQ(mail(friendly, "are you there?"), "") << "the friend's mail was refused beside the strangers'";
  const JsonList inbox = owner.Get(UrlConstant::MAIL_BOX_DATA).GetDictionary("data").GetList("inbox");
  EXPECT_EQ(inbox.Count(), 100);
  std::vector<std::string> messages;
  for (const JsonMap& held : inbox.Maps()) messages.push_back(held.GetString("message"));
  EXPECT_EQ(std::ranges::count(messages, "hello"), 1) << "the friend's earlier mail made room for the strangers'";
  EXPECT_EQ(std::ranges::count(messages, "are you there?"), 1);
  EXPECT_TRUE(std::ranges::any_of(inbox.Maps(), [](const JsonMap& held) { return held.GetInt("sender_type") == 1; }))
      << "the game's gift made room";

  const auto [full, empty] = MediansInTurns(
      kCalls, [&] { owner.Get(UrlConstant::GET_DATA_BAG_ITEM); }, [&] { plain.Get(UrlConstant::GET_DATA_BAG_ITEM); });
  EXPECT_LT(full, 2 * empty + 0.002) << "beside a full box the player's call took " << full << " s against " << empty
                                     << " s of another player";
  std::cout << "a call of the player with " << inbox.Count() << " mails " << full * 1000 << " ms, of another player "
            << empty * 1000 << " ms\n";
}

TEST(SandboxStart, RaisesItsSoftDescriptorLimitToTheHardOne) {
  const rlimit own = descriptorLimitOf(0);
  constexpr rlim_t kLow = 256;
  if (own.rlim_max <= kLow) GTEST_SKIP() << "the hard limit is too low to tell";
  setSoftDescriptorLimit(0, kLow);
  std::optional<SandboxProcess> sandbox;
  try {
    sandbox.emplace();
  } catch (...) {
    setSoftDescriptorLimit(0, own.rlim_cur);
    throw;
  }
  setSoftDescriptorLimit(0, own.rlim_cur);
  const rlimit its = descriptorLimitOf(sandbox->ProcessId());
  EXPECT_EQ(its.rlim_cur, its.rlim_max);
}

}  // namespace
}  // namespace vorn
