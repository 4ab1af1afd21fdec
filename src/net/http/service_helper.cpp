#include "net/http/service_helper.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/app_settings.h"
#include "core/asking.h"
#include "core/constants/game_constants.h"
#include "core/constants/url_constant.h"
#include "core/encrypt_extension.h"
#include "core/game_static.h"
#include "core/player/user_info.h"
#include "core/utilities/assets.h"
#include "core/utilities/parsing.h"
#include "core/utilities/regions.h"
#include "core/utilities/text.h"
#include "core/vorn_logger.h"
#include "engine/assets/scenes.h"
#include "engine/base/log.h"
#include "engine/net/web_request.h"
#include "engine/scene/clock.h"
#include "engine/scene/main_thread.h"
#include "net/hooks.h"
#include "net/outages.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace vorn {

REGISTER_COMPONENT(ServiceHelper);

const double ServiceHelper::kPatience = WebRequest::Options{}.timeoutSeconds;

/// One command, which its token's fetch, each attempt and each retry share: what ends it ends them all.
struct ServiceHelper::Request {
  /// The callback that the whole command answers.
  Answer answers;
  int resetCount;
  Outages::Mark asked;
  /// One asked for while an answer is handled belongs to that answer's asking, and its callback hears the answer as
  /// asked for then.
  Asking asking = Asking::Now();
  double deadline = Clock::RealTime() + ServiceHelper::kPatience;
  /// What tells its failure in place of the connection-error alert, when its caller does.
  Action<> failure;
  /// The player has been told that it failed, or that another request for the same callback did.
  bool told = false;
  /// It goes on through an outage told and a reset, as what the server must hear of a failure does.
  bool lasting = false;
};

/// One transfer of a request: the command itself, or the token fetched for it.
struct ServiceHelper::Call {
  std::string service;
  JsonMap param;
  Answer callback;
  bool encrypt;
  JsonMap dataURL;
  /// The overlay that it was sent behind with `Waited()`, which it holds through its token and its retries until it
  /// ends. A command sent without it leaves every overlay be.
  WaitHold hold;
  RequestPtr request;
  std::vector<Hold> owners = callback.HoldOwners();
  int countRetry = 0;
};

namespace {

constexpr int kMaxRetries = 3;
constexpr float kRetryDelay = 1;
constexpr int kCodeNotAuthorised = -1;
constexpr const char* kInvalidToken = "Invalid token";
constexpr int kCodeOk = 1;
/// The member of an answer that spends: what each holding that it took from stands at.
constexpr const char* kBalances = "\"balances\"";
constexpr const char* kNotLoggedIn = "not logged in";
/// What "hash" signs. It stays in the parameters for the retries and is never sent.
constexpr const char* kHashSource = "hash_ns";
/// The most of a line of the log that goes to the server, which takes a line of about a megabyte as it travels, where a
/// byte other than a letter or a digit takes three: the head of a longer one, which names what went wrong, is enough.
constexpr size_t kMostLogBytes = 256 << 10;

int storeVersion(const std::string& platform) {
  if (platform == "Android") return AppSettings::VersionCheckStoreAndroid;
  return platform == "IOS" ? AppSettings::VersionCheckStoreIOS : 0;
}

WebFields requestHeaders() {
  const std::string platform = GameUtilities::GetPlatformAssetBundle();
  WebFields headers{{"user-version", std::to_string(storeVersion(platform))},
                    {"platform", platform},
                    {"game-version", std::to_string(AppSettings::CheckVersion)}};
  const std::string language = NetHooks::LanguageSetting();
  if (!language.empty()) headers.emplace_back("language", language);
  return headers;
}

std::optional<WebFields> formOf(const JsonMap& param) {
  if (!param) return std::nullopt;
  WebFields form;
  for (const auto& [name, value] : param) {
    if (name != kHashSource) form.emplace_back(name, value.ToString());
  }
  return form;
}

std::string withoutCredentials(const JsonMap& param) {
  const JsonMap shown = param.ShallowCopy();
  for (const char* name : {"password", "token_id", "data_login", "token", "sign", kHashSource}) shown.Remove(name);
  return shown.ToJson();
}

std::string hashOf(const JsonMap& param) {
  return GameUtilities::GetHashMD5(param.GetString(kHashSource) + param.GetString("sign"));
}

JsonMap logForm(const std::string& log) {
  const DeviceService::Info& device = Platform::Get().Device().GetInfo();
  return {{"data", fmt::format("{}\n[Since]: {:.3f}\n[Reload]: {}\n[Version]: {}\n[OS]: {}\n[Device]: {}\n[Model]: {}"
                               "\n[Level]: {}\n[GameVersion]: {}",
                               std::string_view(log).substr(0, kMostLogBytes), Clock::RealTime(),
                               GameStatic::COUNT_RELOAD, device.applicationVersion, device.operatingSystem, device.name,
                               device.model, UserInfo::Level, AppSettings::CheckVersion)}};
}

}  // namespace

void ServiceHelper::OnCreate() {
  sceneName = Scenes::ActiveName();
  Singleton::OnCreate();
}

Routine ServiceHelper::CallServerAPI(std::string service, JsonMap param, Answer callback, bool encrypt,
                                     JsonMap dataURL) {
  WaitHold hold;
  RequestPtr request = newRequest(callback, hold);
  return attempt({std::move(service), std::move(param), std::move(callback), encrypt, std::move(dataURL),
                  std::move(hold), std::move(request)});
}

void ServiceHelper::SendCommand(const Answer& callback, const std::string& path, const JsonMap& fields, bool isSigned,
                                bool encrypt) {
  if (isSigned) return postSigned(callback, path, fields, encrypt);
  if (fields.IsNullOrEmpty()) return get(callback, path, encrypt);
  post(callback, path, fields, encrypt);
}

void ServiceHelper::GetToken(const Answer& callback) {
  WaitHold hold;
  const RequestPtr request = newRequest(callback, hold);
  fetchToken(callback, hold, request);
}

void ServiceHelper::GetZonePass(const Answer& callback) { postSigned(callback, UrlConstant::ZONE_PASS); }

ServiceHelper::RequestPtr ServiceHelper::newRequest(const Answer& answers, WaitHold& hold) {
  std::erase_if(requests, [](const std::weak_ptr<Request>& request) { return request.expired(); });
  Sending sending = std::exchange(next, {});
  hold = std::move(sending.hold);
  auto request = std::make_shared<Request>(Request{
      .answers = answers, .resetCount = resetCount, .failure = std::move(sending.failure), .lasting = sending.lasting});
  requests.push_back(request);
  return request;
}

void ServiceHelper::fetchToken(const Answer& callback, const WaitHold& hold, RequestPtr request) {
  StartRoutine(attempt({UrlConstant::TOKEN, {}, callback, kPlain, {}, hold, std::move(request)}));
}

ServiceHelper::Sending& ServiceHelper::sendingNext() {
  // The command that follows at once takes it. Should none be sent after all, the overlay must not stay up, and no
  // later command may take what was meant for another.
  if (!std::exchange(nextDropPosted, true)) {
    MainThread::Post([self = Ref<ServiceHelper>(this)] {
      if (!self) return;
      self->next = {};
      self->nextDropPosted = false;
    });
  }
  return next;
}

ServiceHelper& ServiceHelper::Waited() {
  sendingNext().hold = WaitHold::Show();
  return *this;
}

ServiceHelper& ServiceHelper::lasting() {
  sendingNext().lasting = true;
  return *this;
}

ServiceHelper& ServiceHelper::FailingTo(Action<> failed) {
  sendingNext().failure = std::move(failed);
  return *this;
}

void ServiceHelper::ResetAPI() {
  // What was under way is dropped now, withdrawn or not.
  ++resetCount;
  requests.clear();
}

template <class Mark>
void ServiceHelper::eachFor(const Answer& callback, Mark mark) {
  if (!callback) return;
  for (const std::weak_ptr<Request>& entry : requests) {
    if (const RequestPtr request = entry.lock(); request && request->answers == callback) mark(*request);
  }
}

ServiceHelper::Standing ServiceHelper::standing(const Request& request) const {
  // A lasting request is what the server must hear of a failure: neither an outage told nor a reset stops it.
  if (request.told || (request.resetCount != resetCount && !request.lasting)) return Standing::Over;
  return request.asked.Passed() && !request.lasting ? Standing::Withdrawn : Standing::Open;
}

void ServiceHelper::InsertLog(const std::string& log) { post(nullptr, UrlConstant::TRACE_LOG, logForm(log)); }

void ServiceHelper::InsertLogError(const Answer& callback, const std::string& log) {
  post(callback, UrlConstant::TRACE_ERROR_LOG, logForm(log));
}

void ServiceHelper::get(const Answer& callback, const std::string& path, bool encrypt) {
  StartRoutine(CallServerAPI(path, {}, callback, encrypt));
}

void ServiceHelper::post(const Answer& callback, const std::string& path, const JsonMap& fields, bool encrypt) {
  StartRoutine(CallServerAPI(path, fields, callback, encrypt));
}

void ServiceHelper::postSigned(const Answer& callback, const std::string& path, const JsonMap& fields, bool encrypt) {
  WaitHold hold;
  const RequestPtr request = newRequest(callback, hold);
  const auto signAndPost = [this, callback, path, fields, encrypt, hold, request,
                            owners = callback.HoldOwners()](const std::string& tokenAnswer) {
    if (standing(*request) != Standing::Open) return;
    const JsonMap param = createParamWithTokenData(tokenAnswer);
    for (const auto& [name, value] : fields) {
      param.Set(name, value);
      if (name == kHashSource) param.Set("hash", hashOf(param));
    }
    StartRoutine(attempt({path, param, callback, encrypt, {}, hold, request}));
  };
  fetchToken(signAndPost, hold, request);
}

JsonEntry ServiceHelper::resultHash(std::initializer_list<JsonValue> values) {
  std::string source;
  for (const JsonValue& value : values) source += value.ToString();
  return {kHashSource, source};
}

const char* ServiceHelper::lowerCase(bool value) { return value ? "true" : "false"; }

JsonMap ServiceHelper::createParamWithTokenData(const std::string& result) {
  const JsonMap answer = GameExtension::TryToDictionary(result);
  if (answer.GetInt("code") == kCodeNotAuthorised) {
    VornLogger::LogError("INVALID TOKEN " + LogExtension::MaskSecrets(answer.ToJson()));
    return JsonMap::New();
  }
  const std::optional<std::string> token = answer.FindString("token");
  if (!token) {
    Log::Debug("e the token answer holds no token");
    InsertLogError(nullptr, "errrrrrr_" + LogExtension::MaskSecrets(result));
    return JsonMap::New();
  }
  return {{"token", *token}, {"sign", GameUtilities::GetHashMD5(GameConstants::GAME_KEY + *token)}};
}

Routine ServiceHelper::attempt(Call call) {
  const Request& asked = *call.request;
  if (standing(asked) != Standing::Open) {
    call.hold.Release();
    co_return;
  }
  if (call.dataURL) GameUtilities::SetURLByRegion(call.dataURL);
  const std::string serviceLink = UrlConstant::URL_API_HTTP + call.service;
  const double startTime = Clock::RealTime();
  lastRequest = serviceLink;
  Log::Warning("[Request] {} [Retry]: {}", serviceLink, call.countRetry);
  const auto request = WebRequest::Send({serviceLink, formOf(call.param), requestHeaders()});
  co_await Until([request, deadline = asked.deadline] { return request->IsDone() || Clock::RealTime() >= deadline; });
  if (!request->IsDone()) {
    failed(call, "network error out of patience", false);
    co_return;
  }

  if (request->Ok()) {
    const std::optional<std::string> opened = openAnswer(call, *request);
    if (!opened) {
      failed(call, "decrypt error", false);
      co_return;
    }
    const std::string& result = *opened;
    if (sceneName != "TestServerScene" && Log::Wants(LogLevel::Warning)) {
      Log::Warning(" [Time]: {} : {:.3f}[Param]: {} [Result]: {}", serviceLink, Clock::RealTime() - startTime,
                   withoutCredentials(call.param), LogExtension::MaskSecrets(result));
    }
    const std::string answer = GameExtension::RemoveCharInvisible(result);
    lastResponse = answer;
    answered(call, answer);
    co_return;
  }

  Log::Warning("{}", ToString(request->Result()));
  Log::Warning("{}", request->Error());
  if (standing(asked) != Standing::Open || call.countRetry >= kMaxRetries ||
      request->Error().find("timeout") != std::string::npos) {
    failed(call, "network error " + request->Error(), false);
    co_return;
  }
  // In real time: requests go on while the game is stopped behind an alert.
  co_await RealSeconds(kRetryDelay);
  if (standing(asked) != Standing::Open || Clock::RealTime() >= asked.deadline) {
    failed(call, "network error out of patience", false);
    co_return;
  }
  retry(std::move(call));
}

void ServiceHelper::answered(Call& call, const std::string& answer) {
  if (standing(*call.request) == Standing::Over) return call.hold.Release();
  // Spares the big tables a second parse.
  const bool mayBeRefusal = answer.find(kInvalidToken) != answer.npos || answer.find(kNotLoggedIn) != answer.npos;
  const JsonMap envelope = mayBeRefusal ? GameExtension::TryToDictionary(answer) : JsonMap();
  const std::string refusal = envelope.GetInt("code") == kCodeNotAuthorised ? envelope.GetString("msg") : "";
  if (refusal == kInvalidToken) return failed(call, kInvalidToken, true);
  if (refusal == kNotLoggedIn) return failed(call, "Not login", false);
  // A command that the callback sends `Waited()` joins the showing, which this hold keeps up until then.
  {
    const AnsweringAsAsked asking(call.request->asking);
    takeBalances(answer, call.service);
    call.callback(answer);
  }
  call.hold.Release();
}

void ServiceHelper::takeBalances(const std::string& answer, const std::string& command) {
  // Spares the big tables a second parse: only an answer that spends carries them.
  if (answer.find(kBalances) == answer.npos) return NetHooks::TakeBalances(JsonMap(), 0, command);
  const JsonMap envelope = GameExtension::TryToDictionary(answer);
  if (envelope.GetInt("code") != kCodeOk) return NetHooks::TakeBalances(JsonMap(), 0, command);
  NetHooks::TakeBalances(envelope.GetDictionary("balances"), envelope.GetLong("balances_at").Value(), command);
}

void ServiceHelper::failed(Call& call, const std::string& reason, bool logToServer) {
  call.hold.Release();
  if (standing(*call.request) != Standing::Open) return;
  // Whatever else is under way for the same callback sends nothing more, neither itself nor a retry, and an answer that
  // it has yet to hand over opens nothing behind the alert.
  call.request->told = true;
  eachFor(call.request->answers, [](Request& request) { request.told = true; });
  if (const Action<> tell = std::exchange(call.request->failure, {})) return tell();
  Outages::TellFailure(call.request->asked, reason, logToServer);
}

void ServiceHelper::retry(Call call) {
  ++call.countRetry;
  if (!call.param.ContainsKey("token")) {
    StartRoutine(attempt(std::move(call)));
    return;
  }
  const auto resign = [this, call](const std::string& tokenAnswer) {
    const JsonMap fresh = createParamWithTokenData(tokenAnswer);
    call.param.Set("token", fresh.GetString("token")).Set("sign", fresh.GetString("sign"));
    if (call.param.ContainsKey(kHashSource)) call.param.Set("hash", hashOf(call.param));
    StartRoutine(attempt(call));
  };
  fetchToken(resign, {}, call.request);
}

std::optional<std::string> ServiceHelper::openAnswer(const Call& call, const WebRequest& request) {
  if (!call.encrypt) return request.Text();
  try {
    return EncryptExtension::Decrypt(request.Text());
  } catch (const CipherError& error) {
    if (call.request->resetCount == resetCount) {
      InsertLogError(nullptr, fmt::format("Decrypt error {} [Data] {} [Error] {}", request.Sent().url,
                                          LogExtension::MaskSecrets(request.Text()), GameExtension::TraceOf(error)));
    }
    return std::nullopt;
  }
}

}  // namespace vorn
