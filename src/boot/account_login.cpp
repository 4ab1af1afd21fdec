/*
 * Logs the player in to the game server, at start-up or again after a refusal, and runs the
 * sign-in of the outside providers. checkPriorityLogin picks a type; a provider's answer passes
 * through onProviderAnswer, and every route meets in onVornLogin. A good reply stores the server
 * and account and moves on to the player's data. The provider methods report through
 * onHandlerLoginComplete, which has to be set before one of them is called, and a timer bounds the
 * interactive ones.
 */
#include "boot/account_login.h"

#include "boot/asset_bundle_helper.h"
#include "boot/on_main_thread.h"
#include "boot/system_account.h"
#include "boot/vorn_sdk_controller.h"
#include "core/app_settings.h"
#include "core/constants/prefs_constant.h"
#include "core/game_static.h"
#include "core/timer_controller.h"
#include "core/utilities/parsing.h"
#include "core/utilities/settings.h"
#include "engine/base/log.h"
#include "net/http/service_helper.h"
#include "platform/platform.h"
#include "platform/sign_in.h"

namespace vorn {
namespace {

constexpr const char* kFacebook = "fb";
constexpr const char* kGoogle = "gg";
constexpr const char* kApple = "apple";
constexpr const char* kDevice = "device_id";
constexpr const char* kError = "error";
constexpr const char* kCancel = "cancel";
constexpr int kCodeRefused = -1;
constexpr int kProviderPatienceSeconds = 10;

// Configures the service anew before each sign-in, with the client id from the settings, and asks
// for an id token.
GoogleSignInService& configuredGoogle() {
  GoogleSignInService& google = Platform::Get().Google();
  google.Configure({.webClientId = AppSettings::Values.GetDictionary("services").GetString("google_web_client_id"),
                    .requestIdToken = true});
  return google;
}

}  // namespace

void AccountLogin::checkPriorityLogin() {
  // Reading the flag also clears it, so the login is skipped once and the next call logs in as
  // usual.
  if (std::exchange(GameStatic::PassLoginStartGame, false)) return AssetBundleHelper::Instance().CallGetInitData();
  const SystemAccount account = SystemAccount::Load(GameStatic::CURRENT_REGION);
  const std::string type = GameUtilities::GetStringPref(PrefsConstant::LAST_LOGIN_VORN, "", false);
  // Either a complete stored account or a remembered login of that type is enough to go this way.
  if (account.IsComplete() || type == SystemAccount::kLoginType) {
    return onVornLogin(SystemAccount::kLoginType, account.Token());
  }
  autoLoginWithThirdParty(type);
}

void AccountLogin::Abandon() {
  retries.Reset();
  onHandlerLoginComplete.Clear();
}

// Google is tried silently here, while logInAgain uses its interactive login. A type that is
// neither Facebook nor Google, such as the empty one when nothing is remembered, becomes a device
// login.
void AccountLogin::autoLoginWithThirdParty(const std::string& type) {
  const auto completion = Bind(this, &AccountLogin::onProviderAnswer, type);
  if (type == kFacebook) return VornSDKController::Instance().OnLoginFacebook(completion);
  if (type == kGoogle) return VornSDKController::Instance().OnLoginGoogleSilent(completion);
  onVornLogin(kDevice, "");
}

void AccountLogin::logInAgain() {
  const auto completion = Bind(this, &AccountLogin::onProviderAnswer, currentType);
  if (currentType == kFacebook) return VornSDKController::Instance().OnLoginFacebook(completion);
  if (currentType == kGoogle) return VornSDKController::Instance().OnLoginGoogle(completion);
  if (currentType == kApple) return VornSDKController::Instance().OnLoginApple(completion);
  onVornLogin(kDevice, "");
}

void AccountLogin::onProviderAnswer(const std::string& type, const std::string& token) {
  // Failure and cancelling arrive in place of a token. Both fall back to the device, so the player
  // still gets in without the provider.
  if (token == kError || token == kCancel) return onVornLogin(kDevice, "");
  onVornLogin(type, token);
}

void AccountLogin::onVornLogin(const std::string& type, const std::string& token) {
  // Kept before the request goes out, because logInAgain reads it to choose the route of a retry.
  // After a fallback it holds the device type.
  currentType = type;
  // A server picked for quick login applies to one request; the exchange puts back kAnyServer for
  // those that follow.
  const int server = std::exchange(GameStatic::QUICK_LOGIN_SERVER_GAME, ServiceHelper::kAnyServer);
  ServiceHelper::Instance().VornLogin(Bind(this, &AccountLogin::onVornLoginComplete), type, token, server);
}

void AccountLogin::onVornLoginComplete(const std::string& answer) {
  const JsonMap envelope = GameExtension::TryToDictionary(answer);
  const JsonMap data = envelope.GetDictionary("data");
  const int code = envelope.GetInt("code").Value();
  // A refusal gets its own path, with a new token fetched from the provider where there is one.
  // Any other code than 1, or a reply without data, is reported as a load error.
  if (code == kCodeRefused) return retries.RetryOrGiveUp(*this, answer, Bind(this, &AccountLogin::logInAgain));
  if (code != 1 || data.IsNullOrEmpty()) return ReportLoadError("login_error_" + answer);

  GameStatic::SERVER_GAME = data.GetInt("server_id").Value();
  // The stored pair is a guest's only key to their progress, so an incomplete answer must not replace it.
  if (!data.GetString("user_name").empty() && !data.GetString("sys_pass").empty()) {
    SystemAccount{data.GetString("user_name"), data.GetString("sys_pass")}.Save(GameStatic::CURRENT_REGION);
  }
  // Comes last, after the server and the account from this answer have been stored.
  AssetBundleHelper::Instance().CallGetInitData();
}

void AccountLogin::LogInToFacebook() {
  // Started before the provider is called, so that even an immediate answer finds the timer to
  // stop.
  startTimer();
  // The answer is brought to the main thread before it touches the timer or the completion.
  const auto answered = OnMainThread([this](const SignInResult& result) {
    if (!result.error.empty()) ServiceHelper::Instance().InsertLogError(nullptr, "FBLogin_" + result.error);
    complete(result);
  });
  Platform::Get().Facebook().LogIn({"public_profile"}, answered);
}

void AccountLogin::LogOutOfFacebook() {
  FacebookService& facebook = Platform::Get().Facebook();
  if (facebook.IsLoggedIn()) facebook.LogOut();
}

void AccountLogin::SignInToGoogle() {
  startTimer();
  configuredGoogle().SignIn(OnMainThread([this](const SignInResult& result) { complete(result); }));
}

void AccountLogin::SignInToGoogleSilently() {
  // No patience timer is started for the silent attempt.
  configuredGoogle().SignInSilently(OnMainThread([this](const SignInResult& result) { complete(result); }));
}

void AccountLogin::SignOutOfGoogle() {
  GoogleSignInService& google = Platform::Get().Google();
  // The service is configured on the sign-in paths, so without a sign-in there may be nothing to
  // sign out of.
  if (google.IsConfigured()) google.SignOut();
}

void AccountLogin::startTimer() {
  // Keeps at most one timer: one left from an earlier attempt would otherwise fail the new login
  // too early.
  stopTimer();
  // A provider that does not answer within its patience has failed: what waited for it goes on, and a late answer is
  // no one's.
  const auto outOfPatience = Bind(this, [this] {
    // Stopped before the completion runs, since the completion may start another login whose own
    // timer must survive.
    stopTimer();
    onHandlerLoginComplete.Take()(kError);
  });
  timeOutLogin = GameUtilities::CreateTimer(GetNode());
  timeOutLogin->InitTimer(kProviderPatienceSeconds, nullptr, outOfPatience, true);
}

void AccountLogin::stopTimer() {
  if (timeOutLogin) timeOutLogin->DestroyTimer();
  timeOutLogin = nullptr;
}

// Turns the outcome into the single string that completions take: the token itself, or one of the
// words that onProviderAnswer recognises.
void AccountLogin::complete(const SignInResult& result) {
  stopTimer();
  switch (result.outcome) {
    case SignInResult::Outcome::SignedIn:
      return onHandlerLoginComplete(result.token);
    case SignInResult::Outcome::Cancelled:
      return onHandlerLoginComplete(kCancel);
    case SignInResult::Outcome::Failed:
      Log::Debug("provider login failed: {}", result.error);
      return onHandlerLoginComplete(kError);
  }
}

}  // namespace vorn
