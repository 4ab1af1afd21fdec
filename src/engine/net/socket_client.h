#pragma once

#include <memory>

#include "engine/net/message_socket.h"

namespace boost::asio {
class io_context;
}

namespace vorn {

/// Opens message sockets over TCP and WebSocket. The certificate of a secure WebSocket is checked.
class SocketClient {
 public:
  std::unique_ptr<MessageSocket> Connect(const SocketAddress& address);
  void Pump();

 private:
  std::shared_ptr<boost::asio::io_context> io_;
};

}  // namespace vorn
