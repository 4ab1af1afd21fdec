#include "social/account/login_in_tutorial.h"

#include "app/screen_opener.h"
#include "boot/asset_bundle_helper.h"
#include "core/constants/name_asset_bundle.h"
#include "core/player/user_info.h"
#include "core/utilities/views.h"
#include "engine/ui/button.h"
#include "social/account/account_flow.h"
#include "social/server_list_controller.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {

REGISTER_COMPONENT(LoginInTutorial)

namespace {

constexpr int kConflictOrder = 8000;
constexpr int kNoRegion = -1;
constexpr float kDisabledAlpha = 0.6f;

}  // namespace

void LoginInTutorial::OnCreate() {
  btnGoogle->OnClick += Bind(this, &LoginInTutorial::onLoginGoogle);
  btnFacebook->OnClick += Bind(this, &LoginInTutorial::onLoginFacebook);
  btnApple->OnClick += Bind(this, &LoginInTutorial::onLoginApple);
  btnClose->OnClick += Bind(this, &LoginInTutorial::OnHide_Editor);
  accountFlow = GetNode()->Add<AccountFlow>();
  accountFlow->options = {.conflictOrder = kConflictOrder,
                          .onLinked = Bind(this, &LoginInTutorial::checkGUIButtonLogin),
                          .onServers = Bind(this, &LoginInTutorial::onShowServerList)};
}

void LoginInTutorial::InitData() {
  AddActionBack(Bind(this, &LoginInTutorial::OnHide_Editor));
  checkGUIButtonLogin();
  if (serverListController) serverListController->ForceHide();
  SetActive(true);
}

void LoginInTutorial::checkGUIButtonLogin() {
  btnGoogle->SetActive(true);
  btnFacebook->SetActive(true);
  disableButtonLogin(btnGoogle, !UserInfo::GoogleId.empty());
  disableButtonLogin(btnFacebook, !UserInfo::FacebookId.empty());
  disableButtonLogin(btnApple, !UserInfo::AppleId.empty());
}

void LoginInTutorial::disableButtonLogin(const Ref<Button>& button, bool linked) {
  button->SetInteractable(!linked);
  if (const Ref<EffectScaleClick> effect = button->GetComponent<EffectScaleClick>()) effect->SetEnabled(!linked);
  linked ? GameExtension::ToGrey(button->GetNode(), kDisabledAlpha) : GameExtension::ToNormal(button->GetNode(), 1);
}

void LoginInTutorial::onLoginGoogle() { accountFlow->Start("gg"); }
void LoginInTutorial::onLoginFacebook() { accountFlow->Start("fb"); }
void LoginInTutorial::onLoginApple() { accountFlow->Start("apple"); }

void LoginInTutorial::onShowServerList(const JsonMap& servers) {
  if (serverListController) return initServerList(servers, AccountFlow::kNoServer);
  AssetBundleHelper::Instance().LoadAssetBundle(
      {NameAssetBundle::SERVER_LIST}, Enums::TypeLoading::Waiting, true, Bind(this, [this, servers] {
        const Ref<Node> popup = CloneScreen(NameAssetBundle::SERVER_LIST, "ServerList", transformMain);
        if (!popup) return;
        serverListController = popup->Get<ServerListController>();
        initServerList(servers, AccountFlow::kNoServer);
      }));
}

void LoginInTutorial::initServerList(const JsonMap& servers, int currentServer) {
  serverListController->OnHide = Bind(this, &LoginInTutorial::onHandleHideServerList);
  serverListController->SetActionChoseRegion({});
  serverListController->SetCurrentServer(currentServer);
  serverListController->SetCanClose(false);
  serverListController->ShowButtonLogin(false);
  serverListController->ShowServerList(servers, kNoRegion, {}, false);
  AddActionBack(hideListAction());
}

Action<> LoginInTutorial::hideListAction() const {
  return Bind(serverListController, &ServerListController::HideServerList);
}

void LoginInTutorial::onHandleHideServerList() { removeActionBack(hideListAction()); }

void LoginInTutorial::OnHide_Editor() {
  if (serverListController && serverListController->ActiveInTree()) {
    serverListController->HideServerList();
    return removeActionBack(hideListAction());
  }
  OnHide();
}

void LoginInTutorial::OnHide() {
  SetActive(false);
  RemoveBasicModule();
}

}  // namespace vorn
