#pragma once

#include <memory>

namespace vorn {

class MessageSocket;
class WebRequest;
struct SocketAddress;

/// Carries HTTP requests and socket messages. All of it runs on the main thread and nothing blocks.
class Network {
 public:
  /// The real network, unless another has been installed.
  static Network& Current();
  /// Puts a network that the caller owns in the real one's place; nullptr brings the real one back.
  static void Install(Network* network);

  virtual ~Network() = default;

  virtual void Send(std::shared_ptr<WebRequest> request) = 0;
  virtual std::unique_ptr<MessageSocket> Connect(const SocketAddress& address) = 0;
  /// Moves every transfer on; called once per frame.
  virtual void Pump() = 0;
};

}  // namespace vorn
