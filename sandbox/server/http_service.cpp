/*
 * Turns an HTTP call into an answer. The target is reduced to a plain path and the body held to
 * its bound; then the call goes either to the hosted files or to the command registered for that
 * path. A command runs inside a transaction, and what it throws becomes a JSON body with a code
 * and a message, while the HTTP status stays 200. The same route lookup gives a connection the
 * body bound before the body has come. Two test orders describe the route table to tests.
 */
#include "sandbox/server/http_service.h"

#include <set>

#include "core/encrypt_extension.h"
#include "core/utilities/text.h"
#include "engine/net/web_request.h"
#include "sandbox/frame/activity.h"
#include "sandbox/frame/log.h"
#include "sandbox/frame/refusal.h"
#include "sandbox/frame/refusal_log.h"
#include "sandbox/frame/registry.h"
#include "sandbox/frame/request.h"
#include "sandbox/frame/sessions.h"
#include "sandbox/frame/store.h"
#include "sandbox/frame/test_orders.h"
#include "sandbox/server/content_host.h"
#include "sandbox/server/protocol.h"

namespace vorn::sandbox {
namespace {

constexpr int kNotFound = 404;
constexpr int kTooLarge = 413;
constexpr int kServerError = 500;
// The equals sign belongs to the prefix, so a cookie whose name merely begins the same way does
// not match.
constexpr std::string_view kSessionCookie = "vorn_session=";

// Takes the first match: "a=1; vorn_session=abc" gives "abc". Without one the session is empty.
// The trim matters because browsers put a space after each semicolon.
std::string sessionOf(const std::string& cookies) {
  for (const std::string& entry : Utf8::Split(cookies, ';')) {
    const std::string_view cookie = Utf8::Trim(entry);
    if (cookie.starts_with(kSessionCookie)) return std::string(cookie.substr(kSessionCookie.size()));
  }
  return "";
}

/// Without the query, and without the extra slashes that joining addresses leaves.
std::string pathOf(const std::string& target) {
  // The query is cut off before decoding, so that an encoded question mark stays part of the path.
  // "//api//login?x=1" becomes "api/login", without the leading slash that route paths and content
  // prefixes do not expect.
  const std::string path = Utf8::Replace(DecodeUrl(target.substr(0, target.find('?'))), "//", "/");
  return path.starts_with('/') ? path.substr(1) : path;
}

std::map<std::string, std::string> fieldsOf(const HttpCall& call) {
  const size_t mark = call.target.find('?');
  const std::string query = mark == std::string::npos ? "" : call.target.substr(mark + 1);
  // A POST is read from its body alone and its query ignored; any other call is read from its
  // query.
  const WebFields form = DecodeForm(call.isPost ? call.body : query);
  return {form.begin(), form.end()};
}

const Route* findRoute(const std::string& path) {
  for (const Route& route : Registered<Route>()) {
    if (route.path == path) return &route;
  }
  return nullptr;
}

const Route& routeOf(const std::string& path) {
  const Route* route = findRoute(path);
  // Refuse has to leave by an exception, since the pointer is followed right after it.
  if (!route) Refuse("no handler");
  return *route;
}

std::string runCommand(const std::string& path, bool isPost, Request& request) {
  const Route& route = routeOf(path);
  // Signed commands are POSTs too; only the Get shape expects a GET. The message names the method
  // that should have been used, the opposite of the one that came.
  Require(isPost == (route.shape != Route::Shape::Get), isPost ? "expected a GET" : "expected a POST");
  std::string answer;
  // A named object, so that it lives until the function returns and spans the whole transaction.
  const ServedCommand served(route.path, route.spends.has_value());
  Transact([&] {
    // Comes before the caller is marked as seen and before the handler, so that an exception from
    // the check prevents both.
    if (route.shape == Route::Shape::Signed) CheckSignatures(path, request);
    // A player is seen playing at every command that comes with their session.
    if (const std::optional<std::string> caller = request.AccountId()) MarkSeen(*caller);
    // The text is built inside the transaction too, so an exception while building it passes
    // through Transact just as one from the handler does.
    answer = request.AnswerText(route.handler(request));
  });
  return answer;
}

std::string refusalText(int code, const std::string& message, const JsonValue& data) {
  return JsonMap{{"code", code}, {"msg", message}, {"data", data}}.ToJson();
}

HttpAnswer serveCommand(const std::string& path, const HttpCall& call) {
  const std::string session = sessionOf(call.cookies);
  // Declared outside the try because the refusal branch below still needs the request to name its
  // caller.
  Request request(fieldsOf(call), session, call.from);
  HttpAnswer answer;
  try {
    answer.body = runCommand(path, call.isPost, request);
    // The handler may have changed the session, as it was when the call came is what it is
    // compared with. A refused command never gets here and so sets no cookie.
    if (request.Session() != session) {
      answer.setCookie = std::string(kSessionCookie) + request.Session() + "; Path=/; HttpOnly; SameSite=Strict";
    }
  } catch (const Refusal& refusal) {
    LogRefused(request.CountedCaller(), Quoted(path), refusal);
    answer.body = refusalText(refusal.code, refusal.what(), refusal.data);
    // Only a path without a route counts towards closing the connection; a refusal by an existing
    // command does not.
    answer.unknown = !findRoute(path);
  } catch (const std::exception& error) {
    LogFailure(Quoted(path), error);
    // The client gets a fixed text, while the error itself goes to the log.
    answer.body = refusalText(Code::kRefused, "server error", {});
  }
  // Done after the catch blocks so that refusals and failures on such a path are enciphered like
  // its normal answers.
  if (IsEnciphered(path)) answer.body = EncryptExtension::Encrypt(answer.body);
  return answer;
}

HttpAnswer serveContent(const std::string& path, const HttpCall& call) {
  try {
    std::optional<std::string> file = HostedFile(path);
    if (file) return {.body = std::move(*file)};
    LogRefusal(call.from, "no file " + Quoted(path));
    // Unlike a command, a missing file has a real HTTP error status. It also counts as an unknown
    // call, and the connection is closed after kUnknownCallsOfAConnection of them.
    return {.status = kNotFound, .body = "not found", .unknown = true};
  } catch (const std::exception& error) {
    LogFailure(Quoted(path), error);
    return {kServerError, "server error"};
  }
}

/// Every command of the route table, each with its shape ("get", "post" or "signed") and the bound of its bodies, for
/// a test that sweeps them all.
const TestOrder kRouteTable{"routes", [](const RealtimeObject&, const RealtimeObject& reply) {
                              // The three arrays run in parallel: the same index in each describes
                              // the same route, so every route must add to all of them.
                              std::vector<std::string> paths, shapes;
                              std::vector<int> bounds;
                              for (const Route& route : Registered<Route>()) {
                                paths.push_back(route.path);
                                shapes.push_back(route.shape == Route::Shape::Get    ? "get"
                                                 : route.shape == Route::Shape::Post ? "post"
                                                                                     : "signed");
                                bounds.push_back(static_cast<int>(route.mostBodyBytes));
                              }
                              reply.PutStringArray("paths", paths).PutStringArray("shapes", shapes);
                              reply.PutIntArray("most_body_bytes", bounds);
                            }};

/// Every command that is declared to spend, with its shape, whether its answer is enciphered, and its example: its
/// fields and the order that prepares for it as JSON texts, or the reason that it has none. A test sends each.
const TestOrder kSpendingCommands{"spending_commands", [](const RealtimeObject&, const RealtimeObject& reply) {
                                    const RealtimeArray commands = RealtimeArray::New();
                                    for (const Route& route : Registered<Route>()) {
                                      if (!route.spends) continue;
                                      const RealtimeObject command = RealtimeObject::New();
                                      // A command with both "signed" and "get" false is a plain
                                      // POST.
                                      command.PutString("path", route.path)
                                          .PutBool("signed", route.shape == Route::Shape::Signed)
                                          .PutBool("get", route.shape == Route::Shape::Get)
                                          .PutBool("enciphered", IsEnciphered(route.path))
                                          .PutString("fields", route.spends->fields.ToJson())
                                          .PutString("prepare", route.spends->prepare.ToJson())
                                          .PutString("without", route.spends->without);
                                      commands.Add(command);
                                    }
                                    reply.PutArray("commands", commands);
                                  }};

}  // namespace

HttpAnswer ServeHttp(const HttpCall& call) {
  const std::string path = pathOf(call.target);
  // A body of exactly the bound passes. Hosted files and unknown paths have a bound of 0, so a
  // single byte sent to them is answered with 413 before any lookup of a file or handler.
  if (call.body.size() > MostBodyBytes(call.target)) {
    LogRefusal(call.from, "refused " + Quoted(path) + ": a body of " + std::to_string(call.body.size()) + " bytes");
    return {kTooLarge, "too large"};
  }
  // Both branches need the cleaned path: the content prefixes have no leading slash, and routes
  // are compared for exact equality.
  return IsContentPath(path) ? serveContent(path, call) : serveCommand(path, call);
}

size_t MostBodyBytes(const std::string& target) {
  // Takes the raw target and cleans it itself, since a connection asks as soon as the request's
  // head has come.
  const std::string path = pathOf(target);
  if (IsContentPath(path)) return 0;
  const Route* route = findRoute(path);
  return route ? route->mostBodyBytes : 0;
}

std::string CallerOf(const std::string& cookies, const std::string& from) {
  // A cookie that names no session in use counts for nothing, so such requests are grouped by
  // address.
  const std::optional<std::string> user = UserOfSessionInUse(sessionOf(cookies));
  return user ? CallerOfUser(*user) : from;
}

void CheckRoutes() {
  std::set<std::string> paths;
  for (const Route& route : Registered<Route>()) {
    // Lookup stops at the first route with a matching path, so a second handler for it would never
    // run. The set's insert reports false for a path it already holds.
    if (!paths.insert(route.path).second) throw std::logic_error("two handlers for " + route.path);
  }
}

}  // namespace vorn::sandbox
