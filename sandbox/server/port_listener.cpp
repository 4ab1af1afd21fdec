#include "sandbox/server/port_listener.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include <fstream>
#include <random>

#include "engine/net/asio_channel.h"

namespace vorn::sandbox {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;
using ErrorCode = boost::system::error_code;
using Services = PortListener::Services;
using Reader = PortListener::Reader;

constexpr size_t kMaxBodyBytes = 8 << 20;
constexpr std::chrono::milliseconds kTick{50};
/// Below this lie the well-known and the commonly registered ports.
constexpr int kLowestChosenPort = 20000;

void serveRealtime(const std::shared_ptr<Channel>& channel, const Services& services) {
  const std::weak_ptr<Channel> weak = channel;
  const auto send = [weak](std::string message) {
    if (const auto open = weak.lock()) open->Send(std::move(message));
  };
  const auto close = [weak] {
    if (const auto open = weak.lock()) open->Close();
  };
  channel->Start([receiver = services.acceptRealtime(send, close)](const SocketEvent& event) {
    if (event.kind == SocketEvent::Kind::Message) return receiver.onMessage(event.data);
    receiver.onEnd();
  });
}

/// One HTTP connection, until it ends or becomes a WebSocket.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket socket, const Services& services) : socket_(std::move(socket)), services_(services) {}

  void Read() {
    parser_.emplace().body_limit(kMaxBodyBytes);
    http::async_read(socket_, buffer_, *parser_, [self = shared_from_this()](ErrorCode error, size_t) {
      if (error) return;
      if (boost::beast::websocket::is_upgrade(self->parser_->get())) return self->upgrade();
      self->answer();
    });
  }

 private:
  void upgrade() {
    const auto channel = std::make_shared<WebSocketChannel<tcp::socket>>(std::move(socket_));
    channel->Stream().async_accept(parser_->get(), [self = shared_from_this(), channel](ErrorCode error) {
      if (!error) serveRealtime(channel, self->services_);
    });
  }

  void answer() {
    const auto& request = parser_->get();
    const bool isPost = request.method() == http::verb::post;
    if (!isPost && request.method() != http::verb::get) return;
    HttpAnswer answer = services_.serveHttp({isPost, request.target(), request.body(), request[http::field::cookie]});
    response_ = {static_cast<http::status>(answer.status), request.version(), std::move(answer.body)};
    if (!answer.setCookie.empty()) response_.set(http::field::set_cookie, answer.setCookie);
    response_.set(http::field::content_type, "application/octet-stream");
    response_.keep_alive(request.keep_alive());
    response_.prepare_payload();
    http::async_write(socket_, response_, [self = shared_from_this()](ErrorCode error, size_t) {
      if (!error && self->response_.keep_alive()) self->Read();
    });
  }

  tcp::socket socket_;
  const Services& services_;
  boost::beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> response_;
};

}  // namespace

class PortListener::Loop {
 public:
  using Serve = std::function<void(tcp::socket)>;

  explicit Loop(Services services) : services(std::move(services)) {}

  int Listen(int port, Serve serve) {
    tcp::acceptor acceptor(io_);
    if (port != 0 || !openBelowOutgoingPorts(acceptor)) {
      const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port));
      try {
        acceptor = tcp::acceptor(io_, endpoint);
      } catch (const boost::system::system_error& error) {
        throw std::runtime_error("port " + std::to_string(port) + ": " + error.code().message());
      }
    }
    accept(acceptors_.emplace_back(std::move(acceptor)), std::move(serve));
    return acceptors_.back().local_endpoint().port();
  }

  void Watch(int descriptor, Reader reader) {
    watched_.assign(dup(descriptor));
    reader_ = std::move(reader);
    readWatched();
  }

  void Run() {
    asio::signal_set stopSignals(io_, SIGINT, SIGTERM);
    stopSignals.async_wait([this](ErrorCode, int) { io_.stop(); });
    tick();
    io_.run();
  }

  const Services services;

 private:
  void accept(tcp::acceptor& acceptor, Serve serve) {
    acceptor.async_accept([this, &acceptor, serve = std::move(serve)](ErrorCode error, tcp::socket socket) {
      if (!error) socket.set_option(tcp::no_delay(true), error);
      if (!error) serve(std::move(socket));
      accept(acceptor, serve);
    });
  }

  /// Any free port is taken from below those that the system gives outgoing connections: a restarted sandbox must
  /// listen on its port again, and one of that range may meanwhile be the local end of somebody's connection. False,
  /// for the system's own choice, where that range is unknown or none of the tries is free.
  bool openBelowOutgoingPorts(tcp::acceptor& acceptor) {
    std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range");
    int firstOutgoing = 0;
    if (!(range >> firstOutgoing) || firstOutgoing <= kLowestChosenPort) return false;
    std::minstd_rand draw(std::random_device{}());
    std::uniform_int_distribution<int> ports(kLowestChosenPort, firstOutgoing - 1);
    for (int attempt = 0; attempt < 64; ++attempt) {
      const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(ports(draw)));
      ErrorCode error;
      acceptor = tcp::acceptor(io_);
      acceptor.open(endpoint.protocol(), error);
      if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
      if (!error) acceptor.bind(endpoint, error);
      if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
      if (!error) return true;
    }
    acceptor = tcp::acceptor(io_);
    return false;
  }

  /// A read, unlike a wait, lets the loop leave the descriptor's registration as it is, where a wait would ask the
  /// system to watch it anew each time.
  void readWatched() {
    const std::span<char> room = reader_.room();
    watched_.async_read_some(asio::buffer(room.data(), room.size()), [this](ErrorCode error, size_t size) {
      if (error || !reader_.arrived(size)) return io_.stop();
      readWatched();
    });
  }

  void tick() {
    services.tick();
    ticker_.expires_after(kTick);
    ticker_.async_wait([this](ErrorCode) { tick(); });
  }

  asio::io_context io_;
  std::deque<tcp::acceptor> acceptors_;
  asio::posix::stream_descriptor watched_{io_};
  Reader reader_;
  asio::steady_timer ticker_{io_};
};

PortListener::PortListener(Services services) : loop_(std::make_unique<Loop>(std::move(services))) {}
PortListener::~PortListener() = default;

int PortListener::ListenForHttp(int port) {
  return loop_->Listen(
      port, [this](tcp::socket socket) { std::make_shared<HttpSession>(std::move(socket), loop_->services)->Read(); });
}

int PortListener::ListenForTcp(int port) {
  return loop_->Listen(port, [this](tcp::socket socket) {
    serveRealtime(std::make_shared<TcpChannel>(std::move(socket)), loop_->services);
  });
}

void PortListener::Watch(int descriptor, Reader reader) { loop_->Watch(descriptor, std::move(reader)); }

void PortListener::Run() { loop_->Run(); }

}  // namespace vorn::sandbox
