// The link between a test and its sandbox: whole messages, however they are written and read.

#include "sandbox/launch/parent_link.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vorn::sandbox {
namespace {

struct Linked {
  Linked() {
    int ends[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    near = std::make_unique<ParentLink>(ends[0]);
    far = std::make_unique<ParentLink>(ends[1]);
  }

  std::unique_ptr<ParentLink> near, far;
};

TEST(ParentLink, MessagesWrittenTogetherArriveWholeAndInOrder) {
  Linked link;
  // Longer than what is read ahead at once, so that it is read in several pieces.
  const std::string long_(100'000, 'x');
  ASSERT_TRUE(link.near->Send(std::vector<std::string>{"one", "", long_, "four"}));
  EXPECT_FALSE(link.far->HasMessage()) << "nothing has been read yet";
  EXPECT_EQ(link.far->Receive(), "one");
  EXPECT_TRUE(link.far->HasMessage());
  EXPECT_EQ(link.far->Receive(), "");
  EXPECT_EQ(link.far->Receive(), long_);
  EXPECT_EQ(link.far->Receive(), "four");
  EXPECT_FALSE(link.far->HasMessage());

  ASSERT_TRUE(link.far->Send("back"));
  EXPECT_EQ(link.near->Receive(), "back");
}

TEST(ParentLink, AMessageCutAcrossWritesIsWaitedForAndAClosedLinkGivesNothing) {
  Linked link;
  const std::string message = "a message in two pieces";
  const auto size = static_cast<uint32_t>(message.size());
  std::string frame(reinterpret_cast<const char*>(&size), sizeof size);
  frame += message;
  constexpr size_t kFirstPiece = 6;
  ASSERT_EQ(send(link.near->Descriptor(), frame.data(), kFirstPiece, 0), kFirstPiece);
  std::thread rest([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    send(link.near->Descriptor(), frame.data() + kFirstPiece, frame.size() - kFirstPiece, 0);
    link.near = nullptr;
  });
  EXPECT_EQ(link.far->Receive(), message);
  EXPECT_EQ(link.far->Receive(), std::nullopt);
  rest.join();
}

}  // namespace
}  // namespace vorn::sandbox
