#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace vorn {

/// A longer message ends the connection.
inline constexpr size_t kMaxMessageBytes = 4 << 20;

/// What the sender of a message lets its connection do with it while the other end is slow to take what it is sent.
enum class Sparing {
  /// It goes out, however much waits.
  kNone,
  /// It stays out while a message of the same bytes waits to go out already: it would tell the reader nothing more.
  kMerged,
  /// It may be left out, the oldest first, when more such messages wait than the connection keeps for a slow reader.
  kDropped,
};

struct SocketAddress {
  enum class Transport { Tcp, WebSocket, SecureWebSocket };

  std::string host;
  int port = 0;
  Transport transport = Transport::Tcp;
};

/// A socket reports either ConnectFailed alone, or Connected, its messages and at last Closed.
struct SocketEvent {
  enum class Kind { Connected, ConnectFailed, Message, Closed };

  Kind kind;
  /// The message, or why the connection failed or ended.
  std::string data = {};
};

/// A connection that carries whole messages. Destroying it closes the connection once what was sent has gone out.
class MessageSocket {
 public:
  virtual ~MessageSocket() = default;

  /// Does nothing unless the socket is connected.
  virtual void Send(std::string message) = 0;
  /// Takes the oldest event that the network pump has brought in.
  virtual std::optional<SocketEvent> NextEvent() = 0;
};

}  // namespace vorn
