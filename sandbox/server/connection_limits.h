#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/net/message_socket.h"

namespace vorn::sandbox {

/// How long a connection has for its first request or its login from its accepting, and an HTTP connection for each
/// later request from its first byte. An HTTP connection that keeps quiet so long after an answer is closed too, as an
/// idle one; a logged-in realtime connection never is.
inline constexpr std::chrono::seconds kUnfinishedTime{5};
/// The realtime connections that one client holds at most at once: the chat's, the guild's and a guild battle's. When
/// the descriptors run short, those of a caller that holds more make room first.
inline constexpr size_t kConnectionsOfAClient = 3;
/// The HTTP connections that the game's client keeps to the sandbox at most: the bound for one host that it gives its
/// HTTP library (`kMaxConnectionsPerHost`, src/engine/net/http_client.cpp).
inline constexpr size_t kHttpConnectionsOfAClient = 8;
/// The connections, HTTP and realtime, that one caller may hold: what two of a player's devices hold at once. Past it
/// the caller's own oldest is closed, an idle one first, so that a caller who opens many holds no more of the
/// descriptors than a player.
inline constexpr size_t kConnectionsOfACaller = 2 * (kHttpConnectionsOfAClient + kConnectionsOfAClient);

// The bytes that one connection and all of them may take. A realtime message's bound is the wire's, which the client
// keeps too.

/// An HTTP request's body: the largest that a client sends is a log of a few hundred kilobytes.
inline constexpr size_t kMostBodyBytes = 2 * kMaxMessageBytes;
/// What the requests and realtime messages that have not all come may hold together, over all the connections: room
/// for a few of the largest bodies at once. Past it, the one that has been coming longest goes first: an honest
/// request comes at once, however large, where a flood sits on what it sent.
inline constexpr size_t kMostUnfinishedBytes = 4 * kMostBodyBytes;
/// What may wait to be sent to one realtime connection behind the message that is being written, which may have any
/// size the wire allows: many times what a reading client lets gather, a fraction of what all may hold. An HTTP
/// connection has only the answer that is being written.
inline constexpr size_t kMostUnsentBytesEach = 1 << 20;
/// What of the messages that a reader may go without (the chat lines and notices that others send) waits for one
/// realtime connection at most: past it the oldest are left out, so that a slow reader loses some news rather than its
/// connection, and finds the latest when it reads again. Half of a share: a reader that reads keeps up with a burst.
inline constexpr size_t kMostDroppableBytesEach = kMostUnsentBytesEach / 2;
/// What may wait to be sent to all of them together, realtime messages and HTTP answers. Past it, the connection that
/// has taken nothing for longest loses what it may go without, and when it has nothing of that, is closed: a client
/// that reads takes its messages as they come, where one that has stopped reading takes none. What lies in a socket is
/// not taken until the client has it.
inline constexpr size_t kMostUnsentBytes = 16 * kMostUnsentBytesEach;
static_assert(kMostUnsentBytes >= 2 * kMaxMessageBytes, "room for the largest message beside a crowd of others");
/// Descriptors that connections leave free, for the store, the files served and the parent's pipe.
inline constexpr int kReservedDescriptors = 64;

/// How many connections a process with that many descriptors may have open, short of kReservedDescriptors.
size_t MostConnections(size_t descriptors);

class ConnectionLimits;

/// How many connections the limits of this process have closed, by the cause, which the test control tells: a test
/// waits for the one that it checks.
struct Closings {
  /// Their time for a request or a login was up.
  size_t late = 0;
  /// To make room for a new one when the descriptors ran short.
  size_t forRoom = 0;
  /// For the bytes of an unfinished request or message.
  size_t forHeldBytes = 0;
  /// For what waited to be sent to them.
  size_t forUnsentBytes = 0;
  /// For a newer connection of a caller that held kConnectionsOfACaller.
  size_t forCaller = 0;
};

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
  /// So many bytes wait to be sent to it, of which `writing` are of the message being written. False when the
  /// connection has to end for them, as it must at once.
  bool Queue(size_t waiting, size_t writing);
  /// Its requests now come from the caller, who past kConnectionsOfACaller gives up its oldest other connection, one
  /// that holds no request or message on its way and has nothing waiting to be sent first.
  void Belong(const std::string& caller);

  /// Ends the connection at once, without calling back: it may be called while a command sends.
  std::function<void()> cut;
  /// Leaves out what waits for it that its reader may go without, and gives how many bytes that was, without calling
  /// back. Without this, all that waits must go.
  std::function<size_t()> spare;
  /// The caller that a realtime connection has logged in as, or empty until it has: a player's connections to every
  /// zone, of each of its accounts, have the same. Until then, or without this, its time runs.
  std::function<std::string()> loggedInAs;
  /// How many of the bytes written to its socket the client has not taken yet. A write is done once its bytes are in
  /// the socket, which takes them whether the client reads or not, and the loop hears even of that only when it next
  /// turns to the connection. Without this, what is written counts as taken.
  std::function<size_t()> untaken;

 private:
  friend class ConnectionLimits;

  ConnectionLimits& limits_;
  std::list<Connection*>::iterator place_;
  /// Counts the connections in the order of their accepting.
  const size_t number_;
  /// Counts the waits, so that an earlier one's time is known to be over.
  size_t wait_ = 0;
  size_t held_ = 0;
  /// When the bytes that it holds began to come.
  std::chrono::steady_clock::time_point holdingSince_{};
  /// Whether the client has taken some of what it was given since it was last looked at, now that `waiting` bytes wait.
  bool took(size_t waiting);
  /// Whether the client has taken some of what it was given since it was last looked at, or all that was written to its
  /// socket: then it waits for the loop, not the loop for it.
  bool isTaking();
  /// Leaves out what it may go without, as `spare` does, and counts it as never sent; false when there was none.
  bool leaveOutSpared();

  size_t unsent_ = 0;
  /// What waited for it and lay untaken in its socket when it was last looked at.
  size_t pending_ = 0;
  /// When it last took some of what waits for it, or when that began to wait.
  std::chrono::steady_clock::time_point takenSince_{};
  bool settled_ = false;
  bool closed_ = false;
  /// Whom its requests come from, once one has been served or it has logged in; empty before.
  std::string caller_;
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
  /// Ends a connection to make room for a new one: the oldest of the caller that holds the most realtime connections,
  /// if that is more than kConnectionsOfAClient, or else the one that has waited longest for its request or its
  /// login. However long they keep quiet or often they ping, the connections of a client are left alone. False when
  /// none may go.
  bool CloseToMakeRoom();

  size_t OpenCount() const { return open_; }
  size_t HeldBytes() const { return held_; }
  size_t UnsentBytes() const { return unsent_; }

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
  /// The same for the bytes that wait to be sent, at `now`, with those that have taken nothing for longest.
  bool fitUnsent(Connection& arriving, Clock::time_point now);
  /// Whether a connection that has held its share longest is moving nevertheless, found at `now`, and what makes the
  /// total smaller without ending any.
  struct Asking {
    Clock::time_point now{};
    bool (*moving)(Connection&) = nullptr;
    bool (ConnectionLimits::*spare)() = nullptr;
  };
  /// Leaves out what the readers may go without, of the one that has taken nothing for longest first, until the bytes
  /// that wait to be sent fit; false when there was nothing of that.
  bool spareUnsent();
  /// Ends the connections that hold a share of the total, the one that has held it since the earliest first, until the
  /// total is within `most`; false when `arriving` is among them. One found moving when it comes first holds its share
  /// since the asking instead, so that when all are, the one that came first goes after all. None goes while what the
  /// readers may go without can be left out instead.
  bool makeRoom(Connection& arriving, size_t ConnectionLimits::*total, size_t most, size_t Connection::*share,
                Clock::time_point Connection::*since, Asking asking, size_t Closings::*cause);
  /// Ends the oldest realtime connection of the caller that holds the most, if that is more than kConnectionsOfAClient.
  bool closeCrowding();
  /// Counts the connection as the caller's, and ends the caller's oldest other one, an idle one first, past
  /// kConnectionsOfACaller.
  void belong(Connection& connection, const std::string& caller);
  /// Counts the connection as nobody's.
  void leaveCaller(Connection& connection);
  /// Gives back what it takes, and ends it unless it ends itself; counts it under the cause, if it has one.
  void close(Connection& connection, size_t Closings::*cause, bool endsItself = false);

  std::list<Connection*> all_;
  /// In the order of their start, as all last the same.
  std::deque<Waiting> waiting_;
  size_t open_ = 0;
  size_t admitted_ = 0;
  size_t held_ = 0;
  size_t unsent_ = 0;
  /// How many open connections each caller holds.
  std::unordered_map<std::string, size_t> callers_;
};

}  // namespace vorn::sandbox
