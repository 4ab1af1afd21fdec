// A connection whose owner serves its messages in turns of its own reads the next only once the last has been served,
// so that however fast a client sends, one whole message of it waits at a time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/asio_channel.h"

namespace vorn {
namespace {

/// A channel whose client sends a message whenever the channel reads.
class SendingChannel final : public Channel {
 public:
  size_t UntakenBytes() override { return 0; }
  int reads = 0;

 private:
  void read() override {
    // The message comes at once, within the read, as a client that has sent many already would have it.
    if (++reads <= kMessages) received("message " + std::to_string(reads));
  }
  void write(const std::string&) override {}
  void shutDown() override {}

  static constexpr int kMessages = 3;
};

TEST(ChannelReading, ReadsTheNextMessageOnlyWhenItsOwnerHasServedTheLast) {
  const auto channel = std::make_shared<SendingChannel>();
  channel->ReadWhenAsked();
  std::vector<std::string> heard;
  channel->Start([&](const SocketEvent& event) { heard.push_back(event.data); });
  EXPECT_EQ(heard, std::vector<std::string>{"message 1"});
  channel->ReadOn();
  EXPECT_EQ(heard, (std::vector<std::string>{"message 1", "message 2"}));
  channel->Close();
  channel->ReadOn();
  EXPECT_EQ(channel->reads, 2) << "a closed channel read on";
}

}  // namespace
}  // namespace vorn
