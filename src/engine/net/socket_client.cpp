/*
 * Opens TCP, WebSocket and secure WebSocket connections and queues what happens on them until the
 * caller takes it. A Socket starts a Connection, which goes through resolving, connecting and any
 * handshakes as a chain of completions, then starts a Channel that feeds messages into the same
 * event queue. The completions run inside SocketClient::Pump, so without it nothing moves on; only
 * an unusable address fails at once. opening_ guards the chain: once it is false, opening steps
 * that are still pending do nothing.
 */
#include "engine/net/socket_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "engine/net/asio_channel.h"

namespace vorn {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using ErrorCode = boost::system::error_code;
using TlsStream = asio::ssl::stream<tcp::socket>;

constexpr std::chrono::seconds kConnectTimeout{20};
constexpr int kHighestPort = 65535;

/// The way from an address to an open channel, and the channel's events until they are taken.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(asio::io_context& io, SocketAddress address)
      : address_(std::move(address)), resolver_(io), socket_(io), deadline_(io) {}

  void Open() {
    if (address_.host.empty() || address_.port <= 0 || address_.port > kHighestPort) return fail("no server address");
    deadline_.expires_after(kConnectTimeout);
    // Cancelling the timer also runs this, with an error set, so only a real expiry fails the
    // connection.
    deadline_.async_wait([self = shared_from_this()](ErrorCode cancelled) {
      if (!cancelled) self->fail("connection timeout");
    });
    resolver_.async_resolve(address_.host, std::to_string(address_.port),
                            [self = shared_from_this()](ErrorCode error, const tcp::resolver::results_type& found) {
                              if (self->canGoOn(error)) self->connect(found);
                            });
  }

  void Send(std::string message) {
    // During a handshake the channel already exists but cannot carry messages yet, so both
    // conditions are needed.
    if (channel_ && !opening_) channel_->Send(std::move(message));
  }

  std::optional<SocketEvent> NextEvent() {
    if (events_.empty()) return std::nullopt;
    SocketEvent event = std::move(events_.front());
    events_.pop_front();
    return event;
  }

  void Close() {
    // With this cleared, the completions that the cancelling below sets off end in canGoOn without
    // reporting a failure.
    opening_ = false;
    ErrorCode ignored;
    deadline_.cancel();
    resolver_.cancel();
    socket_.close(ignored);
    if (channel_) std::exchange(channel_, nullptr)->Close();
  }

 private:
  bool canGoOn(ErrorCode error) {
    if (error) fail(error.message());
    return opening_;
  }

  /// A completion that holds the connection and its channel, and takes the step unless opening has ended.
  std::function<void(ErrorCode)> then(std::function<void()> step) {
    // Holding the channel keeps its stream in being until the pending handshake ends, even when a
    // timeout has made Close let go of channel_.
    return [self = shared_from_this(), channel = channel_, step = std::move(step)](ErrorCode error) {
      if (self->canGoOn(error)) step();
    };
  }

  void connect(const tcp::resolver::results_type& endpoints) {
    asio::async_connect(socket_, endpoints, [self = shared_from_this()](ErrorCode error, const tcp::endpoint&) {
      if (self->canGoOn(error)) self->chooseTransport();
    });
  }

  void chooseTransport() {
    ErrorCode ignored;
    socket_.set_option(tcp::no_delay(true), ignored);
    switch (address_.transport) {
      case SocketAddress::Transport::Tcp:
        makeChannel<TcpChannel>();
        return opened();
      case SocketAddress::Transport::WebSocket:
        return upgrade(makeChannel<WebSocketChannel<tcp::socket>>());
      case SocketAddress::Transport::SecureWebSocket:
        return secure();
    }
  }

  template <typename Kind, typename... Args>
  Kind& makeChannel(Args&... args) {
    // From here the open socket belongs to the channel, so Close has to end it through channel_.
    auto channel = std::make_shared<Kind>(std::move(socket_), args...);
    channel_ = channel;
    return *channel;
  }

  void secure() {
    ErrorCode ignored;
    trust_.emplace(asio::ssl::context::tls_client);
    trust_->set_default_verify_paths(ignored);
    trust_->set_verify_mode(asio::ssl::verify_peer);
    auto& channel = makeChannel<WebSocketChannel<TlsStream>>(*trust_);
    TlsStream& tls = channel.Stream().next_layer();
    // This and the next call must come before the handshake: the certificate is checked against
    // the host name, and the name sent along lets a server with several sites choose the right
    // certificate.
    tls.set_verify_callback(asio::ssl::host_name_verification(address_.host));
    SSL_ctrl(tls.native_handle(), SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name, address_.host.data());
    tls.async_handshake(TlsStream::client, then([this, &channel] { upgrade(channel); }));
  }

  template <typename Layer>
  void upgrade(WebSocketChannel<Layer>& channel) {
    const std::string host = address_.host + ':' + std::to_string(address_.port);
    channel.Stream().async_handshake(host, "/", then([this] { opened(); }));
  }

  void opened() {
    opening_ = false;
    deadline_.cancel();
    events_.push_back({SocketEvent::Kind::Connected});
    // Weak, because the connection owns the channel and a strong handler would keep both alive in
    // a circle.
    channel_->Start([weak = weak_from_this()](SocketEvent event) {
      if (const auto self = weak.lock()) self->keep(std::move(event));
    });
  }

  void keep(SocketEvent event) {
    // Letting go of the channel makes later calls of Send do nothing.
    if (event.kind == SocketEvent::Kind::Closed) channel_ = nullptr;
    events_.push_back(std::move(event));
  }

  void fail(std::string reason) {
    // Only the first failure is reported: after a timeout, the aborted resolve, connect or
    // handshake comes through here too.
    if (!opening_) return;
    Close();
    events_.push_back({SocketEvent::Kind::ConnectFailed, std::move(reason)});
  }

  SocketAddress address_;
  tcp::resolver resolver_;
  tcp::socket socket_;
  asio::steady_timer deadline_;
  std::optional<asio::ssl::context> trust_;
  std::shared_ptr<Channel> channel_;
  std::deque<SocketEvent> events_;
  bool opening_ = true;
};

/// The caller's end of a connection.
class Socket final : public MessageSocket {
 public:
  Socket(std::shared_ptr<asio::io_context> io, const SocketAddress& address)
      : io_(std::move(io)), connection_(std::make_shared<Connection>(*io_, address)) {
    connection_->Open();
  }

  ~Socket() override { connection_->Close(); }

  void Send(std::string message) override { connection_->Send(std::move(message)); }
  std::optional<SocketEvent> NextEvent() override { return connection_->NextEvent(); }

 private:
  /// Shared because at exit a socket may outlive its client.
  std::shared_ptr<asio::io_context> io_;
  // Declared after io_ so that it is made after the context and released before it.
  std::shared_ptr<Connection> connection_;
};

}  // namespace

std::unique_ptr<MessageSocket> SocketClient::Connect(const SocketAddress& address) {
  if (!io_) io_ = std::make_shared<asio::io_context>();
  return std::make_unique<Socket>(io_, address);
}

void SocketClient::Pump() {
  if (!io_) return;
  // poll leaves the context stopped when it runs out of work, and a stopped one runs nothing until
  // restarted.
  io_->restart();
  io_->poll();
}

}  // namespace vorn
