#pragma once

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
};

/// Answers a request to the API or to the content host.
HttpAnswer ServeHttp(const HttpCall& call);
/// Throws when two features have declared the same command.
void CheckRoutes();

}  // namespace vorn::sandbox
