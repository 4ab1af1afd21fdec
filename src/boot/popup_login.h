#pragma once

#include <string>

#include "engine/base/action.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class TextInput;

/// The login popup of the environments that use the native account SDK. Only its SDK button leads anywhere.
class PopupLogin : public Component {
 public:
  void ShowLogin(Action<const std::string&> onResult);
  void HideLogin();
  void onLoginComplete(const std::string& result) { callback(result); }

 protected:
  void OnCreate() override;

 private:
  Ref<TextInput> txtName, txtPass;
  Ref<Button> btnLogin, btnSDK;
  FIELDS(txtName, txtPass, btnLogin, btnSDK)

  Action<const std::string&> callback;
};

}  // namespace vorn
