#pragma once

// The framing of messages, shared by both ends of a connection. Slow to compile: for transport sources only.

#include <linux/sockios.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <boost/endian/buffers.hpp>
#include <deque>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "engine/net/message_socket.h"

namespace vorn {

/// How many of the bytes written to the socket the other end has not taken yet: those that wait in the socket to be
/// sent, and those sent that it has not acknowledged.
inline size_t BytesNotYetTaken(boost::asio::ip::tcp::socket& socket) {
  int waiting = 0;
  if (!socket.is_open() || ioctl(socket.native_handle(), SIOCOUTQ, &waiting) != 0) return 0;
  return static_cast<size_t>(std::max(waiting, 0));
}

/// An open connection that carries whole messages. It keeps itself alive while it reads or writes.
class Channel : public std::enable_shared_from_this<Channel> {
 public:
  using ErrorCode = boost::system::error_code;
  using EventHandler = std::function<void(SocketEvent)>;

  virtual ~Channel() = default;

  /// Reports every message and then, unless Close comes first, the end of the connection.
  void Start(EventHandler handler) {
    handler_ = std::move(handler);
    read();
  }

  void Send(std::string message, Sparing sparing = Sparing::kNone) {
    if (closing_) return;
    if (sparing == Sparing::kMerged && waitsAlready(message)) return;
    unsentBytes_ += message.size();
    if (sparing == Sparing::kDropped) droppableBytes_ += message.size();
    outbox_.push_back({std::move(message), sparing});
    leaveOutDroppable(mostDroppableBytes_);
    if (outbox_.size() == 1) write(outbox_.front().bytes);
    if (unsentBytes_ > kMaxUnsentBytes || !toldWaiting()) Drop();
  }

  /// The droppable messages that may wait at once, besides the one being written; past it the oldest are left out.
  /// Without this, they all wait.
  void KeepDroppableUpTo(size_t bytes) { mostDroppableBytes_ = bytes; }
  /// Leaves out every droppable message that waits behind the one being written, and gives how many bytes they held.
  /// It tells no watcher, so that a watcher may call it.
  size_t LeaveOutDroppable() {
    const size_t before = unsentBytes_;
    leaveOutDroppable(0);
    return before - unsentBytes_;
  }

  /// Makes the channel read no further after each message that it reports until it is told to with ReadOn: for an owner
  /// that serves the messages later, in turns of its own, so that a connection has one whole message at a time waiting.
  void ReadWhenAsked() { readsWhenAsked_ = true; }
  /// Reads the next message, once the owner has served one that it was told of while the channel reads when asked.
  void ReadOn() {
    if (handler_) read();
  }

  /// Ends the connection once all that was sent has gone out.
  void Close() {
    closing_ = true;
    handler_ = nullptr;
    if (outbox_.empty()) shutDown();
  }

  /// Ends the connection at once, with whatever it still had to send. Its end is reported later, by the pending read,
  /// so that this never calls back and may be called from anywhere, Send and the handler included.
  void Drop() {
    closing_ = true;
    shutDown();
  }

  /// How many of the bytes written to the socket the other end has not taken yet. A write is done once its bytes are in
  /// the socket, and the channel hears of it only when its loop next turns to it.
  virtual size_t UntakenBytes() = 0;

  /// Told, as the bytes of a message come in, how many the unfinished message holds, and 0 once it is whole; false
  /// ends the connection. Kept for as long as the channel lives.
  void WatchReading(std::function<bool(size_t)> holding) { holding_ = std::move(holding); }
  /// Told, whenever what waits to be sent changes, how many bytes wait and how many of them are of the message being
  /// written; false drops the connection. Kept for as long as the channel lives.
  void WatchWriting(std::function<bool(size_t waiting, size_t writing)> waiting) { waiting_ = std::move(waiting); }

 protected:
  using Completion = std::function<void(ErrorCode, size_t)>;

  /// A completion that ends the connection on an error and otherwise takes the next step.
  Completion then(std::function<void()> step) {
    return thenSized([step = std::move(step)](size_t) { step(); });
  }

  /// The same, with a step that takes the number of bytes moved.
  Completion thenSized(std::function<void(size_t)> step) {
    return [self = shared_from_this(), step = std::move(step)](ErrorCode error, size_t size) {
      if (error) return self->fail(error.message());
      step(size);
    };
  }

  /// The room for a message grows with its bytes, doubling from this: a message that announces its length is given no
  /// room before its bytes arrive.
  static constexpr size_t kFirstReadStep = 4 << 10;

  /// Whether the unfinished message may hold so many bytes. When it may not, the channel has failed.
  bool holding(size_t bytes) {
    if (!holding_ || holding_(bytes)) return true;
    fail("too many bytes of unfinished messages");
    return false;
  }

  void received(std::string message) {
    if (!holding(0)) return;
    // A copy, because the handler may close the channel.
    if (const EventHandler handler = handler_) handler({SocketEvent::Kind::Message, std::move(message)});
    // Without a handler nobody is told of the end; with one, even a dropped line reads on, to report it.
    if (handler_ && !readsWhenAsked_) read();
  }

  void written() {
    forget(outbox_.front());
    outbox_.pop_front();
    toldWaiting();
    if (!outbox_.empty()) return write(outbox_.front().bytes);
    if (closing_) shutDown();
  }

  void fail(const std::string& reason) {
    closing_ = true;
    shutDown();
    if (const EventHandler handler = std::exchange(handler_, nullptr)) handler({SocketEvent::Kind::Closed, reason});
  }

 private:
  static constexpr size_t kMaxUnsentBytes = 8 * kMaxMessageBytes;

  struct Outgoing {
    std::string bytes;
    Sparing sparing;
  };

  bool toldWaiting() const {
    return !waiting_ || waiting_(unsentBytes_, outbox_.empty() ? 0 : outbox_.front().bytes.size());
  }

  /// Whether the same bytes go out already, the message being written included: its reader has not seen it yet.
  bool waitsAlready(const std::string& message) const {
    return std::ranges::any_of(outbox_, [&](const Outgoing& waiting) { return waiting.bytes == message; });
  }

  void forget(const Outgoing& message) {
    unsentBytes_ -= message.bytes.size();
    if (message.sparing == Sparing::kDropped) droppableBytes_ -= message.bytes.size();
  }

  /// Leaves out the oldest droppable messages until those that wait fit in `most`; the one being written goes on.
  void leaveOutDroppable(size_t most) {
    auto next = outbox_.empty() ? outbox_.end() : std::next(outbox_.begin());
    while (droppableBytes_ > most && next != outbox_.end()) {
      if (next->sparing != Sparing::kDropped) {
        ++next;
        continue;
      }
      forget(*next);
      next = outbox_.erase(next);
    }
  }

  virtual void read() = 0;
  virtual void write(const std::string& message) = 0;
  virtual void shutDown() = 0;

  EventHandler handler_;
  std::function<bool(size_t)> holding_;
  std::function<bool(size_t, size_t)> waiting_;
  std::deque<Outgoing> outbox_;
  size_t unsentBytes_ = 0;
  /// Of the droppable messages in the outbox.
  size_t droppableBytes_ = 0;
  size_t mostDroppableBytes_ = std::numeric_limits<size_t>::max();
  bool closing_ = false;
  bool readsWhenAsked_ = false;
};

/// Each message follows its length, four bytes with the highest first.
class TcpChannel final : public Channel {
 public:
  explicit TcpChannel(boost::asio::ip::tcp::socket socket) : socket_(std::move(socket)) {}

  size_t UntakenBytes() override { return BytesNotYetTaken(socket_); }

 private:
  void read() override {
    boost::asio::async_read(socket_, boost::asio::buffer(&readSize_, sizeof readSize_), then([this] { readBody(); }));
  }

  void readBody() {
    if (readSize_.value() > kMaxMessageBytes) return fail("message too long");
    incoming_.clear();
    arrived_ = 0;
    readMore();
  }

  void readMore() {
    const size_t size = readSize_.value();
    if (arrived_ == size) return received(std::move(incoming_));
    if (incoming_.size() == arrived_) incoming_.resize(std::min(size, arrived_ + std::max(arrived_, kFirstReadStep)));
    const auto room = boost::asio::buffer(incoming_.data() + arrived_, incoming_.size() - arrived_);
    socket_.async_read_some(room, thenSized([this](size_t moved) {
                              arrived_ += moved;
                              if (arrived_ == readSize_.value() || holding(incoming_.size())) readMore();
                            }));
  }

  void write(const std::string& message) override {
    writeSize_ = static_cast<uint32_t>(message.size());
    const std::array<boost::asio::const_buffer, 2> frame{boost::asio::buffer(&writeSize_, sizeof writeSize_),
                                                         boost::asio::buffer(message)};
    boost::asio::async_write(socket_, frame, then([this] { written(); }));
  }

  void shutDown() override {
    ErrorCode ignored;
    socket_.close(ignored);
  }

  boost::asio::ip::tcp::socket socket_;
  boost::endian::big_uint32_buf_t readSize_{};
  boost::endian::big_uint32_buf_t writeSize_{};
  std::string incoming_;
  /// Of the message being read.
  size_t arrived_ = 0;
};

/// Each message is one binary WebSocket message. The owner shakes hands on Stream() before it calls Start.
template <typename Layer>
class WebSocketChannel final : public Channel {
 public:
  template <typename... Args>
  explicit WebSocketChannel(Args&&... layerArgs) : stream_(std::forward<Args>(layerArgs)...) {
    stream_.binary(true);
    stream_.read_message_max(kMaxMessageBytes);
  }

  auto& Stream() { return stream_; }

  size_t UntakenBytes() override { return BytesNotYetTaken(boost::beast::get_lowest_layer(stream_)); }

 private:
  void read() override {
    // What a large message left behind is given back.
    incoming_.clear();
    incoming_.shrink_to_fit();
    readMore();
  }

  void readMore() {
    const size_t step = std::max(incoming_.size(), kFirstReadStep);
    stream_.async_read_some(incoming_, step, then([this] {
                              if (stream_.is_message_done()) {
                                return received(boost::beast::buffers_to_string(incoming_.data()));
                              }
                              if (holding(incoming_.size())) readMore();
                            }));
  }

  void write(const std::string& message) override {
    stream_.async_write(boost::asio::buffer(message), then([this] { written(); }));
  }

  void shutDown() override {
    ErrorCode ignored;
    boost::beast::get_lowest_layer(stream_).close(ignored);
  }

  boost::beast::websocket::stream<Layer, /*deflateSupported=*/false> stream_;
  boost::beast::flat_buffer incoming_;
};

}  // namespace vorn
