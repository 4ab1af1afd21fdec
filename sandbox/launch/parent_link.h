#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::sandbox {

/// One end of the link between a sandbox and the process that started it: a socket, or a pipe each way. It carries
/// whole messages, and blocks. Each side waits for the other after almost every message, so it reads
/// ahead whatever has arrived and writes several messages at once: a system call and a wakeup of the other side cost
/// more than the bytes.
class ParentLink {
 public:
  /// How a side reads. The sandbox reads when its loop has seen that something has come; the process that started it
  /// reads right after it has sent an order, before the sandbox can have answered, so a read that tried first would
  /// almost always find nothing and be one more system call for each order. A pipe is read by waiting in the read
  /// itself, which a socket cannot be (see parent_link.cpp).
  enum class Reading { WhenReady, AfterWaiting };

  /// Takes over the socket, which it reads and writes.
  explicit ParentLink(int descriptor, Reading reading = Reading::WhenReady);
  /// Takes over both: it reads the first and writes the second, pipes or sockets. A process that writes a pipe ignores
  /// SIGPIPE from then on, unless it handles it, so that writing to a side that has gone fails instead of ending it.
  ParentLink(int reading, int writing, Reading how);
  ParentLink(const ParentLink&) = delete;
  ParentLink& operator=(const ParentLink&) = delete;
  ~ParentLink();

  /// What it reads.
  int Descriptor() const { return descriptor_; }
  /// What it writes.
  int WritingDescriptor() const { return writing_; }
  /// False when the other end has gone.
  bool Send(std::string_view message) const;
  /// The messages in order, in one write.
  bool Send(const std::vector<std::string>& messages) const;
  /// A message made of pieces, which go out framed as one without being copied together.
  using Pieces = std::vector<std::string_view>;
  /// The same for messages of pieces, whose bytes must last until it returns.
  bool Send(const std::vector<Pieces>& messages) const;
  /// Nothing when the other end has gone.
  std::optional<std::string> Receive() const;
  /// The same without a copy: the bytes stay in the link's buffer, and last until the next Receive of either kind.
  std::optional<std::string_view> ReceiveInPlace() const;
  /// A whole message has been read ahead, so that Receive gives it without waiting.
  bool HasMessage() const;

  /// For a loop that reads the descriptor by itself: where the next bytes go, and then how many came there.
  std::span<char> Room() const;
  void Arrived(size_t size) const;

 private:
  /// Reads until that much is ahead.
  bool fill(size_t size) const;
  void releaseLargeRoom() const;
  size_t ahead() const { return end_ - start_; }

  /// Makes room for that much more to be read ahead.
  void reserve(size_t size) const;

  int descriptor_;
  int writing_;
  /// A socket is written with send, which is told not to raise SIGPIPE; a pipe with writev.
  bool writesSocket_;
  Reading reading_;
  /// A pipe read after waiting: its descriptor blocks.
  bool waitsInRead_ = false;
  /// The last read took all that had come, so the next is waited for first.
  mutable bool drained_ = true;
  // What has been read but not yet received is buffer_[start_, end_).
  mutable std::unique_ptr<char[]> buffer_;
  mutable size_t capacity_ = 0;
  mutable size_t start_ = 0;
  mutable size_t end_ = 0;
};

/// What a sandbox under test control has sent to the test's realtime connections. Its reply to each order is followed
/// by one more message that holds these, so that the bytes of a realtime message are not wrapped once more.
struct SocketEvent {
  int socket = 0;
  /// The sandbox has closed the connection; there is no message.
  bool closed = false;
  /// Within the bytes that were read.
  std::string_view message = {};
};

void AppendSocketEvent(std::string& events, int socket, bool closed, std::string_view message = {});

/// The events as AppendSocketEvent would write them, gathered without copying the messages: a battle's replies are
/// kilobytes, and the link writes them from where they are.
class SocketEvents {
 public:
  void Add(int socket, bool closed, std::string message = {});
  bool IsEmpty() const { return events_.empty(); }
  /// The pieces of the one message that holds them all, good while this lives unchanged.
  ParentLink::Pieces Pieces() const;

  /// A socket, whether it closed, and the message's size.
  static constexpr size_t kHeadSize = 4 + 1 + 4;
  /// What an order of a battle sends both players: a few messages.
  static constexpr size_t kUsualEvents = 8;

 private:
  struct Event {
    std::array<char, kHeadSize> head;
    std::string message;
  };
  std::vector<Event> events_;
};
/// Throws std::runtime_error for bytes that are cut off.
std::vector<SocketEvent> ReadSocketEvents(std::string_view events);

}  // namespace vorn::sandbox
