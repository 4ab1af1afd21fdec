#pragma once

#include <cstddef>
#include <string>

namespace vorn::sandbox {

struct HttpCall {
  bool isPost = false;
  /// The path and the query.
  std::string target;
  std::string body;
  /// The value of the Cookie header.
  std::string cookies;
  /// The caller's address.
  std::string from = {};
};

struct HttpAnswer {
  int status = 200;
  std::string body;
  /// The value of a Set-Cookie header, unless empty.
  std::string setCookie = {};
  /// Whether the call asked for what the sandbox does not have, a command or a file, as no client of the game does
  /// more than now and then: a connection that asks so again and again is closed (`kUnknownCallsOfAConnection`).
  bool unknown = false;
};

/// A connection whose calls have asked this many times for what the sandbox does not have is closed after the last
/// answer: it is a caller trying paths.
inline constexpr int kUnknownCallsOfAConnection = 4;

/// Answers a request to the API or to the content host. One whose body is past its bound is refused as too large.
HttpAnswer ServeHttp(const HttpCall& call);
/// The most bytes that a request to the target (its path and query) may bring in its body: its command's bound, and
/// none for a hosted file or a path that no command has.
size_t MostBodyBytes(const std::string& target);
/// Whom a request with those cookies from that address comes from: the user of a session in use, or else the address.
std::string CallerOf(const std::string& cookies, const std::string& from);
/// Throws when two features have declared the same command.
void CheckRoutes();

}  // namespace vorn::sandbox
