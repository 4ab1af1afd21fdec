#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <memory>

namespace vorn::sandbox {

/// How long a connection has for its first request or its login from its accepting, and an HTTP connection for each
/// later request from its first byte. An HTTP connection that keeps quiet so long after an answer is closed too, as an
/// idle one; a logged-in realtime connection never is.
inline constexpr std::chrono::seconds kUnfinishedTime{5};
/// What the requests and realtime messages that have not all come may hold together, over all the connections: room
/// for a few of the largest bodies at once, where the client's own run to a few hundred kilobytes. Past it, the one
/// that has been coming longest goes first: an honest request comes at once, however large, where a flood sits on
/// what it sent.
inline constexpr size_t kMostUnfinishedBytes = 32 << 20;
/// Descriptors that connections leave free, for the store, the files served and the parent's pipe.
inline constexpr int kReservedDescriptors = 64;

class ConnectionLimits;

/// An accepted connection as the limits know it, HTTP or realtime. Whatever serves the connection owns it for as long
/// as its socket is open.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  explicit Connection(ConnectionLimits& limits);
  Connection(const Connection&) = delete;
  ~Connection();

  /// Its time for the next request starts now.
  void Wait();
  /// The request or message that is coming holds that many bytes, or none once it is whole. False when the connection
  /// has to end for them, as it must at once.
  bool Hold(size_t bytes);

  /// Ends the connection at once.
  std::function<void()> cut;
  /// Whether a realtime connection has logged in. Until it has, or without this, its time runs.
  std::function<bool()> isLoggedIn;

 private:
  friend class ConnectionLimits;

  ConnectionLimits& limits_;
  std::list<Connection*>::iterator place_;
  /// Counts the waits, so that an earlier one's time is known to be over.
  size_t wait_ = 0;
  size_t held_ = 0;
  /// When the bytes that it holds began to come.
  std::chrono::steady_clock::time_point holdingSince_{};
  bool settled_ = false;
  bool closed_ = false;
};

/// What all the connections of a listener may take together: time, bytes and descriptors.
class ConnectionLimits {
 public:
  using Clock = std::chrono::steady_clock;

  ConnectionLimits() = default;
  ConnectionLimits(const ConnectionLimits&) = delete;

  /// A newly accepted connection, whose time starts now.
  std::shared_ptr<Connection> Admit();
  /// Ends those whose time is up.
  void CloseLate();
  /// Whether the connections take up every descriptor that they may, which stays kReservedDescriptors below the
  /// process's limit.
  bool Full() const;
  /// Ends the connection that has waited longest for its request or its login, to make room for a new one; false when
  /// none waits.
  bool CloseLongestWaiting();

  size_t OpenCount() const { return open_; }
  size_t HeldBytes() const { return held_; }

 private:
  friend class Connection;

  struct Waiting {
    Clock::time_point since;
    std::weak_ptr<Connection> connection;
    size_t wait;
  };

  /// The connection if this is its latest wait and it has not logged in meanwhile.
  static std::shared_ptr<Connection> stillWaiting(const Waiting& waiting);
  /// Ends the connections that have held their bytes longest until the bytes fit; false when `arriving` is among them.
  bool fit(Connection& arriving);
  /// Gives back what it takes, and ends it unless it ends itself.
  void close(Connection& connection, bool endsItself = false);

  std::list<Connection*> all_;
  /// In the order of their start, as all last the same.
  std::deque<Waiting> waiting_;
  size_t open_ = 0;
  size_t held_ = 0;
};

}  // namespace vorn::sandbox
