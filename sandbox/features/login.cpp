// Users, their ways of logging in, and the choice of game server. A user has one account on each server that it has
// visited. There is no provider here to vouch for a Facebook, Google or Apple token, so the token is the identity.

#include <chrono>

#include "sandbox/feature.h"
#include "sandbox/frame/rate_limit.h"
#include "sandbox/frame/secrets.h"
#include "sandbox/frame/test_orders.h"

namespace vorn::sandbox {
namespace {

constexpr int kRegion = 1;
constexpr int kLinkedToAnotherUser = -2;
constexpr std::string_view kUserNamePrefix = "player";
constexpr size_t kPasswordLength = 32;

/// New users that this machine may make at once, as a household's devices might, and how often it may make another
/// after that, as a sign-up form allows. The sandbox listens only on the loopback address, so whichever of its
/// addresses (127.0.0.1, 127.4.5.6, ::1) a caller comes from, it is on this machine.
RateLimit signUps(10, std::chrono::seconds(12));

/// The account providers, and the member of the profile that shows a link to each.
const JsonMap kProviders{{"fb", "facebook_id"}, {"gg", "google_id"}, {"apple", "apple_id"}};

JsonMap userDocument(const std::string& userId) { return Document("users", userId); }
std::string userName(const std::string& userId) { return std::string(kUserNamePrefix) + userId; }

std::string createUser() {
  const std::string userId = std::to_string(kFirstUserId - 1 + NextNumber("users"));
  userDocument(userId).Set("server_id", kDefaultServer).Set("name", userName(userId));
  return userId;
}

/// The machine that a caller is on, by its address.
std::string machineOf(const std::string& address) {
  const bool loopback = address.starts_with("127.") || address.starts_with("::ffff:127.") || address == "::1";
  return loopback ? "this machine" : address;
}

/// Counts a new user against the caller's machine, refusing one past the bound. Calls that the test control carries
/// have no address and no bound.
void countSignUp(const Request& request) {
  if (request.Caller().empty()) return;
  if (!signUps.Take(machineOf(request.Caller()))) Refuse("too many new users from this machine; try again later");
}

std::string signUp(const Request& request) {
  countSignUp(request);
  return createUser();
}

/// The user's one password, derived from a secret of its own, so that it is the same whenever it is handed out.
/// Passwords are stored as digests only.
std::string issuePassword(const std::string& userId) {
  const JsonMap user = userDocument(userId);
  if (user.GetString("secret").empty()) user.Set("secret", NewSecret());
  const std::string password = Fingerprint(user.GetString("secret") + ":sys_pass").substr(0, kPasswordLength);
  const JsonList digests = ChildList(user, "passwords");
  if (!digests.Contains(Fingerprint(password))) digests.Add(Fingerprint(password));
  return password;
}

std::string checkPassword(const std::string& name, const std::string& password) {
  const std::string userId = name.starts_with(kUserNamePrefix) ? name.substr(kUserNamePrefix.size()) : "";
  if (!userDocument(userId).GetList("passwords").Contains(Fingerprint(password))) {
    Refuse("wrong name or password", Code::kNotAuthorised);
  }
  return userId;
}

std::string linkId(const std::string& provider, const std::string& token) {
  Require(!token.empty());
  return Fingerprint(provider + ':' + token);
}

void link(const std::string& userId, const std::string& provider, const std::string& id) {
  Document("links", id).Set("user_id", userId);
  ChildMap(userDocument(userId), "links").Set(provider, id);
}

/// The user that the provider's token stands for; a new one the first time.
std::string linkedUser(const Request& request, const std::string& provider, const std::string& token) {
  const std::string id = linkId(provider, token);
  if (Document("links", id).IsNullOrEmpty()) link(signUp(request), provider, id);
  return Document("links", id).GetString("user_id");
}

void showLinks(const std::string& userId, const JsonMap& profile) {
  constexpr size_t kShownDigits = 12;
  const JsonMap links = userDocument(userId).GetDictionary("links");
  for (const auto& [provider, member] : kProviders) {
    profile.Set(member.ToString(), links.GetString(provider).substr(0, kShownDigits));
  }
}

/// Starts a session on the server that the request names, or else on the user's last one.
int enter(Request& request, const std::string& userId) {
  const JsonMap user = userDocument(userId);
  if (request.Has("server_id")) {
    user.Set("server_id", RequireRow(TableList("servers"), "server_id", request.Int("server_id")).Get("server_id"));
  }
  request.LogIn(userId, user.GetInt("server_id").Value());
  return user.GetInt("server_id").Value();
}

JsonMap welcome(Request& request, const std::string& userId, const std::string& password) {
  return {{"user_name", userName(userId)}, {"sys_pass", password}, {"server_id", enter(request, userId)}};
}

JsonValue logIn(Request& request) {
  const std::string& type = request.Text("type");
  const std::string& token = request.Text("token_id");
  if (type == "sys_login") {
    const size_t comma = token.find(',');
    const std::string password = comma == token.npos ? "" : token.substr(comma + 1);
    return welcome(request, checkPassword(token.substr(0, comma), password), password);
  }
  Require(type == "device_id" || kProviders.ContainsKey(type));
  const std::string userId = type == "device_id" ? signUp(request) : linkedUser(request, type, token);
  return welcome(request, userId, issuePassword(userId));
}

JsonValue logInWithPassword(Request& request) {
  const std::string& password = request.Text("password");
  return welcome(request, checkPassword(request.Text("user_name"), password), password);
}

/// The servers, each with the name and level of the user's account there if it has one.
JsonList serversOf(const std::string& userId) {
  const JsonList servers = TableList("servers").Clone();
  for (const JsonMap& server : servers.Maps()) {
    const std::optional<Account> account = Account::Find(userId, server.GetInt("server_id").Value());
    if (account) server.Set("user_name", account->Name()).Set("level", account->Level());
  }
  return servers;
}

std::string accountSdkUser(const Request& request) {
  return linkedUser(request, "sdk", SentText(request.Map("data_login").Get("AccessToken")));
}

JsonValue listServersForAccountSdk(Request& request) {
  const std::string userId = accountSdkUser(request);
  const JsonList servers = serversOf(userId);
  const JsonMap last = FindRow(servers, "server_id", userDocument(userId).Get("server_id"));
  return JsonMap{{"last_server", JsonList::New().Add(last)}, {"all_server", servers}};
}

JsonValue logInThroughAccountSdk(Request& request) {
  return JsonMap{{"server_id", enter(request, accountSdkUser(request))}};
}

JsonValue switchServer(Request& request) {
  Require(request.Has("server_id"));
  return JsonMap{{"server_id", enter(request, request.UserId())}};
}

JsonValue bindProvider(Request& request) {
  const std::string userId = request.UserId();
  const std::string& provider = request.Text("type");
  Require(kProviders.ContainsKey(provider));
  const std::string id = linkId(provider, request.Text("token_id"));
  const std::string owner = Document("links", id).GetString("user_id");
  if (!owner.empty() && owner != userId) {
    // No refusal, because the password that it hands out has to be kept.
    request.Attach("code", kLinkedToAnotherUser);
    return JsonMap{{"user_name", userName(owner)}, {"sys_pass", issuePassword(owner)}};
  }
  Require(!owner.empty() || !userDocument(userId).GetDictionary("links").ContainsKey(provider), "already linked");
  link(userId, provider, id);
  const JsonMap ids;
  showLinks(userId, ids);
  return ids;
}

JsonValue unbindProvider(Request& request) {
  const JsonMap links = userDocument(request.UserId()).GetDictionary("links");
  const std::string& provider = request.Text("type");
  Require(kProviders.ContainsKey(provider) && links.ContainsKey(provider), "not linked");
  Document("links", links.GetString(provider)).Clear();
  links.Remove(provider);
  return {};
}

const Routes kRoutes{
    Get(UrlConstant::VORN_ALL_SERVER_BY_ZONE,
        [](Request&) {
          return JsonMap{{"key", kRegion}, {"server", TableList("servers")}};
        }),
    Post(UrlConstant::VORN_LOGIN, logIn).Within(BodyBytes::kText),
    Post(UrlConstant::LOGIN, logInWithPassword).Within(BodyBytes::kText),
    Post(UrlConstant::GET_SERVER_LIST, listServersForAccountSdk).Within(BodyBytes::kText),
    Post(UrlConstant::LOGIN_SDK, logInThroughAccountSdk).Within(BodyBytes::kText),
    Signed(UrlConstant::VORN_ALL_SERVER, [](Request& request) { return serversOf(request.UserId()); }),
    Signed(UrlConstant::VORN_SWITCH_SERVER, switchServer),
    Signed(UrlConstant::VORN_BINDING, bindProvider).Within(BodyBytes::kText),
    Signed(UrlConstant::VORN_LOGOUT_3RD, unbindProvider),
    Signed(UrlConstant::ZONE_PASS,
           [](Request& request) {
             request.Player();
             return JsonMap{{"pass", IssueZonePass(*request.Login())}};
           }),
};

const Addition kLinks{UrlConstant::INIT_DATA_VER_2, [](const Account& player, const JsonMap& data) {
                        showLinks(player.UserId(), data.GetDictionary("info"));
                      }};

/// A new user with a character on the first server, whose login by the provider's token it is. Made after the first
/// player's login, which takes the first user id.
const TestOrder kLinkNewUser{"link", [](const RealtimeObject& order, const RealtimeObject& reply) {
                               const std::string userId = createUser();
                               link(userId, order.GetString("type"),
                                    linkId(order.GetString("type"), order.GetString("token")));
                               Account::Open(userId, kDefaultServer);
                               reply.PutString("user_id", userId);
                             }};

/// A pass for the realtime login of the account that the order names, which the test control's players carry.
const TestOrder kZonePass{"zone_pass", [](const RealtimeObject& order, const RealtimeObject& reply) {
                            reply.PutString("pass", IssueVouchedZonePass(order.GetString("account")));
                          }};

}  // namespace
}  // namespace vorn::sandbox
