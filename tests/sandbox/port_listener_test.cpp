// The sandbox's ports: one that it chose must still be free when a killed sandbox starts again on it.

#include "sandbox/server/port_listener.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace vorn::sandbox {
namespace {

// Checks the ports that a PortListener picks when asked for port 0 against the low end of Linux's
// range for outgoing connections. The listeners run on services that do nothing.
PortListener::Services idle() {
  return {.serveHttp = [](const HttpCall&) { return HttpAnswer{}; },
          .mostBodyBytes = [](const std::string&) { return size_t{0}; },
          .acceptRealtime = [](auto, auto, auto) { return PortListener::Receiver{}; },
          .tick = [] {}};
}

TEST(PortListener, ChoosesPortsThatNoOutgoingConnectionCanHoldAndRefusesATakenOne) {
  std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range");
  int firstOutgoing = 0;
  if (!(range >> firstOutgoing)) GTEST_SKIP() << "this system does not say which ports it gives outgoing connections";

  PortListener first(idle());
  const int http = first.ListenForHttp(0);
  const int tcp = first.ListenForTcp(0);
  // The kernel picks local ports for outgoing connections from firstOutgoing upwards, so a port
  // below it is not lost to one of them.
  EXPECT_LT(http, firstOutgoing);
  EXPECT_LT(tcp, firstOutgoing);
  EXPECT_GT(http, 1024);
  EXPECT_NE(http, tcp);

  PortListener second(idle());
  // The first listener still holds both ports, so the named one must fail and the chosen one must
  // differ.
  EXPECT_THROW(second.ListenForHttp(http), std::runtime_error);
  EXPECT_NE(second.ListenForTcp(0), tcp);
}

}  // namespace
}  // namespace vorn::sandbox
