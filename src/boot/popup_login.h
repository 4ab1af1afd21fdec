#pragma once

#include <string>

#include "engine/base/action.h"
#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

class Button;
class TextInput;

/// The login popup of the environments that use the native account SDK. Only its SDK button leads anywhere.
class PopupLogin : public Component, public InertTaps {
 public:
  void ShowLogin(Action<const std::string&> onResult);
  void HideLogin();
  void onLoginComplete(const std::string& result) { callback(result); }
  /// The login button is bound to nothing: the name and password are never read, and the account service logs in.
  std::string_view WhyTapInertBelow(const Node& control) const override;

 protected:
  void OnCreate() override;

 private:
  Ref<TextInput> txtName, txtPass;
  Ref<Button> btnLogin, btnSDK;
  FIELDS(txtName, txtPass, btnLogin, btnSDK)

  Action<const std::string&> callback;
};

}  // namespace vorn
