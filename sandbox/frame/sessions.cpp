#include "sandbox/frame/sessions.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>

#include "sandbox/frame/account.h"
#include "sandbox/frame/passes.h"
#include "sandbox/frame/registry.h"
#include "sandbox/frame/secrets.h"
#include "sandbox/frame/store.h"
#include "sandbox/frame/zone.h"

namespace vorn::sandbox {
namespace {

constexpr const char* kSessions = "sessions";
/// A session's last use is written again only once it is this old, so that every command does not save it.
constexpr int64_t kSeenStepSeconds = 60;
/// At most this many of the sessions least recently used are looked at at each login, and those long idle ended, which
/// keeps up with any rate of logins.
constexpr int kLookedAtAtLogin = 4;
/// Beside one pass for each zone that a client connects to, a session may hold this many more: a login tried again
/// before the pass of the first try has been used.
constexpr size_t kSpareZonePasses = 1;
/// The passes of all the sessions together: every zone login that the machine's players could have on the way at once.
constexpr size_t kMostZonePasses = 1 << 14;
constexpr std::chrono::minutes kTokenLife{5};
/// A session may hold this many tokens at once: one for each signed command that its client has in flight, and to
/// spare.
constexpr size_t kMostTokensOfSession = 32;
/// The tokens of all the sessions together: far more than the commands that all the players have in flight at once,
/// and few enough (some 30 MB when each is of a session of its own) that no caller can make the process hold more.
constexpr size_t kMostTokens = 1 << 16;
/// What a vouched pass names in place of a session: a key of its own for each, so that no bound of a session holds it.
constexpr std::string_view kVouched = "vouched ";

/// The sessions of each account, by the account that each names, oldest first.
const DocumentLookup kSessionsOfAccounts{kSessions, "$.account"};
/// Every session by its last use.
const DocumentOrder kSessionsByUse{kSessions, "$.seen", 0};

JsonMap sessionDocument(const std::string& key) { return Document(kSessions, key); }

Passes& zonePasses() {
  static Passes passes(std::chrono::seconds(kZonePassSeconds), Registered<Zone>().size() + kSpareZonePasses,
                       kMostZonePasses);
  return passes;
}

Passes& tokens() {
  static Passes passes(kTokenLife, kMostTokensOfSession, kMostTokens);
  return passes;
}

/// Idleness is the player's, in real time: a test that moves the sandbox's clock a week on leaves its sessions live.
int64_t now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int64_t nowInMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

/// The last use of each session that has been used lately, to the millisecond, beside the saved one, which is written
/// only once it is a minute old: the fifth login of an account chooses whom to end by it, and a device in constant use
/// must not pass for one left alone since its login. Each use stands beside the saved one that it was noted with, and
/// counts only while that is still the saved one. Kept in memory, since a store's last use of a session a minute
/// coarse is enough once the sandbox has started again. Each use names the session's user too, by which the listener
/// tells a player's requests apart before it serves them.
class RecentUses {
 public:
  void Note(const std::string& key, int64_t savedSeconds, const std::string& userId) {
    uses_[key] = {savedSeconds, nowInMilliseconds(), userId};
    if (uses_.size() >= 2 * keptAfterLastSweep_) sweep();
  }
  void Forget(const std::string& key) { uses_.erase(key); }
  /// The session's last use: the one noted here, unless the saved one has changed since.
  int64_t LastUseInMilliseconds(const std::string& key, int64_t savedSeconds) const {
    const auto found = uses_.find(key);
    const bool noted = found != uses_.end() && found->second.savedSeconds == savedSeconds;
    return std::max(savedSeconds * 1000, noted ? found->second.milliseconds : 0);
  }
  /// The user of a session used lately.
  std::optional<std::string> UserOf(const std::string& key) const {
    const auto found = uses_.find(key);
    return found == uses_.end() ? std::nullopt : std::optional<std::string>(found->second.userId);
  }

 private:
  struct Use {
    int64_t savedSeconds;
    int64_t milliseconds;
    std::string userId;
  };

  static constexpr size_t kLeastSwept = 1024;

  /// A use two steps old is left to the saved one, which holds it within a step: the sessions that a login then tells
  /// apart by it have both been left alone for minutes, and the one in use is among neither.
  void sweep() {
    const int64_t oldest = nowInMilliseconds() - 2 * kSeenStepSeconds * 1000;
    std::erase_if(uses_, [&](const auto& use) { return use.second.milliseconds < oldest; });
    keptAfterLastSweep_ = std::max(kLeastSwept, uses_.size());
  }

  std::unordered_map<std::string, Use> uses_;
  size_t keptAfterLastSweep_ = kLeastSwept;
};

RecentUses& recentUses() {
  static RecentUses uses;
  return uses;
}

/// Ends the session, and its tokens and passes once that is saved.
void endSession(const std::string& key) {
  sessionDocument(key).Clear();
  AfterCommit([key] {
    recentUses().Forget(key);
    tokens().EndSession(key);
    zonePasses().EndSession(key);
  });
}

/// When the session was last used. A session of a store from before sessions ended holds none, and counts as used when
/// it is first read.
int64_t seenOf(const JsonMap& session) {
  if (!session.ContainsKey("seen")) session.Set("seen", now());
  return session.GetLong("seen").Value();
}

bool isIdle(const JsonMap& session) { return now() - seenOf(session) > kSessionIdleSeconds; }

std::optional<SessionLogin> liveSession(const std::string& key) {
  if (key.empty()) return std::nullopt;
  const JsonMap session = sessionDocument(key);
  if (session.IsNullOrEmpty()) return std::nullopt;
  if (isIdle(session)) {
    endSession(key);
    return std::nullopt;
  }
  if (now() - session.GetLong("seen") >= kSeenStepSeconds) session.Set("seen", now());
  recentUses().Note(key, session.GetLong("seen").Value(), session.GetString("user_id"));
  return SessionLogin{key, session.GetString("user_id"), session.GetInt("server_id").Value(),
                      session.GetString("account")};
}

void endIdleSessions() {
  std::vector<std::string> idle;
  int looked = 0;
  VisitNearestDocuments(kSessionsByUse, 0, 0, [&](const std::string& id, int64_t) {
    const JsonMap session = sessionDocument(id);
    // One of an older store, which comes first, is given its last use here and the look goes on past it.
    const bool olderStore = !session.ContainsKey("seen");
    if (isIdle(session)) {
      idle.push_back(id);
    } else if (!olderStore) {
      return false;
    }
    return ++looked < kLookedAtAtLogin;
  });
  for (const std::string& id : idle) endSession(id);
}

/// Makes room for one more session of the account by ending those that have been left alone longest.
void endSessionsPastBound(const std::string& accountId) {
  std::vector<std::pair<int64_t, std::string>> held;
  for (std::string& id : DocumentsHolding(kSessionsOfAccounts, 0, accountId)) {
    const int64_t lastUse = recentUses().LastUseInMilliseconds(id, seenOf(sessionDocument(id)));
    held.emplace_back(lastUse, std::move(id));
  }
  std::ranges::stable_sort(held, {}, &std::pair<int64_t, std::string>::first);
  for (size_t ended = 0; held.size() - ended >= kMostSessionsOfAccount; ++ended) endSession(held[ended].second);
}

}  // namespace

std::optional<SessionLogin> FindSession(const std::string& cookie) {
  return cookie.empty() ? std::nullopt : liveSession(Fingerprint(cookie));
}

std::string StartSession(const std::string& endedCookie, const std::string& userId, int serverId) {
  std::string cookie = NewSecret();
  const std::string key = Fingerprint(cookie);
  if (!endedCookie.empty()) {
    const std::string ended = Fingerprint(endedCookie);
    sessionDocument(ended).Clear();
    AfterCommit([ended, key] {
      recentUses().Forget(ended);
      tokens().HandOver(ended, key);
      zonePasses().EndSession(ended);
    });
  }
  endIdleSessions();
  const std::string accountId = Account::IdOf(userId, serverId);
  endSessionsPastBound(accountId);
  const int64_t seen = now();
  sessionDocument(key).Set("user_id", userId).Set("server_id", serverId).Set("account", accountId).Set("seen", seen);
  AfterCommit([key, seen, userId] { recentUses().Note(key, seen, userId); });
  return cookie;
}

std::optional<std::string> UserOfSessionInUse(const std::string& cookie) {
  return cookie.empty() ? std::nullopt : recentUses().UserOf(Fingerprint(cookie));
}

std::string CallerOfUser(const std::string& userId) { return "user " + userId; }

std::string IssueToken(const SessionLogin& session) { return tokens().Issue(session.key, session.userId); }

bool RedeemToken(const std::string& token, const std::string& userId) { return tokens().Redeem(token) == userId; }

size_t LiveTokens() { return tokens().Live(); }

std::string IssueZonePass(const SessionLogin& session) { return zonePasses().Issue(session.key, session.accountId); }

std::string IssueVouchedZonePass(const std::string& accountId) {
  return zonePasses().Issue(std::string(kVouched) + NewSecret(), accountId);
}

bool RedeemZonePass(const std::string& pass, const std::string& accountId) {
  const std::string session = zonePasses().SessionOf(pass);
  const std::optional<std::string> holder = zonePasses().Redeem(pass);
  return holder == accountId && (session.starts_with(kVouched) || liveSession(session));
}

}  // namespace vorn::sandbox
