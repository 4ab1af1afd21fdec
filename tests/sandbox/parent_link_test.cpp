// The link between a test and its sandbox: whole messages, however they are written and read.

#include "sandbox/launch/parent_link.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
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

TEST(ParentLink, MoreThanTheSocketHoldsGoesOnAsItIsReadAndArrivesWhole) {
  Linked link;
  // More messages than one write gathers, and some far larger than the socket's buffer, so that writes stop midway
  // through a message and go on from there.
  std::vector<std::string> messages;
  for (int index = 0; index < 3000; ++index) {
    messages.push_back(index % 1000 == 7 ? std::string(3'000'000, static_cast<char>('a' + index % 26))
                                         : std::to_string(index));
  }
  std::thread writer([&] { EXPECT_TRUE(link.near->Send(messages)); });
  for (size_t index = 0; index < messages.size(); ++index) {
    // The message read in place lasts until the next is read.
    const std::optional<std::string_view> message = link.far->ReceiveInPlace();
    ASSERT_TRUE(message) << index;
    ASSERT_EQ(*message, messages[index]) << index;
  }
  writer.join();
  EXPECT_FALSE(link.far->HasMessage());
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

/// As a sandbox's parent links to it: a pipe each way, the replies' one read by waiting in the read.
struct LinkedByPipes {
  LinkedByPipes() {
    int orders[2];
    int replies[2];
    EXPECT_EQ(pipe2(orders, O_CLOEXEC), 0);
    EXPECT_EQ(pipe2(replies, O_CLOEXEC), 0);
    parent = std::make_unique<ParentLink>(replies[0], orders[1], ParentLink::Reading::AfterWaiting);
    child = std::make_unique<ParentLink>(orders[0], replies[1], ParentLink::Reading::WhenReady);
  }

  std::unique_ptr<ParentLink> parent, child;
};

TEST(ParentLink, PipesCarryWholeMessagesBothWaysAndTheEndOfEitherSide) {
  LinkedByPipes link;
  ASSERT_TRUE(link.parent->Send(std::vector<std::string>{"order", "another"}));
  EXPECT_EQ(link.child->Receive(), "order");
  EXPECT_EQ(link.child->Receive(), "another");
  // Far more than the pipe holds, so that the child's writes wait for the parent to read.
  const std::string large(5'000'000, 'r');
  std::thread writer([&] { EXPECT_TRUE(link.child->Send(std::vector<std::string>{"reply", large, ""})); });
  EXPECT_EQ(link.parent->Receive(), "reply");
  EXPECT_EQ(link.parent->Receive(), large);
  EXPECT_EQ(link.parent->Receive(), "");
  writer.join();
  link.child = nullptr;
  EXPECT_EQ(link.parent->Receive(), std::nullopt);
  // Telling a side that has gone fails, and this process lives on.
  EXPECT_FALSE(link.parent->Send("anyone there?"));
}

TEST(ParentLink, ALoopThatReadsByItselfIsGivenRoomForWholeMessages) {
  Linked link;
  // Whatever the loop reads, once the socket has something, lands where the link keeps what it has read ahead.
  const auto readOnce = [&] {
    pollfd readable{link.far->Descriptor(), POLLIN, 0};
    ASSERT_EQ(poll(&readable, 1, -1), 1);
    const std::span<char> room = link.far->Room();
    const ssize_t size = read(link.far->Descriptor(), room.data(), room.size());
    ASSERT_GT(size, 0);
    link.far->Arrived(static_cast<size_t>(size));
  };
  const std::string message = "cut in two";
  const auto size = static_cast<uint32_t>(message.size());
  std::string frame(reinterpret_cast<const char*>(&size), sizeof size);
  frame += message;
  ASSERT_EQ(send(link.near->Descriptor(), frame.data(), 6, 0), 6);
  readOnce();
  EXPECT_FALSE(link.far->HasMessage());
  ASSERT_EQ(send(link.near->Descriptor(), frame.data() + 6, frame.size() - 6, 0), frame.size() - 6);
  readOnce();
  ASSERT_TRUE(link.far->HasMessage());
  EXPECT_EQ(link.far->ReceiveInPlace(), message);
  EXPECT_FALSE(link.far->HasMessage());

  // A message larger than what is read ahead at once is given room as a whole, beside what came before it.
  const std::string large(1'000'000, 'l');
  std::thread writer([&] { EXPECT_TRUE(link.near->Send(std::vector<std::string>{"small", large})); });
  std::vector<std::string> heard;
  while (heard.size() < 2) {
    readOnce();
    while (link.far->HasMessage()) heard.emplace_back(*link.far->ReceiveInPlace());
  }
  writer.join();
  EXPECT_EQ(heard, (std::vector<std::string>{"small", large}));
}

TEST(ParentLink, SocketEventsReadBackAsWrittenAndCutOffOnesAreRefused) {
  std::string events;
  AppendSocketEvent(events, 7, false, std::string("a\0b", 3));
  AppendSocketEvent(events, 8, true);
  AppendSocketEvent(events, 7, false, "");
  const std::vector<SocketEvent> read = ReadSocketEvents(events);
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].socket, 7);
  EXPECT_EQ(read[0].message, std::string("a\0b", 3));
  EXPECT_TRUE(read[1].closed);
  EXPECT_FALSE(read[2].closed);
  EXPECT_TRUE(ReadSocketEvents("").empty());
  for (const size_t cut : {1, 9, 11}) EXPECT_THROW(ReadSocketEvents(events.substr(0, cut)), std::runtime_error) << cut;

  // Gathered in pieces, they go over the link as the same one message.
  SocketEvents gathered;
  gathered.Add(7, false, std::string("a\0b", 3));
  gathered.Add(8, true);
  gathered.Add(7, false, "");
  Linked link;
  ASSERT_TRUE(link.near->Send(std::vector<ParentLink::Pieces>{{"reply"}, gathered.Pieces(), SocketEvents().Pieces()}));
  EXPECT_EQ(link.far->Receive(), "reply");
  EXPECT_EQ(link.far->Receive(), events);
  EXPECT_EQ(link.far->Receive(), "");
}

}  // namespace
}  // namespace vorn::sandbox
