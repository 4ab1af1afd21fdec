/*
 * Describes the Facebook and Google sign-in services, which both report through the same result
 * type, so one handler can serve either. The outcome tells a player who backed out from a sign-in
 * that failed. Google's settings are given through Configure, apart from the sign-in call itself.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vorn {

struct SignInResult {
  enum class Outcome { SignedIn, Cancelled, Failed };

  // Starts as Failed, so a result that was never filled in cannot pass for a sign-in.
  Outcome outcome = Outcome::Failed;
  std::string token;
  std::string error;
};

using SignInDone = std::function<void(const SignInResult&)>;

class FacebookService {
 public:
  virtual ~FacebookService() = default;
  virtual bool IsInitialized() const = 0;
  // The first callback carries no result, so success has to be read from IsInitialized.
  virtual void Initialize(std::function<void()> done, std::function<void(bool shown)> gameViewChanged) = 0;
  virtual void ActivateApp() = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual void LogIn(const std::vector<std::string>& readPermissions, SignInDone done) = 0;
  virtual void LogOut() = 0;
};

class GoogleSignInService {
 public:
  struct Configuration {
    std::string webClientId;
    // Both switches are off unless set, so a caller must ask for an id token explicitly.
    bool requestIdToken = false;
    bool useGameSignIn = false;
  };

  virtual ~GoogleSignInService() = default;
  virtual void Configure(const Configuration& configuration) = 0;
  virtual bool IsConfigured() const = 0;
  virtual void SignIn(SignInDone done) = 0;
  /// Signs in without showing anything, which works only for a player who has signed in before.
  virtual void SignInSilently(SignInDone done) = 0;
  virtual void SignOut() = 0;
};

}  // namespace vorn
