/*
 * Answers login, payment and share requests from memory. Replies are posted to the main thread, so
 * a caller's own call has returned before its answer arrives. Public fields decide how logins and
 * payments end.
 */
#include "platform/desktop/desktop_accounts.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/scene/main_thread.h"

namespace vorn {

void DesktopIdentity::Answer(SignInDone done) {
  ++requests;
  signedIn = outcome == SignInResult::Outcome::SignedIn;
  SignInResult result{.outcome = outcome};
  // The token and outcome are copied now, so changing the fields before the post runs does not
  // alter this answer.
  if (signedIn) result.token = token;
  if (outcome == SignInResult::Outcome::Failed) result.error = "the provider refused the login";
  MainThread::Post([done, result] { done(result); });
}

void DesktopFacebook::Initialize(std::function<void()> done, std::function<void(bool)>) {
  initialized_ = true;
  MainThread::Post(std::move(done));
}

void DesktopNativeHost::initSdk() { sendResult("BrevLoginComplete", "AccessToken", accessToken_); }

void DesktopNativeHost::logoutSdk() { Send("BrevLogoutComplete", "true"); }

void DesktopNativeHost::BuyItemSDK(const std::string& packageId, const std::string&, const std::string&) {
  sendResult("BuyItemComplete", "Package", packageId);
}

void DesktopNativeHost::OnNativeShare(const std::string& text, const std::string& link) {
  Log::Info("share: {} {}", text, link);
  sharedLinks.push_back(link);
  Send("HandleShareCallback", "log");
}

void DesktopNativeHost::Send(std::string method, std::string argument) {
  MainThread::Post([this, method = std::move(method), argument = std::move(argument)] {
    // onMessage is read on delivery, so a handler set after Send still gets the message; without
    // one it is dropped.
    if (onMessage) onMessage(method, argument);
  });
}

void DesktopNativeHost::sendResult(const std::string& method, const std::string& key, const std::string& value) {
  // Doubled braces are literal. Buying gold1 sends {"e":0,"r":{"Package":"gold1"}}.
  Send(method, refuses ? R"({"e":-1})" : fmt::format(R"({{"e":0,"r":{{"{}":{:?}}}}})", key, value));
}

}  // namespace vorn
