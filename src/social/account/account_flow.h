#pragma once

#include <climits>
#include <functional>
#include <string>

#include "core/json.h"
#include "engine/scene/component.h"
#include "net/wait_hold.h"

namespace vorn {

/// The steps by which the player links a Google, Facebook or Apple account to the game account, or moves this device
/// to the game account that such an account is linked to. The own profile, the server list of the loading screen and
/// the tutorial's popup each run one, with their own options.
class AccountFlow : public Component {
 public:
  /// The server id of a list that has no server focused.
  static constexpr int kNoServer = INT_MIN;

  struct Options {
    /// The loading screen's server list, before any sign-in: a login takes the account of the provider's token.
    bool signsInFirst = false;
    int conflictOrder = 2000;
    /// The own profile: a switch also picks the game server of the new account, and an Apple switch goes by the
    /// system account that the conflict named.
    bool ownProfile = false;
    /// After a link, for the host to show it.
    Action<> onLinked;
    /// The new account's servers, for the host to show; no server is focused and the list cannot be closed.
    Action<const JsonMap&> onServers;
    /// For the loading screen's list: the region whose stored account a sign-in is compared with.
    std::function<int()> region;
  };

  Options options;

  /// A tap on a login button of that type ("gg", "fb", "apple").
  void Start(const std::string& type);
  /// Signs the provider's account out ("fb", "gg"; nothing for others).
  static void SignOut(const std::string& type);
  /// The type of the flow in progress.
  const std::string& CurrentType() const { return currentTypeLogin; }

 private:
  void onPlatformLogin(const std::string& type, const std::string& result);
  void onBindingAccount(const std::string& type, const std::string& token);
  void onBindingAccountComplete(const std::string& result);
  void onVornLoginComplete(const std::string& result);
  void askToSwitch();
  void onSwitchAccount();
  void onCancelBindingAccount();
  void onSwitchLoginComplete(const std::string& result);
  void onGetServerListComplete(const std::string& result);
  void onStoredServerList(const std::string& result);
  /// The overlay over the whole flow, from the provider's login through the requests that follow it, which goes down
  /// with the flow should it end otherwise.
  void showIndicator();
  void hideIndicator();

  std::string currentTypeLogin, currentTokenLogin;
  JsonMap currentBindingData;
  std::string newSysName, newSysPass;
  WaitHold indicator;
};

}  // namespace vorn
