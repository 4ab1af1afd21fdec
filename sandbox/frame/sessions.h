#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vorn::sandbox {

/// An account holds at most this many sessions of the HTTP API, one for each device that plays it; a login past them
/// ends the one left alone longest.
inline constexpr int kMostSessionsOfAccount = 4;
/// A session that no command has used for this long has ended, as its player has put the game away.
inline constexpr int64_t kSessionIdleSeconds = 2 * 24 * 60 * 60;
/// How long a zone pass, which a client asks for right before its realtime login, lets that login in.
inline constexpr int kZonePassSeconds = 30;

/// A live session: who a call that carries its cookie comes from.
struct SessionLogin {
  /// The session's own key, which the store knows it by.
  std::string key;
  std::string userId;
  int serverId = 0;
  /// The account of the user on that server.
  std::string accountId;
};

/// The live session that the cookie names, if any. A session that has been idle too long is ended here.
std::optional<SessionLogin> FindSession(const std::string& cookie);
/// Starts a session as the user on the server, ending the one of `endedCookie` and, past the account's bound, the one
/// left alone longest, and gives the new cookie.
std::string StartSession(const std::string& endedCookie, const std::string& userId, int serverId);

/// The user of the session that the cookie names, when a command has used the session in the last minutes: known
/// without the store, for the listener, which tells whom a request comes from before it serves it.
std::optional<std::string> UserOfSessionInUse(const std::string& cookie);
/// Whom the listener takes a player's requests and realtime messages to come from, of every account of the user.
std::string CallerOfUser(const std::string& userId);

/// A one-use token that signs one command of the session's user. It ends with its session, unless a login again from
/// the same device takes the session's place: a command signed before that login may still be on its way.
std::string IssueToken(const SessionLogin& session);
/// Whether the token is live and the user's, which it then no longer is.
bool RedeemToken(const std::string& token, const std::string& userId);
/// How many tokens all the sessions hold.
size_t LiveTokens();

/// A one-use pass for the realtime login of the session's account.
std::string IssueZonePass(const SessionLogin& session);
/// A pass made by whoever vouches for the account itself, with no session behind it: the test control.
std::string IssueVouchedZonePass(const std::string& accountId);
/// Whether the pass lets a realtime login in as the account, which it then no longer does: it must be live, of that
/// account, and of a session that is still live.
bool RedeemZonePass(const std::string& pass, const std::string& accountId);

}  // namespace vorn::sandbox
