/*
 * Shows the account login popup. ShowLogin keeps the caller's callback, onLoginComplete hands it
 * the result, and HideLogin drops it again; the login itself is started through NativeHelper.
 */
#include "boot/popup_login.h"

#include "boot/native_helper.h"
#include "core/constants/prefs_constant.h"
#include "core/utilities/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/text_input.h"

namespace vorn {

REGISTER_COMPONENT(PopupLogin);

void PopupLogin::OnCreate() {
  btnSDK->OnClick += [] { NativeHelper::Instance().InitBrevSDKAndShowLogin(); };
}

std::string_view PopupLogin::WhyTapInertBelow(const Node& control) const {
  // An empty answer says that the control is not one of the inert ones.
  if (&control != btnLogin->GetNode().Get()) return {};
  return "the button is bound to nothing: the name and password are never read, and the account service logs in";
}

void PopupLogin::ShowLogin(Action<const std::string&> onResult) {
  callback = std::move(onResult);
  SetActive(true);
  // Both fields are refilled from the settings at each showing, which replaces anything typed
  // before.
  txtName->SetText(GameUtilities::GetStringPref(PrefsConstant::USER_LOGIN, "", true));
  txtPass->SetText(GameUtilities::GetStringPref(PrefsConstant::PASS_LOGIN, "", true));
}

void PopupLogin::HideLogin() {
  callback.Clear();
  SetActive(false);
}

}  // namespace vorn
