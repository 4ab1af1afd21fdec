/*
 * Keeps a listener's connections within bounds of time, bytes and descriptors, and picks which one
 * goes when a bound is passed. Each Connection reports its own waits and bytes; ConnectionLimits
 * keeps the totals, which must stay the exact sums of the shares of the open connections. Every
 * ending passes through close, which takes the shares out of the totals once. Nothing here locks,
 * so the calls must not overlap.
 */
#include "sandbox/server/connection_limits.h"

#include <sys/resource.h>

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

#include "sandbox/frame/test_orders.h"

namespace vorn::sandbox {
namespace {

Closings closings;

/// For a test that waits until the sandbox has closed a connection for the cause that it checks.
const TestOrder kClosings{"connection_closings", [](const RealtimeObject&, const RealtimeObject& reply) {
                            reply.PutLong("late", static_cast<int64_t>(closings.late))
                                .PutLong("for_room", static_cast<int64_t>(closings.forRoom))
                                .PutLong("for_held_bytes", static_cast<int64_t>(closings.forHeldBytes))
                                .PutLong("for_unsent_bytes", static_cast<int64_t>(closings.forUnsentBytes))
                                .PutLong("for_caller", static_cast<int64_t>(closings.forCaller));
                          }};

}  // namespace

// The number comes from a count that never falls, unlike open_, so it gives the order of accepting
// for good. The list iterator stays valid while others are erased.
Connection::Connection(ConnectionLimits& limits) : limits_(limits), number_(limits.admitted_++) {
  place_ = limits_.all_.insert(limits_.all_.end(), this);
  ++limits_.open_;
}

Connection::~Connection() {
  limits_.all_.erase(place_);
  // No cut here: the object is already going. One that was closed earlier has given back its
  // shares and must not do so twice.
  if (!closed_) limits_.close(*this, nullptr, /*endsItself=*/true);
}

void Connection::Wait() {
  if (closed_) return;
  // Earlier entries stay in the queue, but the raised number makes them stale. With waits begun at
  // 0 s and 3 s, the first entry is skipped at 5 s and the second falls due at 8 s.
  limits_.waiting_.push_back({ConnectionLimits::Clock::now(), weak_from_this(), ++wait_});
}

bool Connection::Hold(size_t bytes) {
  if (closed_) return false;
  // Only the first bytes set the time; a request that grows keeps its start, and so its place
  // among the longest.
  if (held_ == 0 && bytes > 0) holdingSince_ = ConnectionLimits::Clock::now();
  // `bytes` replaces the old share rather than adding to it: a total of 900 with 300 of its own
  // becomes 1100 when it reports 500.
  limits_.held_ = limits_.held_ - held_ + bytes;
  held_ = bytes;
  return limits_.fit(*this);
}

// Needs unsent_ to hold the earlier figure still. With unsent_ 100 and pending_ 150, a report of
// 130 waiting and 40 untaken gives 180 against 170, so 10 were taken. Bytes that merely move into
// the socket change neither side.
bool Connection::took(size_t waiting) {
  // What waits grows only by what is sent, and shrinks only by what goes into the socket.
  const size_t given = pending_ + (waiting > unsent_ ? waiting - unsent_ : 0);
  pending_ = waiting + (untaken ? untaken() : 0);
  return pending_ < given;
}

bool Connection::isTaking() {
  if (!untaken) return false;
  const bool tookSome = took(unsent_);
  // took has just refreshed pending_, so the two are equal exactly when nothing lies untaken in
  // the socket.
  return tookSome || pending_ == unsent_;
}

bool Connection::leaveOutSpared() {
  const size_t freed = spare ? std::min(spare(), unsent_) : 0;
  limits_.unsent_ -= freed;
  unsent_ -= freed;
  // Otherwise the next look would mistake the bytes left out for bytes that the client took.
  pending_ -= std::min(freed, pending_);
  return freed > 0;
}

bool Connection::Queue(size_t waiting, size_t writing) {
  if (closed_) return false;
  const ConnectionLimits::Clock::time_point now = ConnectionLimits::Clock::now();
  // Read before took, which overwrites pending_.
  const bool began = pending_ == 0;
  if (took(waiting) || began) takenSince_ = now;
  limits_.unsent_ = limits_.unsent_ - unsent_ + waiting;
  unsent_ = waiting;
  // `writing` is part of `waiting`, so this cannot wrap: 1.5 MiB waiting with 1 MiB being written
  // counts as 0.5 MiB.
  if (waiting - writing > kMostUnsentBytesEach) {
    limits_.close(*this, &Closings::forUnsentBytes, /*endsItself=*/true);
    return false;
  }
  return limits_.fitUnsent(*this, now);
}

void Connection::Belong(const std::string& caller) {
  if (closed_ || caller == caller_) return;
  limits_.belong(*this, caller);
}

std::shared_ptr<Connection> ConnectionLimits::Admit() {
  auto connection = std::make_shared<Connection>(*this);
  // Not possible in the constructor, as weak_from_this is empty until a shared_ptr owns the
  // object.
  connection->Wait();
  return connection;
}

std::shared_ptr<Connection> ConnectionLimits::stillWaiting(const Waiting& waiting) {
  std::shared_ptr<Connection> connection = waiting.connection.lock();
  if (!connection || connection->closed_ || connection->settled_ || connection->wait_ != waiting.wait) return nullptr;
  // Asked only now, as nothing tells the listener of a login.
  if (connection->loggedInAs && !connection->loggedInAs().empty()) {
    // Lasting: a connection once found logged in is not timed again.
    connection->settled_ = true;
    return nullptr;
  }
  return connection;
}

void ConnectionLimits::CloseLate() {
  const Clock::time_point now = Clock::now();
  // The entries lie in the order of their start, so the first that is young enough ends the
  // search.
  while (!waiting_.empty() && now - waiting_.front().since >= kUnfinishedTime) {
    const Waiting late = waiting_.front();
    waiting_.pop_front();
    if (const std::shared_ptr<Connection> connection = stillWaiting(late)) close(*connection, &Closings::late);
  }
}

size_t MostConnections(size_t descriptors) {
  // Of 1024 descriptors 960 may be connections; of 100, where 64 would be too large a part, half
  // are kept back and 50 remain.
  return descriptors - std::min(descriptors / 2, static_cast<size_t>(kReservedDescriptors));
}

bool ConnectionLimits::Full() const {
  rlimit descriptors{};
  // An unknown or unlimited number of descriptors counts as never full.
  if (getrlimit(RLIMIT_NOFILE, &descriptors) != 0 || descriptors.rlim_cur == RLIM_INFINITY) return false;
  return open_ >= MostConnections(std::min<rlim_t>(descriptors.rlim_cur, std::numeric_limits<int>::max()));
}

bool ConnectionLimits::CloseToMakeRoom() {
  // Before any that waits, which may be an honest request on its way.
  if (closeCrowding()) return true;
  while (!waiting_.empty()) {
    const Waiting longest = waiting_.front();
    waiting_.pop_front();
    if (const std::shared_ptr<Connection> connection = stillWaiting(longest)) {
      close(*connection, &Closings::forRoom);
      return true;
    }
  }
  return false;
}

bool ConnectionLimits::closeCrowding() {
  struct Crowd {
    size_t count = 0;
    Connection* oldest = nullptr;
  };
  std::unordered_map<std::string, Crowd> callers;
  // Points into the map, whose elements stay where they are when it grows.
  const Crowd* most = nullptr;
  for (Connection* each : all_) {
    if (each->closed_ || !each->loggedInAs) continue;
    const std::string caller = each->loggedInAs();
    if (caller.empty()) continue;
    Crowd& crowd = callers[caller];
    if (crowd.count++ == 0) crowd.oldest = each;
    const bool more = !most || crowd.count > most->count;
    // Of callers with equally many, the one whose oldest connection was accepted first is chosen.
    if (more || (crowd.count == most->count && crowd.oldest->number_ < most->oldest->number_)) most = &crowd;
  }
  if (!most || most->count <= kConnectionsOfAClient) return false;
  close(*most->oldest, &Closings::forRoom);
  return true;
}

void ConnectionLimits::belong(Connection& connection, const std::string& caller) {
  leaveCaller(connection);
  connection.caller_ = caller;
  // The bound is 2 * (8 + 3) = 22, so the 23rd connection costs an older one. The count covers
  // open connections only, so the search below is sure to find another.
  if (++callers_[caller] <= kConnectionsOfACaller) return;
  // In the order of their accepting; one that is idle before one that has a request or a message on its way, whose
  // client would lose it.
  Connection* oldest = nullptr;
  for (Connection* each : all_) {
    if (each == &connection || each->closed_ || each->caller_ != caller) continue;
    if (each->held_ == 0 && each->unsent_ == 0) {
      oldest = each;
      break;
    }
    if (!oldest) oldest = each;
  }
  close(*oldest, &Closings::forCaller);
}

void ConnectionLimits::leaveCaller(Connection& connection) {
  if (connection.caller_.empty()) return;
  // Erased at zero, so that the map holds no callers that have left.
  if (--callers_[connection.caller_] == 0) callers_.erase(connection.caller_);
  connection.caller_.clear();
}

bool ConnectionLimits::fit(Connection& arriving) {
  return makeRoom(arriving, &ConnectionLimits::held_, kMostUnfinishedBytes, &Connection::held_,
                  &Connection::holdingSince_, Asking{}, &Closings::forHeldBytes);
}

bool ConnectionLimits::fitUnsent(Connection& arriving, Clock::time_point now) {
  // The loop may not have heard for long of what a client took: it is asked before it goes.
  return makeRoom(arriving, &ConnectionLimits::unsent_, kMostUnsentBytes, &Connection::unsent_,
                  &Connection::takenSince_,
                  {now, [](Connection& connection) { return connection.isTaking(); }, &ConnectionLimits::spareUnsent},
                  &Closings::forUnsentBytes);
}

bool ConnectionLimits::spareUnsent() {
  std::vector<Connection*> holding;
  for (Connection* each : all_) {
    if (each->unsent_ > 0) holding.push_back(each);
  }
  std::ranges::stable_sort(holding, {}, &Connection::takenSince_);
  bool spared = false;
  for (Connection* each : holding) {
    if (unsent_ <= kMostUnsentBytes) break;
    // The call stands first so that it is made even when something was spared before.
    spared = each->leaveOutSpared() || spared;
  }
  return spared;
}

bool ConnectionLimits::makeRoom(Connection& arriving, size_t ConnectionLimits::*total, size_t most,
                                size_t Connection::*share, Clock::time_point Connection::*since, Asking asking,
                                size_t Closings::*cause) {
  while (this->*total > most) {
    // In the order of their accepting, so that of two that began at once the earlier goes.
    Connection* longest = nullptr;
    // Finds one for certain: a total above the bound means that some share is above zero.
    for (Connection* each : all_) {
      if (each->*share > 0 && (!longest || each->*since < longest->*since)) longest = each;
    }
    if (asking.moving && longest->*since < asking.now && asking.moving(*longest)) {
      // Each is excused once per call at most, since its time is now no longer before
      // `asking.now`; so the loop ends.
      longest->*since = asking.now;
      continue;
    }
    if (asking.spare && (this->*asking.spare)()) continue;
    if (longest == &arriving) {
      close(arriving, cause, /*endsItself=*/true);
      return false;
    }
    close(*longest, cause);
  }
  return true;
}

void ConnectionLimits::close(Connection& connection, size_t Closings::*cause, bool endsItself) {
  if (cause) ++(closings.*cause);
  // Set before the cut, so that calls it sets off return early and take nothing off the totals
  // again. The connection stays in all_ until it is destroyed, which is why searches there pass
  // over closed ones or empty shares.
  connection.closed_ = true;
  held_ -= connection.held_;
  connection.held_ = 0;
  unsent_ -= connection.unsent_;
  connection.unsent_ = 0;
  leaveCaller(connection);
  --open_;
  if (endsItself || !connection.cut) return;
  // Whatever the cut sets off, the connection outlives it.
  const std::shared_ptr<Connection> kept = connection.weak_from_this().lock();
  connection.cut();
}

}  // namespace vorn::sandbox
