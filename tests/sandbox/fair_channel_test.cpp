// A channel that many senders share, on a clock of the test's own: whom its room goes to when a crowd posts faster
// than a player who keeps the game's pace, and that every line is decided once.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "sandbox/frame/fair_channel.h"

namespace vorn {
namespace {

using namespace std::literals;
using sandbox::FairChannel;

struct Sender {
  std::string name;
  FairChannel::Clock::duration every;
  /// When it first posts.
  FairChannel::Clock::duration from;
  int offered = 0, passed = 0, heldBack = 0;
};

/// Lets the senders post for a while, each a line each `every`, with the channel served as the server's tick
/// serves it, and then until no line waits; gives how many lines the readers heard.
int post(FairChannel& channel, std::vector<Sender>& senders, FairChannel::Clock::duration lasting) {
  constexpr auto kTick = 50ms;
  const FairChannel::Clock::time_point start{};
  int heard = 0;
  for (auto since = 0ms; since < lasting + 10s; since += kTick) {
    const FairChannel::Clock::time_point now = start + since;
    for (Sender& sender : senders) {
      if (since >= lasting || since < sender.from || (since - sender.from) % sender.every >= kTick) continue;
      ++sender.offered;
      channel.Offer(sender.name,
                    {.pass = [&] { ++sender.passed, ++heard; }, .holdBack = [&sender] { ++sender.heldBack; }}, now);
    }
    for (const auto& decided : channel.Due(now)) decided();
  }
  return heard;
}

// However many post a line each two seconds, a player who posts one each ten seconds is heard each time, the readers
// hear no more than the channel's bound, and each line is passed or held back, once.
TEST(FairChannel, APlayerAtTheGamesPaceIsHeardBeforeAnyNumberWhoPostFaster) {
  constexpr auto kLasting = 60s;
  for (const int crowd : {1, 8, 20, 40, 156}) {
    SCOPED_TRACE(crowd);
    FairChannel channel({.atOnce = 10, .every = 1s});
    std::vector<Sender> senders;
    for (int index = 0; index < crowd; ++index) {
      senders.push_back({.name = "crowd" + std::to_string(index), .every = 2s, .from = index * 2000ms / crowd});
    }
    senders.push_back({.name = "honest", .every = 10s, .from = 3s});
    const int heard = post(channel, senders, kLasting);
    EXPECT_EQ(senders.back().passed, senders.back().offered) << "the honest player's lines were held back";
    EXPECT_LE(heard, 10 + (kLasting + 10s) / 1s);
    for (const Sender& sender : senders) {
      EXPECT_EQ(sender.passed + sender.heldBack, sender.offered) << sender.name << "'s lines were not each decided";
    }
  }
}

// Among equals the room is shared: senders who all post faster than the channel passes each get some of it, and a
// sender's second line while its first waits is held back at once.
TEST(FairChannel, EqualSendersShareTheRoomAndOneWaitsWithOneLineAtATime) {
  FairChannel channel({.atOnce = 1, .every = 1s});
  std::vector<Sender> senders;
  for (int index = 0; index < 4; ++index) {
    senders.push_back({.name = "sender" + std::to_string(index), .every = 1s, .from = index * 100ms});
  }
  post(channel, senders, 40s);
  for (const Sender& sender : senders) {
    EXPECT_GE(sender.passed, 5) << sender.name << " was starved";
    EXPECT_EQ(sender.passed + sender.heldBack, sender.offered);
  }

  int passed = 0, heldBack = 0;
  const FairChannel::Clock::time_point later = FairChannel::Clock::time_point{} + 10min;
  const FairChannel::Line line{.pass = [&] { ++passed; }, .holdBack = [&] { ++heldBack; }};
  channel.Offer("quiet", line, later);
  EXPECT_EQ(passed, 1) << "a line that finds room while none waits is passed at once";
  channel.Offer("quiet", line, later);
  channel.Offer("quiet", line, later);
  EXPECT_EQ(heldBack, 1) << "a second waiting line of one sender";
  for (const auto& decided : channel.Due(later + 1s)) decided();
  EXPECT_EQ(passed, 2);
}

}  // namespace
}  // namespace vorn
