#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/net/message_socket.h"
#include "sandbox/server/http_service.h"

namespace vorn::sandbox {

/// The sandbox's two loopback ports and its event loop. Whatever is malformed or too large closes its own connection,
/// and every connection is held to the limits of sandbox/server/connection_limits.h: a connection that takes too long
/// over its request or login, holds too much of an unfinished one or lets too much wait to be sent to it is closed.
/// Every request and realtime message that has come whole is served in its caller's turn (sandbox/server/turns.h).
class PortListener {
 public:
  /// What the server does with one realtime connection.
  struct Receiver {
    std::function<void(const std::string&)> onMessage;
    std::function<void()> onEnd;
    /// The caller that the connection has logged in as, the same for all of a player's connections, or empty until it
    /// has. Until then it is held to the time of an unfinished connection, and its messages come from its address.
    std::function<std::string()> loggedInAs = {};
  };

  struct Services {
    std::function<HttpAnswer(const HttpCall&)> serveHttp;
    /// The most bytes that a request to the target may bring in its body; see MostBodyBytes.
    std::function<size_t(const std::string& target)> mostBodyBytes;
    /// `from` is the caller's address, or empty when it is not known.
    std::function<Receiver(std::function<void(std::string, Sparing)> send, std::function<void()> close,
                           const std::string& from)>
        acceptRealtime;
    /// Called some twenty times a second.
    std::function<void()> tick;
    /// Whom a request with those cookies from that address comes from: the same for all of a player's requests, and
    /// else the address. Without this, the address.
    std::function<std::string(const std::string& cookies, const std::string& from)> callerOf = {};
  };

  explicit PortListener(Services services);
  ~PortListener();

  // These give the port that was opened, which for 0 is any free one below those of outgoing connections, and throw
  // when it is taken.
  int ListenForHttp(int port);
  int ListenForTcp(int port);
  /// Who reads a pipe or a socket of its own through the loop.
  struct Reader {
    /// Where the next bytes go.
    std::function<std::span<char>()> room;
    /// So many have come there; false ends the loop.
    std::function<bool(size_t)> arrived;
  };
  /// Reads the descriptor whenever something has come, and ends the loop when its other end has gone.
  void Watch(int descriptor, Reader reader);
  /// Serves until that happens or the process is told to stop.
  void Run();

 private:
  class Loop;
  std::unique_ptr<Loop> loop_;
};

}  // namespace vorn::sandbox
