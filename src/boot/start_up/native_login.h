#pragma once

#include <string>

#include "boot/load_error.h"
#include "boot/start_up/start_up_step.h"

namespace vorn {

/// The login of the environments that use the native account SDK: its payload brings the server list, and the player's
/// tap on the server logs in.
class NativeLogin : public StartUpStep {
 public:
  /// Offers the SDK's login, unless a kept payload is being replayed already.
  void OnGateOpen();
  /// Takes the first login result of a start-up and ignores later ones.
  void ListServers();
  /// Waits for the gate, because a replayed payload can get here before the tables have.
  void LogIn();

 private:
  void onServerList(const std::string& answer);
  void onLogin(const std::string& answer);

  bool gateOpen = false;
  bool serversAsked = false;
  bool loginWanted = false;
  LoginRetries retries;
};

}  // namespace vorn
