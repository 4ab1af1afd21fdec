#include "social/account/account_flow.h"

#include "app/main_game_controller.h"
#include "boot/loading_controller.h"
#include "boot/localised.h"
#include "boot/system_account.h"
#include "boot/vorn_sdk_controller.h"
#include "core/constants/prefs_constant.h"
#include "core/game_static.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/utilities/settings.h"
#include "net/http/service_helper.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_alert.h"

namespace vorn {

namespace {

constexpr int kLinkedElsewhere = -2;

JsonMap parse(const std::string& result) { return GameUtilities::ParseStringToDictionary(result); }

std::string methodOf(const std::string& type) {
  if (type == "fb") return "facebook";
  if (type == "gg") return "google";
  if (type == "apple") return "apple";
  return "guest";
}

}  // namespace

void AccountFlow::showIndicator() { indicator = WaitHold::Show(); }

void AccountFlow::hideIndicator() { indicator.Release(); }

void AccountFlow::Start(const std::string& type) {
  showIndicator();
  VornSDKController& sdk = VornSDKController::Instance();
  const auto done = Bind(this, &AccountFlow::onPlatformLogin, type);
  if (type == "gg") return sdk.OnLoginGoogle(done);
  if (type == "fb") return sdk.OnLoginFacebook(done);
  sdk.OnLoginApple(done);
}

void AccountFlow::SignOut(const std::string& type) {
  if (type == "fb") VornSDKController::Instance().OnLogoutFacebook();
  if (type == "gg") VornSDKController::Instance().OnLogoutGoogle();
}

void AccountFlow::onPlatformLogin(const std::string& type, const std::string& result) {
  if (result == "error" || result == "cancel") return hideIndicator();
  currentTypeLogin = type;
  currentTokenLogin = result;
  if (!options.signsInFirst) return onBindingAccount(type, result);
  ServiceHelper::Instance().VornLogin(Bind(this, &AccountFlow::onVornLoginComplete), type, result);
}

void AccountFlow::onBindingAccount(const std::string& type, const std::string& token) {
  ServiceHelper::Instance().BindingAccount(Bind(this, &AccountFlow::onBindingAccountComplete), type, token);
}

void AccountFlow::onBindingAccountComplete(const std::string& result) {
  const JsonMap answer = parse(result);
  currentBindingData = answer;
  hideIndicator();
  if (answer.GetInt("code") == kLinkedElsewhere) return askToSwitch();
  if (answer.GetInt("code") != 1) return;
  const JsonMap ids = answer.GetDictionary("data");
  UserInfo::FacebookId = ids.GetString("facebook_id");
  UserInfo::GoogleId = ids.GetString("google_id");
  UserInfo::AppleId = ids.GetString("apple_id");
  GameUtilities::SaveDataPref(PrefsConstant::LAST_LOGIN_VORN, currentTypeLogin, false);
  PopupController::Instance().ShowAlertBubble(Localised("binding_account_complete"));
  options.onLinked();
}

void AccountFlow::onVornLoginComplete(const std::string& result) {
  const JsonMap answer = parse(result);
  if (answer.GetInt("code") != 1) return hideIndicator();
  const JsonMap data = answer.GetDictionary("data");
  const SystemAccount stored = SystemAccount::Load(options.region());
  newSysName = data.GetString("user_name");
  newSysPass = data.GetString("sys_pass");
  if (!stored.IsComplete() || (stored.name == newSysName && stored.password == newSysPass)) {
    PopupController::Instance().ShowAlertBubble("Success");
    return onSwitchAccount();
  }
  askToSwitch();
}

void AccountFlow::askToSwitch() {
  PopupController::Instance().ShowPopupAlert(Localised("account_exist"),
                                             {.Callback = Bind(this, &AccountFlow::onSwitchAccount),
                                              .CallbackCancel = Bind(this, &AccountFlow::onCancelBindingAccount),
                                              .CanClose = true,
                                              .TapToHide = false,
                                              .VisibleBtnCancel = true},
                                             options.conflictOrder);
}

void AccountFlow::onCancelBindingAccount() {
  hideIndicator();
  SignOut(currentTypeLogin);
}

void AccountFlow::onSwitchAccount() {
  if (options.signsInFirst) {
    SystemAccount{newSysName, newSysPass}.Save(options.region());
    VornSDKController::Instance().SetCurrentData(currentTypeLogin, currentTokenLogin);
    return ServiceHelper::Instance().GetServerListVorn(Bind(this, &AccountFlow::onStoredServerList));
  }
  if (options.ownProfile && currentBindingData && currentTypeLogin == "apple") {
    const JsonMap other = currentBindingData.GetDictionary("data");
    currentTypeLogin = SystemAccount::kLoginType;
    currentTokenLogin = SystemAccount{other.GetString("user_name"), other.GetString("sys_pass")}.Token();
  }
  showIndicator();
  ServiceHelper::Instance().VornLogin(Bind(this, &AccountFlow::onSwitchLoginComplete), currentTypeLogin,
                                      currentTokenLogin);
}

void AccountFlow::onStoredServerList(const std::string& result) {
  const JsonMap answer = parse(result);
  if (answer.GetInt("code") == 1) {
    GameStatic::DictionaryResultAllRegion[options.region()] = JsonMap{{"server", answer.GetList("data")}};
  }
  LoadingController::Instance().CallShowServerList();
  hideIndicator();
}

void AccountFlow::onSwitchLoginComplete(const std::string& result) {
  const JsonMap answer = parse(result);
  if (answer.GetInt("code") != 1) return hideIndicator();
  const JsonMap data = answer.GetDictionary("data");
  VornSDKController::Instance().LogEvent("user_link_account",
                                         {{"method", methodOf(currentTypeLogin)}, {"user_id", UserInfo::UserId}});
  SystemAccount{data.GetString("user_name"), data.GetString("sys_pass")}.Save(GameStatic::CURRENT_REGION);
  GameUtilities::SaveDataPref(PrefsConstant::LAST_LOGIN_VORN, currentTypeLogin, false);
  VornSDKController::Instance().SetCurrentData(currentTypeLogin, currentTokenLogin);
  if (options.ownProfile) GameStatic::SERVER_GAME = data.GetInt("server_id").Value();
  ServiceHelper::Instance().GetServerListVorn(Bind(this, &AccountFlow::onGetServerListComplete));
}

void AccountFlow::onGetServerListComplete(const std::string& result) {
  const JsonMap answer = parse(result);
  if (answer.GetInt("code") == 1) {
    // The list that shows them holds the overlay as it loads.
    options.onServers(answer);
    return hideIndicator();
  }
  // The new account is signed in and stored: going on would show the old one's data under it.
  hideIndicator();
  MainGameController::Instance().DeepRestartGame();
}

}  // namespace vorn
