#pragma once

#include <string>

#include "app/basic_module.h"

namespace vorn {

class Button;
class Text;
class TextInput;

/// The popup in which the player writes to another player's mailbox.
class SendInboxController : public BasicModule {
 public:
  /// Addresses a new, empty message, and names to whom it goes.
  void Show(const std::string& userId, int serverId, const std::string& name);

 private:
  void OnCreate() override;
  void onClose();
  void onSend();
  void onSendAnswer(const std::string& result);

  Ref<TextInput> txtInput;
  Ref<Text> txtRecipient;
  Ref<Button> btnClose, btnSend;
  FIELDS(txtInput, txtRecipient, btnClose, btnSend)

  std::string userId;
  int serverId = 0;
};

}  // namespace vorn
