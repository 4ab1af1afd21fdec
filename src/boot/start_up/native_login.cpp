/*
 * Takes the player from the open gate through the server list to a logged-in account. The gate and
 * the login request can come in either order: LogIn notes the wish and OnGateOpen carries it out
 * if it came first. A successful login leads on to the initial data.
 */
#include "boot/start_up/native_login.h"

#include "app/main_game_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/loading_controller.h"
#include "core/game_static.h"
#include "core/utilities/parsing.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"

namespace vorn {

void NativeLogin::OnGateOpen() {
  // Later calls do nothing, so the login is neither offered nor started twice by the gate.
  if (std::exchange(gateOpen, true)) return;
  if (!serversAsked) PopupController::Instance().ShowLogin(nullptr);
  if (loginWanted) LogIn();
}

void NativeLogin::ListServers() {
  // Reading and clearing the flag in one step makes a second login result return here.
  if (!std::exchange(MainGameController::StartLogin, false)) return;
  MainGameController::LoginComplete = true;
  serversAsked = true;
  ServiceHelper::Instance().GetServerList(Bind(this, &NativeLogin::onServerList),
                                          AssetBundleHelper::Instance().currentDataLogin);
}

void NativeLogin::onServerList(const std::string& answer) {
  GameStatic::DataServer = GameExtension::TryToDictionary(answer).GetDictionary("data");
  // Hidden before the answer is checked, so the popup also goes away when the list is unusable.
  PopupController::Instance().HideLogin();
  if (!GameStatic::DataServer) return ReportLoadError("getserverlist_error_" + answer);
  LoadingController::Instance().ShowCurrentServer();
}

void NativeLogin::LogIn() {
  loginWanted = true;
  if (!gateOpen) return;
  ServiceHelper::Instance().LoginWithAccessToken(Bind(this, &NativeLogin::onLogin),
                                                 AssetBundleHelper::Instance().currentDataLogin);
}

void NativeLogin::onLogin(const std::string& answer) {
  if (GameExtension::TryToDictionary(answer).GetInt("code") == 1)
    return AssetBundleHelper::Instance().CallGetInitData();
  // The retries are a member, so their state carries over from one attempt to the next.
  retries.RetryOrGiveUp(*this, answer, Bind(this, &NativeLogin::LogIn));
}

}  // namespace vorn
