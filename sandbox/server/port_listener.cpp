#include "sandbox/server/port_listener.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include <sys/socket.h>

#include <cerrno>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/net/asio_channel.h"
#include "sandbox/server/connection_limits.h"
#include "sandbox/server/turns.h"

namespace vorn::sandbox {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using asio::ip::tcp;
using ErrorCode = boost::system::error_code;
using Services = PortListener::Services;
using Reader = PortListener::Reader;

constexpr std::chrono::milliseconds kTick{50};
constexpr int kForbidden = 403;
constexpr int kTooLarge = 413;
/// How long the listener stops accepting when it has no descriptor for a connection and none to take back.
constexpr std::chrono::milliseconds kAcceptPause{200};
/// Connections accepted at one turn of the loop, so that a crowd at the door does not keep the others waiting.
constexpr int kAcceptsAtOnce = 16;
/// Below this lie the well-known and the commonly registered ports.
constexpr int kLowestChosenPort = 20000;

using ConnectionPtr = std::shared_ptr<Connection>;

/// The address of the socket's other end, or empty.
std::string addressOf(const tcp::socket& socket) {
  ErrorCode unknown;
  const tcp::endpoint caller = socket.remote_endpoint(unknown);
  return unknown ? "" : caller.address().to_string();
}

/// Who the request comes from, by its cookies and its address.
std::string callerOf(const Services& services, const std::string& cookies, const std::string& from) {
  return services.callerOf ? services.callerOf(cookies, from) : from;
}

/// A realtime connection's messages, each served in its caller's turn: the channel reads the next only once the last
/// has been served.
class RealtimeLine : public std::enable_shared_from_this<RealtimeLine> {
 public:
  RealtimeLine(std::shared_ptr<Channel> channel, ConnectionPtr connection, PortListener::Receiver receiver,
               std::string from, Turns& turns)
      : channel_(std::move(channel)),
        connection_(std::move(connection)),
        receiver_(std::move(receiver)),
        from_(std::move(from)),
        turns_(turns) {}

  void Start() {
    channel_->ReadWhenAsked();
    channel_->Start([self = shared_from_this()](const SocketEvent& event) {
      if (event.kind == SocketEvent::Kind::Message) return self->queue(event.data);
      self->ended_ = true;
      self->receiver_.onEnd();
    });
  }

 private:
  std::string loggedInAs() const { return receiver_.loggedInAs ? receiver_.loggedInAs() : ""; }

  /// The message holds its bytes while it waits, as it did while it came.
  void queue(std::string message) {
    if (!connection_->Hold(message.size())) {
      channel_->Drop();
      return channel_->ReadOn();
    }
    const std::string caller = loggedInAs();
    turns_.Queue(caller.empty() ? from_ : caller,
                 [self = shared_from_this(), message = std::move(message)] { self->serve(message); });
  }

  void serve(const std::string& message) {
    connection_->Hold(0);
    if (!ended_) receiver_.onMessage(message);
    // Counted as the caller's from its login on; before, it is held to the time of an unfinished connection.
    if (const std::string caller = loggedInAs(); !caller.empty()) connection_->Belong(caller);
    channel_->ReadOn();
  }

  const std::shared_ptr<Channel> channel_;
  const ConnectionPtr connection_;
  const PortListener::Receiver receiver_;
  const std::string from_;
  Turns& turns_;
  bool ended_ = false;
};

void serveRealtime(const std::shared_ptr<Channel>& channel, const ConnectionPtr& connection, const Services& services,
                   const std::string& from, Turns& turns) {
  const std::weak_ptr<Channel> weak = channel;
  const auto send = [weak](std::string message, Sparing sparing) {
    if (const auto open = weak.lock()) open->Send(std::move(message), sparing);
  };
  const auto close = [weak] {
    if (const auto open = weak.lock()) open->Close();
  };
  PortListener::Receiver receiver = services.acceptRealtime(send, close, from);
  connection->loggedInAs = receiver.loggedInAs;
  std::make_shared<RealtimeLine>(channel, connection, std::move(receiver), from, turns)->Start();
}

/// Puts the channel under the connection's limits, which it keeps for as long as it lives.
void limitChannel(Channel& channel, const ConnectionPtr& connection) {
  connection->cut = [weak = channel.weak_from_this()] {
    if (const auto open = weak.lock()) open->Drop();
  };
  connection->untaken = [weak = channel.weak_from_this()] {
    const auto open = weak.lock();
    return open ? open->UntakenBytes() : 0;
  };
  connection->spare = [weak = channel.weak_from_this()] {
    const auto open = weak.lock();
    return open ? open->LeaveOutDroppable() : 0;
  };
  channel.WatchReading([connection](size_t bytes) { return connection->Hold(bytes); });
  channel.WatchWriting([connection](size_t waiting, size_t writing) { return connection->Queue(waiting, writing); });
  channel.KeepDroppableUpTo(kMostDroppableBytesEach);
}

/// One HTTP connection, until it ends or becomes a WebSocket.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket socket, ConnectionPtr connection, const Services& services, Turns& turns)
      : socket_(std::move(socket)), connection_(std::move(connection)), services_(services), turns_(turns) {}

  void Start() {
    connection_->cut = [weak = weak_from_this()] {
      if (const auto open = weak.lock()) open->close();
    };
    connection_->untaken = [weak = weak_from_this()] {
      const auto open = weak.lock();
      return open ? BytesNotYetTaken(open->socket_) : 0;
    };
    // The first request's time runs from the accepting.
    newRequest();
    readSome();
  }

 private:
  void newRequest() {
    received_ = 0;
    bodyJudged_ = false;
    parser_.emplace().body_limit(kMostBodyBytes);
  }

  /// The next request after an answer: the connection may keep quiet for the time of a request, and the request has as
  /// long again from its first byte, however slowly the rest come.
  void read() {
    newRequest();
    connection_->Wait();
    // One sent behind the last has begun already.
    if (buffer_.size() > 0) return readSome();
    socket_.async_wait(tcp::socket::wait_read, [self = shared_from_this()](ErrorCode error) {
      if (error) return;
      self->connection_->Wait();
      self->readSome();
    });
  }

  void readSome() {
    http::async_read_some(socket_, buffer_, *parser_, [self = shared_from_this()](ErrorCode error, size_t size) {
      if (error == http::error::body_limit) return self->refuseBody();
      if (error) return;
      if (!self->bodyJudged_ && self->parser_->is_header_done() && !self->admitsBody()) return self->refuseBody();
      self->received_ += size;
      // A whole request holds its bytes while it waits for its turn, as it did while it came.
      if (!self->connection_->Hold(self->received_)) return self->close();
      if (!self->parser_->is_done()) return self->readSome();
      self->queue();
    });
  }

  void queue() {
    const std::string caller =
        callerOf(services_, std::string(parser_->get()[http::field::cookie]), addressOf(socket_));
    turns_.Queue(caller, [self = shared_from_this(), caller] { self->serve(caller); });
  }

  /// Counted as the caller's once its turn has come, so that of a caller's connections those that are served stay.
  void serve(const std::string& caller) {
    connection_->Hold(0);
    // Closed while it waited, as the oldest of a caller who opened more.
    if (!socket_.is_open()) return;
    connection_->Belong(caller);
    if (clientHasLeft()) return close();
    if (!boost::beast::websocket::is_upgrade(parser_->get())) return answer();
    if (!isFromOwnPage()) return respond({kForbidden, "forbidden"}, /*keepAlive=*/false);
    upgrade();
  }

  void close() {
    ErrorCode ignored;
    socket_.close(ignored);
  }

  /// Whether the client closed its end behind the request, as one does that has stopped waiting for the answer: the
  /// sandbox, when it was held up, finds such a request only afterwards, and carries out nothing that nobody waits to
  /// learn of, such as a purchase that the client has told the player has failed. Bytes behind the request are the
  /// next request, whose client is still there.
  bool clientHasLeft() {
    if (buffer_.size() > 0) return false;
    char next = 0;
    const ssize_t peeked = ::recv(socket_.native_handle(), &next, 1, MSG_PEEK | MSG_DONTWAIT);
    return peeked == 0 || (peeked < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
  }

  /// Whether the body that the head announces is within the bound of its command, known once the head has come. A
  /// chunked body, whose size comes as it does, is held to the bound as its chunks come.
  bool admitsBody() {
    bodyJudged_ = true;
    const size_t most = services_.mostBodyBytes(std::string(parser_->get().target()));
    const auto announced = parser_->content_length();
    if (announced && *announced > most) return false;
    parser_->body_limit(most);
    return true;
  }

  /// Answers a body past its bound before any more of it is read, and ends the connection, whose next bytes would be
  /// the rest of that body.
  void refuseBody() { respond({kTooLarge, "too large"}, /*keepAlive=*/false); }

  /// A browser names the page that opens a WebSocket in its Origin, whatever address the page asks for, and the
  /// game's client names none. So a page of another site in the player's browser may not open one, where it could
  /// otherwise try on the line whatever a stranger may; a page that the sandbox itself serves may.
  bool isFromOwnPage() {
    const auto& request = parser_->get();
    const auto origin = request.find(http::field::origin);
    if (origin == request.end()) return true;
    ErrorCode unknown;
    const tcp::endpoint own = socket_.local_endpoint(unknown);
    if (unknown) return false;
    const std::string port = ":" + std::to_string(own.port());
    const std::string_view named = origin->value();
    return named == "http://" + own.address().to_string() + port || named == "http://localhost" + port;
  }

  void upgrade() {
    std::string from = addressOf(socket_);
    const auto channel = std::make_shared<WebSocketChannel<tcp::socket>>(std::move(socket_));
    limitChannel(*channel, connection_);
    channel->Stream().async_accept(parser_->get(),
                                   [self = shared_from_this(), channel, from = std::move(from)](ErrorCode error) {
                                     if (!error) {
                                       serveRealtime(channel, self->connection_, self->services_, from, self->turns_);
                                     }
                                   });
  }

  void answer() {
    const auto& request = parser_->get();
    const bool isPost = request.method() == http::verb::post;
    if (!isPost && request.method() != http::verb::get) return;
    HttpAnswer answer = services_.serveHttp(
        {isPost, request.target(), request.body(), request[http::field::cookie], addressOf(socket_)});
    if (answer.unknown) ++unknownCalls_;
    respond(std::move(answer), request.keep_alive() && unknownCalls_ < kUnknownCallsOfAConnection);
  }

  void respond(HttpAnswer answer, bool keepAlive) {
    http::response<http::string_body> response{static_cast<http::status>(answer.status), parser_->get().version(),
                                               std::move(answer.body)};
    if (!answer.setCookie.empty()) response.set(http::field::set_cookie, answer.setCookie);
    response.set(http::field::content_type, "application/octet-stream");
    response.keep_alive(keepAlive);
    response.prepare_payload();
    keepAlive_ = response.keep_alive();
    std::ostringstream bytes;
    bytes << response;
    answer_ = std::move(bytes).str();
    written_ = 0;
    writeSome();
  }

  /// Writes what the client takes of the answer, and tells the limits what still waits for it: an answer waits as a
  /// realtime message does, under the same bounds.
  void writeSome() {
    const size_t waiting = answer_.size() - written_;
    if (!connection_->Queue(waiting, waiting)) return close();
    if (waiting == 0) {
      answer_ = {};
      if (keepAlive_) read();
      return;
    }
    socket_.async_write_some(asio::buffer(answer_.data() + written_, waiting),
                             [self = shared_from_this()](ErrorCode error, size_t size) {
                               if (error) return;
                               self->written_ += size;
                               self->writeSome();
                             });
  }

  tcp::socket socket_;
  const ConnectionPtr connection_;
  const Services& services_;
  Turns& turns_;
  boost::beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  /// Of the request being read.
  size_t received_ = 0;
  /// Whether its body has been held to the bound of its command.
  bool bodyJudged_ = false;
  /// The answer, and how much of it the client has taken.
  std::string answer_;
  size_t written_ = 0;
  bool keepAlive_ = false;
  /// The calls that have asked for what the sandbox does not have.
  int unknownCalls_ = 0;
};

bool isOutOfDescriptors(const ErrorCode& error) {
  return error == asio::error::no_descriptors || error == asio::error::no_buffer_space ||
         error == asio::error::no_memory || error == ErrorCode(ENFILE, boost::system::system_category());
}

}  // namespace

class PortListener::Loop {
 public:
  using Serve = std::function<void(tcp::socket, ConnectionPtr)>;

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
    acceptor.non_blocking(true);
    Door& door = doors_.emplace_back(Door{std::move(acceptor), asio::steady_timer(io_), std::move(serve)});
    waitForCaller(door);
    return door.acceptor.local_endpoint().port();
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
    // Each request is served once the loop has heard all that came while the last one was served, so that a caller
    // whose request came meanwhile is in the round before the next is chosen.
    while (!io_.stopped()) {
      if (turns.Waiting() == 0) io_.run_one();
      io_.poll();
      turns.ServeNext();
    }
  }

  const Services services;

 private:
  struct Door {
    tcp::acceptor acceptor;
    asio::steady_timer pause;
    Serve serve;
  };

  void waitForCaller(Door& door) {
    door.acceptor.async_wait(tcp::acceptor::wait_read, [this, &door](ErrorCode error) {
      if (!error) accept(door);
    });
  }

  /// Takes the connections that are waiting, while there are descriptors for them. When there are none, a connection
  /// of an account that holds more than a client does, or else one that has still to finish its request or login,
  /// makes room; without one, the rest wait a moment.
  void accept(Door& door) {
    for (int taken = 0; taken < kAcceptsAtOnce; ++taken) {
      if (limits_.Full()) {
        // Only the first is known to be there.
        if (taken > 0) break;
        if (!limits_.CloseToMakeRoom()) return pause(door);
      }
      ErrorCode error;
      tcp::socket socket(io_);
      door.acceptor.accept(socket, error);
      if (error == asio::error::would_block) break;
      if (isOutOfDescriptors(error) && !limits_.CloseToMakeRoom()) return pause(door);
      if (error) continue;
      socket.set_option(tcp::no_delay(true), error);
      if (!error) door.serve(std::move(socket), limits_.Admit());
    }
    waitForCaller(door);
  }

  void pause(Door& door) {
    door.pause.expires_after(kAcceptPause);
    door.pause.async_wait([this, &door](ErrorCode error) {
      if (!error) accept(door);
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
    limits_.CloseLate();
    services.tick();
    ticker_.expires_after(kTick);
    ticker_.async_wait([this](ErrorCode) { tick(); });
  }

  /// Before the loop, whose handlers hold the connections.
  ConnectionLimits limits_;
  asio::io_context io_;
  std::deque<Door> doors_;
  asio::posix::stream_descriptor watched_{io_};
  Reader reader_;
  asio::steady_timer ticker_{io_};

 public:
  /// After the loop, since what waits holds connections whose sockets are the loop's.
  Turns turns;
};

PortListener::PortListener(Services services) : loop_(std::make_unique<Loop>(std::move(services))) {}
PortListener::~PortListener() = default;

int PortListener::ListenForHttp(int port) {
  return loop_->Listen(port, [this](tcp::socket socket, ConnectionPtr connection) {
    std::make_shared<HttpSession>(std::move(socket), std::move(connection), loop_->services, loop_->turns)->Start();
  });
}

int PortListener::ListenForTcp(int port) {
  return loop_->Listen(port, [this](tcp::socket socket, ConnectionPtr connection) {
    std::string from = addressOf(socket);
    const auto channel = std::make_shared<TcpChannel>(std::move(socket));
    limitChannel(*channel, connection);
    serveRealtime(channel, connection, loop_->services, from, loop_->turns);
  });
}

void PortListener::Watch(int descriptor, Reader reader) { loop_->Watch(descriptor, std::move(reader)); }

void PortListener::Run() { loop_->Run(); }

}  // namespace vorn::sandbox
