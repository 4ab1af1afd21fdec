#pragma once

#include <string>

#include "app/basic_module.h"

namespace vorn {

class Button;
class Text;
class TextInput;

/// Congratulates the player on finishing the tutorial, and offers to rename their character.
class NewbieChallengeComplete : public BasicModule {
 public:
  /// Runs once, when the popup closes.
  static inline Action<> OnClose;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void onNameChanged(const std::string& name);
  void onClickConfirm();
  void onRenameComplete(const std::string& result);
  void adoptNewName();
  void onClickClose();
  void close();

  Ref<Button> btnClose, btnConfirm;
  Ref<TextInput> nameInput;
  Ref<Text> txtFee;
  FIELDS(btnClose, btnConfirm, nameInput, txtFee)

  std::string newName;
};

}  // namespace vorn
