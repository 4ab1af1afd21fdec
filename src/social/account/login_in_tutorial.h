#pragma once

#include "app/basic_module.h"
#include "core/json.h"

namespace vorn {

class AccountFlow;
class Button;
class ServerListController;

/// The tutorial's offer to link the game to a Google or Facebook account, or to play the account that one is linked
/// to already.
class LoginInTutorial : public BasicModule {
 public:
  void InitData();
  void OnHide_Editor();
  void OnHide();
  Ref<ServerListController> ServerList() const { return serverListController; }

 private:
  void OnCreate() override;
  void checkGUIButtonLogin();
  void disableButtonLogin(const Ref<Button>& button, bool linked);
  void onLoginGoogle();
  void onLoginFacebook();
  void onLoginApple();
  void onShowServerList(const JsonMap& servers);
  void initServerList(const JsonMap& servers, int currentServer);
  void onHandleHideServerList();
  Action<> hideListAction() const;

  Ref<Button> btnApple, btnGoogle, btnFacebook, btnClose;
  Ref<Node> transformMain;
  FIELDS(btnApple, btnGoogle, btnFacebook, btnClose, transformMain)

  Ref<ServerListController> serverListController;
  Ref<AccountFlow> accountFlow;
};

}  // namespace vorn
