#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"

namespace vorn {

class AccountFlow;
class Button;
class RegionItem;

/// The popup in which the player picks a region and a server. Before sign-in it also offers the logins that bring
/// another account to this device.
class ServerListController : public BasicModule {
 public:
  /// Takes the server's id and name.
  using ServerAction = Action<int, const std::string&>;

  void ShowButtonLogin(bool show);
  /// Without `onServer`, a tap on a row moves the player to that server.
  void ShowServerList(const JsonMap& data, int region, ServerAction onServer, bool showLogin);
  void ShowServers(const JsonMap& data, ServerAction onServer);
  void UpdateIndexRegion(int region);
  void SetActionChoseRegion(Action<int> action) { OnChoseRegion = std::move(action); }
  void SetCanClose(bool allow) { canClose = allow; }
  void SetCurrentServer(int serverId) { currentServer = serverId; }
  /// Stays open, and on top of the back stack, while it may not be closed.
  void HideServerList();
  /// The close button.
  void HideServerList_Editor() { HideServerList(); }
  void ForceHide();

  Action<> OnHide;
  /// Without it the popup shows only the region it is given.
  Action<int> OnChoseRegion;
  int currentServer = 0;
  int currentRegion = 0;
  bool canClose = true;

 private:
  void OnCreate() override;
  void OnDisable() override;
  void showRegions();
  void onLoginGoogle();
  void onLoginFacebook();
  void onLoginApple();

  Ref<Node> transformContainer, transformZoneContainer, transformButtonLogin, prefabServer, prefabRegion;
  Ref<Button> btnClose, btnLoginApple, btnLoginGoogle, btnLoginFacebook;
  FIELDS(transformContainer, transformZoneContainer, transformButtonLogin, prefabServer, prefabRegion, btnClose,
         btnLoginApple, btnLoginGoogle, btnLoginFacebook)

  std::vector<Ref<RegionItem>> listRegionItem;
  Ref<AccountFlow> accountFlow;
};

}  // namespace vorn
