#pragma once

#include <cstdint>
#include <string>

#include "app/basic_module.h"
#include "engine/scene/input.h"

namespace vorn {

class Button;
class TextInput;

/// The popup where the player types a gift code for the server to redeem.
class GiftCodeController : public BasicModule, public InertTaps {
 public:
  /// The seconds of server time between two codes; a redeemed code lifts the wait.
  static constexpr int TIME_CHECK = 10;

  /// Runs once, when the popup has opened.
  static inline Action<> OnComplete;
  static void DisposeEvent();

  /// Each time the popup opens.
  void InitData();
  void HideGiftCode();
  /// There is nothing to send until a code is typed.
  std::string_view WhyTapInertBelow(const Node& control) const override;

 private:
  void OnCreate() override;
  void onClickConfirm();
  void onCodeAnswer(const std::string& result);
  void onClickClose();

  Ref<Button> btnConfirm, btnClose;
  Ref<TextInput> inputFieldGiftCode;
  FIELDS(btnConfirm, btnClose, inputFieldGiftCode)

  int64_t recentChat = 0;  // the server time of the last code sent; 0 when the next may follow at once
  std::string lastCode;
};

}  // namespace vorn
