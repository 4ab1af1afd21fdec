/*
 * Acts as another player by handing encoded realtime messages to the sandbox as orders, under a
 * socket number of its own. The constructor opens the socket before it logs in, and the destructor
 * closes it.
 */
#include "tests/support/network/sandbox_peer.h"

#include "net/wire/realtime_wire.h"
#include "tests/support/network/sandbox_process.h"

namespace vorn {
namespace {

// Far above the sockets that the client's own connections are given.
int nextSocket = 1 << 20;

}  // namespace

SandboxPeer::SandboxPeer(SandboxProcess& sandbox, const std::string& zone, const std::string& accountId)
    : sandbox_(sandbox), socket_(nextSocket++) {
  sandbox_.Order({{"op", "open"}, {"socket", socket_}});
  const RealtimeMessage login{.kind = RealtimeMessage::Kind::Login, .name = accountId, .scope = zone};
  sandbox_.Order({{"op", "message"}, {"socket", socket_}, {"message", login.Encode()}});
}

SandboxPeer::~SandboxPeer() {
  // Order throws when no sandbox is running, and an exception leaving a destructor would end the
  // program.
  if (sandbox_.IsRunning()) sandbox_.Order({{"op", "close"}, {"socket", socket_}});
}

void SandboxPeer::Send(const std::string& command, const RealtimeObject& params) {
  const RealtimeMessage message{.kind = RealtimeMessage::Kind::Extension, .name = command, .params = params};
  sandbox_.Order({{"op", "message"}, {"socket", socket_}, {"message", message.Encode()}});
}

}  // namespace vorn
