#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "sandbox/frame/account.h"

namespace vorn::sandbox {

/// One call of the HTTP API as its handler sees it.
class Request {
 public:
  static constexpr int kMostQuantity = 1'000'000;

  Request(std::map<std::string, std::string> fields, std::string session);

  // The form's fields. One that is missing or malformed refuses the command.
  bool Has(const std::string& field) const;
  const std::string& Text(const std::string& field) const;
  int Int(const std::string& field) const;
  int64_t Long(const std::string& field) const;
  /// From 1 to the limit.
  int Quantity(const std::string& field = "quantity", int most = kMostQuantity) const;
  /// "True" and "true" alike.
  bool Bool(const std::string& field) const;
  // Fields that hold JSON text.
  JsonMap Map(const std::string& field) const;
  JsonList List(const std::string& field) const;
  std::vector<int> Ints(const std::string& field) const;

  /// The caller's account; refuses with "not logged in" when there is none.
  Account Player() const;
  /// The caller's user id; refuses likewise.
  std::string UserId() const;
  /// Gives the caller a new session as that user on that game server.
  void LogIn(const std::string& userId, int serverId);
  /// The value of the session cookie.
  const std::string& Session() const { return session_; }

  /// Adds a member to the answer beside "data", or replaces its "code" or "msg" without refusing.
  void Attach(const std::string& member, const JsonValue& value);
  /// Makes tables/<table>.json a member of the answer, "data" too, without the cost of parsing it.
  void AttachTable(const std::string& member, const std::string& table);
  /// The text of the successful answer with this "data".
  std::string AnswerText(const JsonValue& data);

 private:
  JsonMap session() const;

  std::map<std::string, std::string> fields_;
  std::string session_;
  /// Members of the answer as JSON text.
  std::map<std::string, std::string> attached_;
};

/// One command of the HTTP API. Its handler gives the answer's "data" (nothing stands for an empty map) or refuses.
struct Route {
  enum class Shape { Get, Post, Signed };
  using Handler = std::function<JsonValue(Request&)>;

  Shape shape;
  std::string path;
  Handler handler;
};

/// A command without parameters.
Route Get(std::string path, Route::Handler handler);
/// A form without a token.
Route Post(std::string path, Route::Handler handler);
/// A form whose login, token, signature and result signature have been checked before the handler runs.
Route Signed(std::string path, Route::Handler handler);
/// A command without parameters that answers with tables/<table>.json.
Route GetTable(std::string path, std::string table);

/// Declares a feature's commands. Which answers are enciphered is known to the server already.
struct Routes {
  Routes(std::initializer_list<Route> routes);
};

}  // namespace vorn::sandbox
