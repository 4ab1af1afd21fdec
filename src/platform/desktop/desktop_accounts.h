/*
 * Provides account services that need no real provider. The Facebook and Google classes each own a
 * DesktopIdentity and let its Answer complete their logins, so signing out of one leaves the other
 * signed in. Their tokens are the device id behind different prefixes, while the native host uses
 * the plain id.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/native_host.h"
#include "platform/sign_in.h"

namespace vorn {

/// An identity provider that knows one player, whose token never changes.
struct DesktopIdentity {
  explicit DesktopIdentity(std::string playerToken) : token(std::move(playerToken)) {}
  // Sets signedIn at once but posts the result, so the state can be read before `done` runs.
  void Answer(SignInDone done);

  std::string token;
  // Read at each login; any value but SignedIn also ends an existing session.
  SignInResult::Outcome outcome = SignInResult::Outcome::SignedIn;
  bool signedIn = false;
  // Counts failed and silent logins too.
  int requests = 0;
};

// Logging in does not require Initialize, and the requested permissions are ignored. Logging out
// keeps the token, so the next login returns the same player.
class DesktopFacebook final : public FacebookService {
 public:
  explicit DesktopFacebook(const std::string& deviceId) : identity("fb-" + deviceId) {}

  bool IsInitialized() const override { return initialized_; }
  void Initialize(std::function<void()> done, std::function<void(bool shown)> gameViewChanged) override;
  void ActivateApp() override {}
  bool IsLoggedIn() const override { return identity.signedIn; }
  void LogIn(const std::vector<std::string>&, SignInDone done) override { identity.Answer(std::move(done)); }
  void LogOut() override { identity.signedIn = false; }

  DesktopIdentity identity;

 private:
  bool initialized_ = false;
};

// Only the fact of being configured is kept, not the settings. A silent sign-in gives the same
// answer as an ordinary one.
class DesktopGoogleSignIn final : public GoogleSignInService {
 public:
  explicit DesktopGoogleSignIn(const std::string& deviceId) : identity("gg-" + deviceId) {}

  void Configure(const Configuration&) override { configured_ = true; }
  bool IsConfigured() const override { return configured_; }
  void SignIn(SignInDone done) override { identity.Answer(std::move(done)); }
  void SignInSilently(SignInDone done) override { identity.Answer(std::move(done)); }
  void SignOut() override { identity.signedIn = false; }

  DesktopIdentity identity;

 private:
  bool configured_ = false;
};

/// An account SDK without screens: it logs in the one player of this device and grants every payment.
class DesktopNativeHost final : public NativeHost {
 public:
  explicit DesktopNativeHost(std::string deviceId) : accessToken_(std::move(deviceId)) {}

  int GetVersionCode() const override { return versionCode; }
  int GetOverrideVersion() const override { return overrideVersion; }
  bool IsEmulator() const override { return false; }
  void initSdk() override;
  void logoutSdk() override;
  void BuyItemSDK(const std::string& packageId, const std::string& orderId, const std::string& serverId) override;
  void OnNativeShare(const std::string& text, const std::string& link) override;

  /// Delivers a message on the next frame.
  void Send(std::string method, std::string argument);

  int versionCode = 1;
  int overrideVersion = 0;
  // Makes logins and purchases answer with an error; logging out and sharing still succeed.
  bool refuses = false;
  std::vector<std::string> sharedLinks;

 private:
  void sendResult(const std::string& method, const std::string& key, const std::string& value);

  std::string accessToken_;
};

}  // namespace vorn
