/*
 * Picks the network that callers get: one that was installed or, failing that, a real one whose
 * single Pump serves both HTTP and sockets.
 */
#include "engine/net/network.h"

#include "engine/net/http_client.h"
#include "engine/net/socket_client.h"

namespace vorn {
namespace {

class RealNetwork final : public Network {
 public:
  void Send(std::shared_ptr<WebRequest> request) override { http_.Send(std::move(request)); }
  std::unique_ptr<MessageSocket> Connect(const SocketAddress& address) override { return sockets_.Connect(address); }

  void Pump() override {
    http_.Pump();
    sockets_.Pump();
  }

 private:
  HttpClient http_;
  SocketClient sockets_;
};

// Not owned: call Install(nullptr) before destroying the network it points at.
Network* installed = nullptr;

}  // namespace

Network& Network::Current() {
  if (installed) return *installed;
  static RealNetwork real;
  return real;
}

void Network::Install(Network* network) { installed = network; }

}  // namespace vorn
