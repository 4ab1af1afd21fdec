#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "core/clamped.h"
#include "core/constants/game_constants.h"
#include "core/constants/url_constant.h"
#include "core/encrypt_extension.h"
#include "engine/net/message_socket.h"
#include "engine/net/network.h"
#include "net/realtime/realtime_client.h"
#include "tests/support/network/sandbox_caller.h"
#include "tests/support/network/sandbox_process.h"

namespace vorn {
namespace {

using namespace std::literals;
using Type = RealtimeEvent::Type;

constexpr int kTcp = -1;
constexpr int kWebSocket = 0;
constexpr int kSecureWebSocket = 1;

void pumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("waited in vain");
    Network::Current().Pump();
    std::this_thread::sleep_for(1ms);
  }
}

std::shared_ptr<WebRequest> fetch(WebRequest::Options options) {
  const auto request = WebRequest::Send(std::move(options));
  pumpUntil([&] { return request->IsDone(); });
  return request;
}

/// A plain blocking socket.
class RawSocket {
 public:
  explicit RawSocket(int descriptor = socket(AF_INET, SOCK_STREAM, 0)) : descriptor(descriptor) {}
  RawSocket(const RawSocket&) = delete;
  ~RawSocket() { close(descriptor); }

  bool Connect(int port, const char* host = "127.0.0.1") const {
    const sockaddr_in address{AF_INET, htons(SaturatedCast<uint16_t>(port)), {inet_addr(host)}};
    return connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }

  /// Gives the free port that it took.
  int Bind() const {
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(descriptor, reinterpret_cast<sockaddr*>(&address), size), 0);
    getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
  }

  void Write(std::string_view bytes) const { send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

  /// Discards what arrives; false when the other side keeps the connection open.
  bool WaitForClose() const {
    const timeval patience{30, 0};
    setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    char bytes[1024];
    ssize_t received = 0;
    while ((received = read(descriptor, bytes, sizeof bytes)) > 0) continue;
    return received == 0 || errno == ECONNRESET;
  }

  const int descriptor;
};

/// Serves one connection on a thread of its own.
class OneShotServer {
 public:
  explicit OneShotServer(std::function<void(const RawSocket&)> serve) {
    listen(listener_.descriptor, 1);
    thread_ = std::thread([this, serve] { serve(RawSocket(accept(listener_.descriptor, nullptr, nullptr))); });
  }

  ~OneShotServer() {
    shutdown(listener_.descriptor, SHUT_RDWR);
    thread_.join();
  }

  int Port() const { return port_; }
  std::string Url(const std::string& scheme) const { return scheme + "://127.0.0.1:" + std::to_string(port_) + '/'; }

 private:
  RawSocket listener_;
  int port_ = listener_.Bind();
  std::thread thread_;
};

void offerSelfSignedCertificate(const RawSocket& peer) {
  std::signal(SIGPIPE, SIG_IGN);
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
  const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(certificate.get(), name);
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 600);
  X509_set_pubkey(certificate.get(), key.get());
  X509_sign(certificate.get(), key.get(), EVP_sha256());
  const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
  ASSERT_EQ(SSL_CTX_use_cert_and_key(context.get(), certificate.get(), key.get(), nullptr, 1), 1);
  const std::unique_ptr<SSL, decltype(&SSL_free)> tls(SSL_new(context.get()), SSL_free);
  SSL_set_fd(tls.get(), peer.descriptor);
  EXPECT_NE(SSL_accept(tls.get()), 1) << "the client has accepted the certificate";
}

/// A realtime client whose events are waited for one by one.
class Listener {
 public:
  Listener(int mode, int port) : client(std::make_shared<RealtimeClient>(mode)) {
    for (const Type type : {Type::Connection, Type::ConnectionLost, Type::ExtensionResponse, Type::LoginError}) {
      client->SetEventHandler(type, [this](const RealtimeEvent& event) { events_.push_back(event); });
    }
    client->Connect("127.0.0.1", port);
  }

  RealtimeEvent Next() {
    pumpUntil([this] {
      client->ProcessEvents();
      return !events_.empty();
    });
    const RealtimeEvent event = events_.front();
    events_.pop_front();
    return event;
  }

  RealtimeEvent LogIn(const std::string& name, const std::string& pass = "") {
    EXPECT_TRUE(Next().success);
    client->Login(name, pass, "chat", RealtimeObject::New());
    return Next();
  }

  const std::shared_ptr<RealtimeClient> client;

 private:
  std::deque<RealtimeEvent> events_;
};

class RealSockets : public testing::Test {
 protected:
  RealSockets() { sandbox.ConfigureClient(); }

  std::string newPlayer() {
    SandboxCaller caller(sandbox);
    caller.LogIn();
    const JsonMap info = caller.Get(UrlConstant::INIT_DATA_VER_2).GetDictionary("data").GetDictionary("info");
    return info.GetString("user_id") + "_1";
  }

  /// Logs in with a pass for the account, which the test control vouches for.
  RealtimeEvent logIn(Listener& listener, const std::string& name) {
    return listener.LogIn(name, sandbox.Order({{"op", "zone_pass"}, {"account", name}}).GetString("pass"));
  }

  static JsonMap call(const std::string& path, std::optional<WebFields> form = {}) {
    return OpenEnvelope(fetch({UrlConstant::URL_API_HTTP + path, std::move(form)})->Text());
  }

  SandboxProcess sandbox;
};

TEST_F(RealSockets, CookieAndFormReachTheSandbox) {
  call(UrlConstant::VORN_LOGIN, WebFields{{"type", "device_id"}, {"token_id", ""}});
  const std::string token = call(UrlConstant::TOKEN).GetString("token");
  const std::string sign = GameUtilities::GetHashMD5(GameConstants::GAME_KEY + token);
  const std::string awkward = "a&b=c+d %41 é" + std::string(200'000, 'x');
  call(UrlConstant::SAVE_DATA_SETTING,
       WebFields{{"token", token}, {"sign", sign}, {"setting", R"({"note":")" + awkward + R"("})"}});
  EXPECT_TRUE(sandbox.ReadAccount().GetDictionary("setting").GetString("note") == awkward);

  const auto missing = fetch({UrlConstant::URL_ASSET + "none.png"});
  EXPECT_EQ(std::pair(missing->Result(), missing->Status()), std::pair(WebResult::ProtocolError, 404));
}

// A client that has stopped waiting has closed its connection: a sandbox held up meanwhile finds the request only
// after that, and carries out none of it, since the player has been told that it failed.
TEST_F(RealSockets, ARequestWhoseClientHasStoppedWaitingIsNotCarriedOut) {
  call(UrlConstant::VORN_LOGIN, WebFields{{"type", "device_id"}, {"token_id", ""}});
  const auto saveNote = [](const std::string& note, int timeoutSeconds) {
    const std::string token = call(UrlConstant::TOKEN).GetString("token");
    const std::string sign = GameUtilities::GetHashMD5(GameConstants::GAME_KEY + token);
    return [=] {
      return fetch({.url = UrlConstant::URL_API_HTTP + UrlConstant::SAVE_DATA_SETTING,
                    .form = WebFields{{"token", token}, {"sign", sign}, {"setting", R"({"note":")" + note + R"("})"}},
                    .timeoutSeconds = timeoutSeconds});
    };
  };
  ASSERT_TRUE(saveNote("kept", 30)()->Ok());
  const auto givenUp = saveNote("given up", 1);

  kill(sandbox.ProcessId(), SIGSTOP);
  const auto answer = givenUp();
  kill(sandbox.ProcessId(), SIGCONT);
  EXPECT_THAT(answer->Error(), testing::HasSubstr("timeout"));
  EXPECT_FALSE(call(UrlConstant::TOKEN).GetString("token").empty()) << "the sandbox goes on";
  EXPECT_EQ(sandbox.ReadAccount().GetDictionary("setting").GetString("note"), "kept");
}

TEST_F(RealSockets, PlayersChatAcrossBothTransports) {
  const std::string annName = newPlayer();
  Listener ann(kTcp, sandbox.TcpPort());
  Listener bob(kWebSocket, sandbox.HttpPort());
  EXPECT_EQ(logIn(ann, annName).name, "LoginOk");
  EXPECT_EQ(logIn(bob, newPlayer()).name, "LoginOk");
  for (Listener* speaker : {&bob, &ann}) {
    speaker->client->SendExtension("UserChat", {{"message", "hi"}, {"type", 0}, {"channel", 1}, {"sender", "Admin"}},
                                   false);
    const RealtimeObject heard = ann.Next().params;
    EXPECT_EQ(heard.GetString("message"), "hi");
    EXPECT_EQ(heard.GetString("sender"), speaker == &ann ? "Tamer1001" : "Tamer1002");
    EXPECT_EQ(bob.Next().params, heard);
  }

  Listener annAgain(kWebSocket, sandbox.HttpPort());
  EXPECT_EQ(logIn(annAgain, annName).params.GetArray("list_public_chat").Count(), 2);
  EXPECT_EQ(ann.Next().name, "ServerKickUser");
  EXPECT_EQ(ann.Next().type, Type::ConnectionLost);
  EXPECT_EQ(Listener(kTcp, sandbox.TcpPort()).LogIn("999_1").type, Type::LoginError);

  sandbox.Kill();
  EXPECT_EQ(bob.Next().type, Type::ConnectionLost);
}

TEST_F(RealSockets, BadInputClosesOnlyItsOwnConnection) {
  Listener bystander(kTcp, sandbox.TcpPort());
  logIn(bystander, newPlayer());
  const std::string upgrade =
      "GET / HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
      "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\n\r\n";
  struct Case {
    int port;
    std::string bytes;
    bool cutOff = false;
    /// Sent first; the bytes follow once it has been answered.
    std::string handshake = {};
  };
  const Case kCases[] = {
      {sandbox.TcpPort(), "\xff\xff\xff\xff"},
      {sandbox.TcpPort(), "\0\0\0\x03xyz"s},
      {sandbox.TcpPort(), "\0\0\0\x09xyz"s, true},
      {sandbox.HttpPort(), "nonsense\r\n\r\n"},
      {sandbox.HttpPort(), "GET /" + std::string(20'000, 'a') + " HTTP/1.1\r\n\r\n"},
      {sandbox.HttpPort(), "POST /vorn/login HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n"},
      {sandbox.HttpPort(), "POST /vorn/login HTTP/1.1\r\nContent-Length: 30\r\n\r\ntype=", true},
      {sandbox.HttpPort(), "\x82\xff\0\0\0\0\x7f\0\0\0mask"s, false, upgrade},
      {sandbox.HttpPort(), "\x82\x83maskxyz"s, false, upgrade},
  };
  for (const Case& bad : kCases) {
    const RawSocket intruder;
    ASSERT_TRUE(intruder.Connect(bad.port));
    intruder.Write(bad.handshake);
    char first = 0;
    if (!bad.handshake.empty()) ASSERT_EQ(read(intruder.descriptor, &first, 1), 1);
    intruder.Write(bad.bytes);
    if (bad.cutOff) shutdown(intruder.descriptor, SHUT_WR);
    EXPECT_TRUE(intruder.WaitForClose()) << &bad - kCases;
  }
  bystander.client->SendExtension("GetServerTime", RealtimeObject::New(), false);
  EXPECT_EQ(bystander.Next().name, "GetServerTime");

  for (const int port : {sandbox.HttpPort(), sandbox.TcpPort()}) {
    EXPECT_FALSE(RawSocket().Connect(port, "127.0.0.2")) << "listens on more than its one address";
  }
}

TEST(RealClient, DropsAServerThatSendsNonsense) {
  for (const std::string& bytes : {"\xff\xff\xff\xff"s, "\0\0\0\x03xyz"s, "\0\0\0\x09xyz"s}) {
    const OneShotServer server([&](const RawSocket& peer) { peer.Write(bytes); });
    Listener listener(kTcp, server.Port());
    EXPECT_TRUE(listener.Next().success);
    EXPECT_EQ(listener.Next().type, Type::ConnectionLost);
    EXPECT_FALSE(listener.client->IsConnected());
  }
}

TEST(RealClient, NamesItsFailures) {
  const RawSocket notListening;
  const int deadPort = notListening.Bind();
  EXPECT_EQ(fetch({"http://127.0.0.1:" + std::to_string(deadPort)})->Error(), "Cannot connect to destination host");
  EXPECT_FALSE(Listener(kWebSocket, deadPort).Next().success);
  EXPECT_FALSE(fetch({"file:///etc/passwd"})->Ok());

  const OneShotServer silent([](const RawSocket& peer) { peer.WaitForClose(); });
  EXPECT_THAT(fetch({.url = silent.Url("http"), .timeoutSeconds = 1})->Error(), testing::HasSubstr("timeout"));
}

TEST(RealClient, RefusesAnUntrustedCertificate) {
  const OneShotServer web(offerSelfSignedCertificate);
  EXPECT_EQ(fetch({web.Url("https")})->Error(), "Unable to complete SSL connection");
  const OneShotServer realtime(offerSelfSignedCertificate);
  EXPECT_THAT(Listener(kSecureWebSocket, realtime.Port()).Next().message, testing::HasSubstr("certificate"));
}

}  // namespace
}  // namespace vorn
