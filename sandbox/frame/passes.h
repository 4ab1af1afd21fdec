#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vorn::sandbox {

/// Secrets handed to a session, each good once and for a short while: the tokens that sign a command, the passes that
/// let a realtime connection log in. Kept in memory, by the system's clock, and looked up by their text, so that
/// issuing or redeeming one costs the same beside a hundred thousand as beside one. A session holds at most
/// `mostOfSession` and all of them together at most `most`; one more ends the session's oldest, or the oldest of the
/// session that holds the most, so that many sessions that each hold a crowd cannot end another's only one, and those
/// past their life go as later ones are issued.
class Passes {
 public:
  using Clock = std::chrono::steady_clock;

  Passes(Clock::duration life, size_t mostOfSession, size_t most);

  /// A new secret for the session that `session` names, standing for `holder`.
  std::string Issue(const std::string& session, const std::string& holder);
  /// The holder of a secret that is live, which it then no longer is; none for any other.
  std::optional<std::string> Redeem(const std::string& secret);
  /// The session that issued a live secret; empty for any other.
  std::string SessionOf(const std::string& secret) const;
  /// Ends every secret of the session, which has ended.
  void EndSession(const std::string& session);
  /// Makes the live secrets of one session the other's, within its bound: the session that takes its place on the
  /// same device.
  void HandOver(const std::string& from, const std::string& to);
  size_t Live() const { return passes_.size(); }
  /// How many texts of secrets are kept, live or gone, for a look at what the passes cost.
  size_t Kept() const;

 private:
  struct Pass {
    std::string session;
    std::string holder;
    Clock::time_point expiry;
  };
  /// The secrets of a session in the order of their issue, some of which may be gone, and how many are live. A few
  /// dozen at most, so a vector, which costs far less than a deque for the many sessions that hold one.
  struct Issued {
    std::vector<std::string> secrets;
    size_t live = 0;
  };

  void dropExpired(Clock::time_point now);
  /// Ends the oldest secrets of the session until `room` more fit within its bound.
  void makeRoom(const std::string& session, size_t room);
  /// Ends the oldest secret of the session that holds the most live ones.
  void dropFromFullest();
  void setLive(const std::string& session, Issued& issued, size_t live);
  void forget(std::unordered_map<std::string, Pass>::iterator pass);

  const Clock::duration life_;
  const size_t mostOfSession_;
  const size_t most_;
  std::unordered_map<std::string, Pass> passes_;
  std::unordered_map<std::string, Issued> ofSession_;
  /// Each session that holds live secrets, by how many.
  std::set<std::pair<size_t, std::string>> byLive_;
  /// Every secret in the order of its issue, which is the order of its expiry; some may be gone.
  std::deque<std::pair<Clock::time_point, std::string>> byExpiry_;
};

}  // namespace vorn::sandbox
