#pragma once

#include <string>

#include "boot/load_error.h"
#include "engine/base/action.h"
#include "engine/scene/component.h"

namespace vorn {

class TimerController;
struct SignInResult;

/// The provider logins behind `VornSDKController`, and the automatic login to the game server at start-up.
class AccountLogin : public Component {
 public:
  /// Logs in with the region's system account, or else the remembered provider, or else the device.
  void checkPriorityLogin();
  /// Forgets the login that is under way.
  void Abandon();

  void LogInToFacebook();
  void LogOutOfFacebook();
  void SignInToGoogle();
  void SignInToGoogleSilently();
  void SignOutOfGoogle();

  /// The kind of the last game-server login.
  std::string currentType;
  /// The completion of the provider login in progress.
  Action<const std::string&> onHandlerLoginComplete;

 private:
  void autoLoginWithThirdParty(const std::string& type);
  void onProviderAnswer(const std::string& type, const std::string& token);
  void onVornLogin(const std::string& type, const std::string& token);
  void onVornLoginComplete(const std::string& answer);
  void logInAgain();
  void startTimer();
  void stopTimer();
  void complete(const SignInResult& result);

  Ref<TimerController> timeOutLogin;
  LoginRetries retries;
};

}  // namespace vorn
