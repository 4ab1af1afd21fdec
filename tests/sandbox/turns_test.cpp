// The order in which the sandbox serves the requests that wait: by caller, one each in a round.

#include "sandbox/server/turns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn::sandbox {
namespace {

/// Turns served by hand.
struct Loop {
  void RunAll() {
    while (turns.ServeNext()) continue;
  }

  Turns turns;
  std::vector<std::string> served;
};

TEST(Turns, ServesEachCallerOneRequestInARoundAndOneWhoComesWhileAnotherIsServedBeforeThatOnesNext) {
  Loop loop;
  const auto request = [&](const std::string& caller, const std::string& name, Turns::Step then = {}) {
    loop.turns.Queue(caller, [&loop, name, then] {
      loop.served.push_back(name);
      if (then) then();
    });
  };
  request("greedy", "g1", [&] {
    request("honest", "h1", [&] {
      request("honest", "h2");
      request("newcomer", "n1");
    });
  });
  for (const char* name : {"g2", "g3", "g4"}) request("greedy", name);
  EXPECT_EQ(loop.turns.Waiting(), 4u);
  loop.RunAll();
  EXPECT_EQ(loop.served, (std::vector<std::string>{"g1", "h1", "g2", "n1", "h2", "g3", "g4"}));
  EXPECT_EQ(loop.turns.Waiting(), 0u);

  EXPECT_FALSE(loop.turns.ServeNext());
}

}  // namespace
}  // namespace vorn::sandbox
