#include "sandbox/frame/request.h"

#include <charconv>
#include <limits>

#include "sandbox/frame/refusal.h"
#include "sandbox/frame/registry.h"
#include "sandbox/frame/secrets.h"
#include "sandbox/frame/store.h"
#include "sandbox/frame/tables.h"
#include "sandbox/frame/test_orders.h"

namespace vorn::sandbox {
namespace {

template <typename Number>
Number parseNumber(const std::string& text) {
  Number number = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  Require(error == std::errc() && stop == end);
  return number;
}

}  // namespace

Request::Request(std::map<std::string, std::string> fields, std::string session, std::string caller)
    : fields_(std::move(fields)), session_(std::move(session)), caller_(std::move(caller)) {
  BeginMoves();
}

bool Request::Has(const std::string& field) const { return fields_.contains(field); }

const std::string& Request::Text(const std::string& field) const {
  Require(Has(field));
  return fields_.at(field);
}

const std::string& Request::Text(const std::string& field, size_t mostBytes) const {
  const std::string& text = Text(field);
  Require(text.size() <= mostBytes);
  return text;
}

int Request::Int(const std::string& field) const { return parseNumber<int>(Text(field)); }
int64_t Request::Long(const std::string& field) const { return parseNumber<int64_t>(Text(field)); }

int Request::Quantity(const std::string& field, int most) const {
  const int quantity = Int(field);
  Require(quantity >= 1 && quantity <= most);
  return quantity;
}

bool Request::Bool(const std::string& field) const {
  const std::string& text = Text(field);
  if (text == "True" || text == "true") return true;
  Require(text == "False" || text == "false");
  return false;
}

JsonMap Request::Map(const std::string& field) const { return SentMap(ParseSent(Text(field))); }

JsonMap Request::Map(const std::string& field, size_t mostBytes) const {
  return SentMap(ParseSent(Text(field, mostBytes)));
}

JsonList Request::List(const std::string& field) const { return SentList(ParseSent(Text(field))); }

std::vector<int> Request::Ints(const std::string& field) const {
  std::vector<int> numbers;
  for (const JsonValue& item : List(field)) numbers.push_back(SentInt(item));
  return numbers;
}

const std::optional<SessionLogin>& Request::Login() const {
  if (!login_) login_ = FindSession(session_);
  return *login_;
}

const SessionLogin& Request::session() const {
  if (!Login()) Refuse("not logged in", Code::kNotAuthorised);
  return *Login();
}

std::string Request::UserId() const { return session().userId; }

Account Request::Player() const { return Account::Open(session().userId, session().serverId); }

std::optional<std::string> Request::AccountId() const {
  if (!Login()) return std::nullopt;
  return Login()->accountId;
}

std::string Request::CountedCaller() const { return login_ && *login_ ? (*login_)->accountId : caller_; }

void Request::LogIn(const std::string& userId, int serverId) {
  session_ = StartSession(session_, userId, serverId);
  login_.reset();
}

void Request::Attach(const std::string& member, const JsonValue& value) { attached_[member] = value.ToJson(); }

void Request::AttachTable(const std::string& member, const std::string& table) { attached_[member] = TableText(table); }

std::string Request::AnswerText(const JsonValue& data) {
  if (const std::optional<std::string> player = AccountId()) {
    if (const JsonMap balances = SpentBalances(*player); !balances.IsNullOrEmpty()) {
      attached_.try_emplace("balances", balances.ToJson());
      attached_.try_emplace("balances_at", std::to_string(NextBalancesNumber()));
    }
  }
  attached_.try_emplace("data", data.IsNull() ? "{}" : data.ToJson());
  attached_.try_emplace("code", std::to_string(Code::kOk));
  attached_.try_emplace("msg", JsonValue("success").ToJson());
  std::string text;
  for (const auto& [member, json] : attached_)
    text += (text.empty() ? '{' : ',') + JsonValue(member).ToJson() + ':' + json;
  return text + '}';
}

int64_t SentNumber(const JsonValue& value, int64_t least, int64_t most) {
  Require(value.GetKind() == JsonValue::Kind::Integer);
  const int64_t number = value.ToLong().Value();
  Require(number >= least && number <= most);
  return number;
}

int SentInt(const JsonValue& value) {
  return static_cast<int>(SentNumber(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int SentCount(const JsonValue& value, int most) { return static_cast<int>(SentNumber(value, 1, most)); }

int SentKey(const std::string& key) { return parseNumber<int>(key); }

std::string SentText(const JsonValue& value) {
  Require(value.IsText());
  return value.ToString();
}

JsonMap SentMap(const JsonValue& value) {
  Require(value.IsMap());
  return value.AsMap();
}

JsonList SentList(const JsonValue& value) {
  Require(value.IsList());
  return value.AsList();
}

Route Get(std::string path, Route::Handler handler) { return {Route::Shape::Get, std::move(path), std::move(handler)}; }

Route Post(std::string path, Route::Handler handler) {
  return {Route::Shape::Post, std::move(path), std::move(handler)};
}

Route Signed(std::string path, Route::Handler handler) {
  return {Route::Shape::Signed, std::move(path), std::move(handler)};
}

Route Route::Within(size_t bytes) && {
  mostBodyBytes = bytes;
  return std::move(*this);
}

Route Route::Spends(JsonMap fields, JsonMap prepare) && {
  spends = SpendingExample{.fields = fields ? fields : JsonMap::New(), .prepare = std::move(prepare)};
  return std::move(*this);
}

Route Route::SpendsWithoutExample(std::string why) && {
  spends = SpendingExample{.without = std::move(why)};
  return std::move(*this);
}

Route GetTable(std::string path, std::string table) {
  return Get(std::move(path), [table = std::move(table)](Request& request) {
    request.AttachTable("data", table);
    return JsonValue();
  });
}

Routes::Routes(std::initializer_list<Route> routes) { Registered<Route>().insert(Registered<Route>().end(), routes); }

namespace {

/// The paths of every command without parameters, for a test that asks them all in turn.
const TestOrder kGetCommands{"get_commands", [](const RealtimeObject&, const RealtimeObject& reply) {
                               std::vector<std::string> paths;
                               for (const Route& route : Registered<Route>()) {
                                 if (route.shape == Route::Shape::Get) paths.push_back(route.path);
                               }
                               reply.PutStringArray("paths", paths);
                             }};

}  // namespace

}  // namespace vorn::sandbox
