// What a connection's outbox sends to a reader that is slow to take it: every message that must go, in order, and of
// those that may be spared, the latest within its bound and one of each that says the same.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/asio_channel.h"

namespace vorn {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

/// A channel whose writes finish only when the test says, as for a reader that has paused.
class PausedChannel final : public Channel {
 public:
  size_t UntakenBytes() override { return 0; }
  /// The reader takes everything that waits.
  std::vector<std::string> TakeAll() {
    while (writing_) {
      writing_ = false;
      written();
    }
    return std::exchange(taken_, {});
  }
  bool Dropped() const { return dropped_; }

 private:
  void read() override {}
  void write(const std::string& message) override {
    taken_.push_back(message);
    writing_ = true;
  }
  void shutDown() override { dropped_ = true; }

  std::vector<std::string> taken_;
  bool writing_ = false;
  bool dropped_ = false;
};

std::string line(int number) { return "line " + std::to_string(number) + std::string(90, '.'); }

TEST(ChannelOutbox, LeavesOutTheOldestDroppableMessagesPastItsBoundAndNeverOneThatMustGo) {
  const auto channel = std::make_shared<PausedChannel>();
  size_t mostWaiting = 0;
  channel->WatchWriting([&](size_t waiting, size_t) {
    mostWaiting = std::max(mostWaiting, waiting);
    return true;
  });
  channel->KeepDroppableUpTo(10 * line(0).size());
  channel->Send("first", Sparing::kDropped);
  std::vector<std::string> mustGo;
  for (int number = 1; number <= 1000; ++number) {
    channel->Send(line(number), Sparing::kDropped);
    if (number % 100 == 0) mustGo.push_back("reply " + std::to_string(number));
    if (number % 100 == 0) channel->Send(mustGo.back());
  }
  EXPECT_LE(mostWaiting, 11 * line(0).size() + 10 * mustGo.back().size()) << "what may be dropped piled up";

  const std::vector<std::string> taken = channel->TakeAll();
  EXPECT_EQ(taken.front(), "first") << "the message being written was cut off";
  std::vector<std::string> kept;
  std::vector<std::string> lines;
  for (const std::string& each : taken) (each.starts_with("reply") ? kept : lines).push_back(each);
  EXPECT_THAT(kept, ElementsAreArray(mustGo)) << "a message that must go was left out";
  ASSERT_GE(lines.size(), 5u);
  EXPECT_THAT(std::vector(lines.end() - 3, lines.end()), ElementsAre(line(998), line(999), line(1000)))
      << "the latest lines were not the ones kept";
  EXPECT_FALSE(channel->Dropped());
}

TEST(ChannelOutbox, SendsAMergedMessageOnceWhileTheSameWaitsAndAgainOnceItHasGone) {
  const auto channel = std::make_shared<PausedChannel>();
  channel->Send("check mail", Sparing::kMerged);
  channel->Send("reply");
  for (int times = 0; times < 150; ++times) channel->Send("check mail", Sparing::kMerged);
  channel->Send("check guild", Sparing::kMerged);
  EXPECT_THAT(channel->TakeAll(), ElementsAre("check mail", "reply", "check guild"));
  channel->Send("check mail", Sparing::kMerged);
  EXPECT_THAT(channel->TakeAll(), ElementsAre("check mail")) << "a mail after the reader took the first went unsaid";
}

}  // namespace
}  // namespace vorn
