#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "sandbox/frame/account.h"
#include "sandbox/frame/sessions.h"

namespace vorn::sandbox {

/// One call of the HTTP API as its handler sees it.
class Request {
 public:
  static constexpr int kMostQuantity = 1'000'000;

  Request(std::map<std::string, std::string> fields, std::string session, std::string caller = "");

  // The form's fields. One that is missing or malformed refuses the command.
  bool Has(const std::string& field) const;
  const std::string& Text(const std::string& field) const;
  /// A text that the command keeps: refused when it is longer than that many bytes.
  const std::string& Text(const std::string& field, size_t mostBytes) const;
  int Int(const std::string& field) const;
  int64_t Long(const std::string& field) const;
  /// From 1 to the limit.
  int Quantity(const std::string& field = "quantity", int most = kMostQuantity) const;
  /// "True" and "true" alike.
  bool Bool(const std::string& field) const;
  // Fields that hold JSON text.
  JsonMap Map(const std::string& field) const;
  /// One that the command keeps, refused when its text is longer than that many bytes.
  JsonMap Map(const std::string& field, size_t mostBytes) const;
  JsonList List(const std::string& field) const;
  /// A list of whole numbers; see SentInt.
  std::vector<int> Ints(const std::string& field) const;

  /// Who calls: the live session that the call's cookie names, or none. Everything that asks who the caller is asks
  /// this.
  const std::optional<SessionLogin>& Login() const;
  /// The caller's account; refuses with "not logged in" when there is none.
  Account Player() const;
  /// The caller's user id; refuses likewise.
  std::string UserId() const;
  /// The id of the caller's account, or none when the call comes without a session.
  std::optional<std::string> AccountId() const;
  /// Gives the caller a new session as that user on that game server.
  void LogIn(const std::string& userId, int serverId);
  /// The value of the session cookie.
  const std::string& Session() const { return session_; }
  /// The address that the call came from, or empty when it is not known.
  const std::string& Caller() const { return caller_; }
  /// Whom the call's refusal is counted against: the account of its session when the command has found it, or else
  /// the address, if known. Asks nothing of the store.
  std::string CountedCaller() const;

  /// Adds a member to the answer beside "data", or replaces its "code" or "msg" without refusing.
  void Attach(const std::string& member, const JsonValue& value);
  /// Makes tables/<table>.json a member of the answer, "data" too, without the cost of parsing it.
  void AttachTable(const std::string& member, const std::string& table);
  /// The text of the successful answer with this "data".
  std::string AnswerText(const JsonValue& data);

 private:
  const SessionLogin& session() const;

  std::map<std::string, std::string> fields_;
  std::string session_;
  /// The session, looked up at the first question.
  mutable std::optional<std::optional<SessionLogin>> login_;
  std::string caller_;
  /// Members of the answer as JSON text.
  std::map<std::string, std::string> attached_;
};

// The values inside a JSON field. A client sends each of a known kind; one that is missing or of another kind (a number
// in a text, a fraction, a number out of range, a text where a map belongs) refuses the command as a wrong request, so
// check each before any arithmetic.

/// A whole number from `least` to `most`.
int64_t SentNumber(const JsonValue& value, int64_t least, int64_t most);
int SentInt(const JsonValue& value);
/// A count of things, from 1 to the limit.
int SentCount(const JsonValue& value, int most = Request::kMostQuantity);
/// A map's key that stands for a number, such as a pet's id: its digits.
int SentKey(const std::string& key);
std::string SentText(const JsonValue& value);
JsonMap SentMap(const JsonValue& value);
JsonList SentList(const JsonValue& value);

/// The most bytes that the body of one request may hold, form-encoded as it travels, where a letter or a digit takes
/// one byte and any other byte three. A body past its command's bound is refused before it is read; the wire's own
/// bound lies far above them all. Each command is held to kFewFields unless it is declared `Within` more: the least of
/// these that holds what its client sends.
struct BodyBytes {
  /// None, or a form of a few numbers, names and ids with the token and signature of a signed command.
  static constexpr size_t kFewFields = 4 << 10;
  /// A text that a player writes (a name, a slogan, a mail), a provider's login or a store's receipt.
  static constexpr size_t kText = 16 << 10;
  /// A team of pets as their records, or lists of pets and pieces by id.
  static constexpr size_t kTeam = 192 << 10;
  /// A line of the client's own log, which may quote an answer whole.
  static constexpr size_t kClientLog = (1 << 20) + kFewFields;
  /// The client's settings, which the sandbox keeps up to 256 kB of.
  static constexpr size_t kSettings = 3 * (256 << 10) + kFewFields;
  /// A battle's result with the whole battle's log, which runs to some hundred kilobytes and is held to a megabyte
  /// where a zone checks it, and the team that fought.
  static constexpr size_t kBattleResult = 3 * (1 << 20) + kTeam;
};

/// How a test sends a command that spends so that it reaches a charge: the fields of a request, and the test order
/// that first prepares the account for it, if it needs one. A command that charges only for a battle that another
/// command opened gives instead the reason that it has none, and is left to the sweeps of the battles.
struct SpendingExample {
  JsonMap fields;
  JsonMap prepare;
  std::string without;
};

// Why a command that spends has no example.
/// A start that pays for a match which its zone has opened: `BegunBattles` and the lobbies' sweep start those.
inline constexpr const char* kOpenedFirst = "pays for a match that its zone opened";
/// A start that buys the fight that a search found.
inline constexpr const char* kFoundFirst = "buys the fight that a search found";
/// A battle's report that charges its quick pass, played by the lobbies' sweep.
inline constexpr const char* kStartedFirst = "charges in the report of a battle";

/// One command of the HTTP API. Its handler gives the answer's "data" (nothing stands for an empty map) or refuses.
struct Route {
  enum class Shape { Get, Post, Signed };
  using Handler = std::function<JsonValue(Request&)>;

  /// The same command with a larger bound of its bodies; see BodyBytes.
  Route Within(size_t bytes) &&;
  /// The same command, declared to charge the caller, with the request by which a test reaches its charge. A charge
  /// by a command that is not so declared fails it; see ServedCommand.
  Route Spends(JsonMap fields, JsonMap prepare = {}) &&;
  /// Declared to charge, for a battle's start that needs the battle opened first, which is why it has no example.
  Route SpendsWithoutExample(std::string why) &&;

  Shape shape;
  std::string path;
  Handler handler;
  size_t mostBodyBytes = BodyBytes::kFewFields;
  /// Declared by Spends; none for a command that charges nothing.
  std::optional<SpendingExample> spends;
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
