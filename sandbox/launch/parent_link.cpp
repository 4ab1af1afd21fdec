#include "sandbox/launch/parent_link.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

namespace vorn::sandbox {
namespace {

using Size = uint32_t;

/// Room for the largest replies of a battle in one read: a change of turn and what both players hear of it.
constexpr size_t kReadAhead = 256 << 10;
/// The least room that a loop which reads by itself is given.
constexpr size_t kLeastRoom = 64 << 10;

/// Reading and writing a socket do not block but wait in poll: a reader blocked in read() on a socket is woken each
/// time the other side takes what was written to it, only to find nothing and sleep again. A pipe wakes its reader
/// only for what is written, so a pipe that is read after waiting blocks in the read.
bool waitUntilReady(int descriptor, short event) {
  pollfd awaited{descriptor, event, 0};
  return TEMP_FAILURE_RETRY(poll(&awaited, 1, -1)) > 0;
}

bool waitedUntilReady(int descriptor, short event) { return errno == EAGAIN && waitUntilReady(descriptor, event); }

bool isSocket(int descriptor) {
  struct stat status {};
  return fstat(descriptor, &status) == 0 && S_ISSOCK(status.st_mode);
}

void setNonBlocking(int descriptor) { fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK); }

/// Writing to a pipe whose reader has gone fails rather than ending this process, unless it handles SIGPIPE itself.
void ignoreBrokenPipes() {
  struct sigaction current {};
  if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) std::signal(SIGPIPE, SIG_IGN);
}

ssize_t gather(int descriptor, bool socket, const iovec* pieces, size_t count) {
  if (!socket) return TEMP_FAILURE_RETRY(writev(descriptor, pieces, static_cast<int>(count)));
  msghdr header{};
  header.msg_iov = const_cast<iovec*>(pieces);
  header.msg_iovlen = count;
  return TEMP_FAILURE_RETRY(sendmsg(descriptor, &header, MSG_NOSIGNAL));
}

}  // namespace

ParentLink::ParentLink(int descriptor, Reading reading) : ParentLink(descriptor, descriptor, reading) {}

ParentLink::ParentLink(int reading, int writing, Reading how)
    : descriptor_(reading), writing_(writing), writesSocket_(isSocket(writing)), reading_(how) {
  waitsInRead_ = how == Reading::AfterWaiting && !isSocket(reading);
  if (!waitsInRead_) setNonBlocking(descriptor_);
  if (writing_ != descriptor_) setNonBlocking(writing_);
  if (!writesSocket_) ignoreBrokenPipes();
}

ParentLink::~ParentLink() {
  close(descriptor_);
  if (writing_ != descriptor_) close(writing_);
}

bool ParentLink::Send(std::string_view message) const { return Send(std::vector<Pieces>{{message}}); }

bool ParentLink::Send(const std::vector<std::string>& messages) const {
  std::vector<Pieces> whole;
  whole.reserve(messages.size());
  for (const std::string& message : messages) whole.push_back({message});
  return Send(whole);
}

bool ParentLink::Send(const std::vector<Pieces>& messages) const {
  // Gathered straight from the messages: a battle's replies are kilobytes, and are not copied once more to be framed.
  std::vector<Size> sizes(messages.size());
  std::vector<iovec> pieces;
  pieces.reserve(2 * messages.size());
  for (size_t index = 0; index < messages.size(); ++index) {
    size_t size = 0;
    for (const std::string_view piece : messages[index]) size += piece.size();
    sizes[index] = static_cast<Size>(size);
    pieces.push_back({&sizes[index], sizeof(Size)});
    for (const std::string_view piece : messages[index]) {
      if (!piece.empty()) pieces.push_back({const_cast<char*>(piece.data()), piece.size()});
    }
  }
  for (size_t next = 0; next < pieces.size();) {
    ssize_t sent =
        gather(writing_, writesSocket_, pieces.data() + next, std::min<size_t>(pieces.size() - next, IOV_MAX));
    if (sent < 0 && waitedUntilReady(writing_, POLLOUT)) continue;
    if (sent <= 0) return false;
    // Past the pieces that went whole, and into the one that went in part.
    for (; next < pieces.size() && static_cast<size_t>(sent) >= pieces[next].iov_len; ++next) {
      sent -= static_cast<ssize_t>(pieces[next].iov_len);
    }
    if (sent > 0) {
      pieces[next].iov_base = static_cast<char*>(pieces[next].iov_base) + sent;
      pieces[next].iov_len -= sent;
    }
  }
  return true;
}

std::optional<std::string> ParentLink::Receive() const {
  const std::optional<std::string_view> message = ReceiveInPlace();
  if (!message) return std::nullopt;
  std::string copy(*message);
  releaseLargeRoom();
  return copy;
}

std::optional<std::string_view> ParentLink::ReceiveInPlace() const {
  releaseLargeRoom();
  Size size = 0;
  if (!fill(sizeof size)) return std::nullopt;
  std::memcpy(&size, buffer_.get() + start_, sizeof size);
  if (!fill(sizeof size + size)) return std::nullopt;
  const std::string_view message(buffer_.get() + start_ + sizeof size, size);
  start_ += sizeof size + size;
  return message;
}

void ParentLink::releaseLargeRoom() const {
  // A file from the content host may be megabytes; the room for it is not kept once it has been taken.
  if (start_ == end_ && capacity_ > kReadAhead) {
    buffer_.reset();
    capacity_ = start_ = end_ = 0;
  }
}

bool ParentLink::HasMessage() const {
  Size size = 0;
  if (ahead() < sizeof size) return false;
  std::memcpy(&size, buffer_.get() + start_, sizeof size);
  return ahead() - sizeof size >= size;
}

std::span<char> ParentLink::Room() const {
  releaseLargeRoom();
  size_t wanted = ahead() + kLeastRoom;
  if (Size size = 0; ahead() >= sizeof size) {
    std::memcpy(&size, buffer_.get() + start_, sizeof size);
    wanted = std::max(wanted, sizeof size + size);
  }
  reserve(wanted);
  return {buffer_.get() + end_, capacity_ - end_};
}

void ParentLink::Arrived(size_t size) const { end_ += size; }

void ParentLink::reserve(size_t size) const {
  if (start_ == end_) start_ = end_ = 0;
  if (start_ > 0 && capacity_ - start_ < size) {
    std::memmove(buffer_.get(), buffer_.get() + start_, ahead());
    end_ -= std::exchange(start_, 0);
  }
  if (capacity_ - start_ < size || capacity_ < kReadAhead) {
    capacity_ = std::max({start_ + size, kReadAhead, capacity_ * 2});
    auto larger = std::make_unique_for_overwrite<char[]>(capacity_);
    if (end_ > 0) std::memcpy(larger.get(), buffer_.get(), end_);
    buffer_ = std::move(larger);
  }
}

bool ParentLink::fill(size_t size) const {
  while (ahead() < size) {
    reserve(size);
    const bool polls = reading_ == Reading::AfterWaiting && !waitsInRead_;
    if (polls && drained_ && !waitUntilReady(descriptor_, POLLIN)) return false;
    const size_t room = capacity_ - end_;
    const ssize_t received = TEMP_FAILURE_RETRY(read(descriptor_, buffer_.get() + end_, room));
    drained_ = received >= 0 && static_cast<size_t>(received) < room;
    if (received < 0 && waitedUntilReady(descriptor_, POLLIN)) continue;
    if (received <= 0) return false;
    end_ += received;
  }
  return true;
}

namespace {

template <typename Number>
Number takeNumber(std::string_view& rest) {
  Number number{};
  if (rest.size() < sizeof number) throw std::runtime_error("socket events cut off");
  std::memcpy(&number, rest.data(), sizeof number);
  rest.remove_prefix(sizeof number);
  return number;
}

/// The socket, whether it closed, and the size of the message that follows.
std::array<char, SocketEvents::kHeadSize> headOf(int socket, bool closed, size_t size) {
  const auto socketNumber = static_cast<int32_t>(socket);
  const uint8_t closedByte = closed ? 1 : 0;
  const auto sizeNumber = static_cast<Size>(size);
  static_assert(SocketEvents::kHeadSize == sizeof socketNumber + sizeof closedByte + sizeof sizeNumber);
  std::array<char, SocketEvents::kHeadSize> head{};
  std::memcpy(head.data(), &socketNumber, sizeof socketNumber);
  std::memcpy(head.data() + sizeof socketNumber, &closedByte, sizeof closedByte);
  std::memcpy(head.data() + sizeof socketNumber + sizeof closedByte, &sizeNumber, sizeof sizeNumber);
  return head;
}

}  // namespace

void AppendSocketEvent(std::string& events, int socket, bool closed, std::string_view message) {
  const auto head = headOf(socket, closed, message.size());
  events.append(head.data(), head.size());
  events += message;
}

void SocketEvents::Add(int socket, bool closed, std::string message) {
  if (events_.empty()) events_.reserve(kUsualEvents);
  events_.push_back({headOf(socket, closed, message.size()), std::move(message)});
}

ParentLink::Pieces SocketEvents::Pieces() const {
  ParentLink::Pieces pieces;
  pieces.reserve(2 * events_.size());
  for (const Event& event : events_) {
    pieces.emplace_back(event.head.data(), event.head.size());
    pieces.emplace_back(event.message);
  }
  return pieces;
}

std::vector<SocketEvent> ReadSocketEvents(std::string_view events) {
  std::vector<SocketEvent> read;
  if (!events.empty()) read.reserve(SocketEvents::kUsualEvents);
  while (!events.empty()) {
    SocketEvent& event = read.emplace_back();
    event.socket = takeNumber<int32_t>(events);
    event.closed = takeNumber<uint8_t>(events) != 0;
    const Size size = takeNumber<Size>(events);
    if (events.size() < size) throw std::runtime_error("socket events cut off");
    event.message = events.substr(0, size);
    events.remove_prefix(size);
  }
  return read;
}

}  // namespace vorn::sandbox
