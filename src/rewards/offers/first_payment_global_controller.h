#pragma once

#include "app/basic_module.h"
#include "core/json.h"

namespace vorn {

class Button;

/// The single gift of a player's first purchase, in the offer's global build. It is destroyed at every close.
class FirstPaymentGlobalController : public BasicModule {
 public:
  /// With the info answer; opens only when its "code" is 1.
  void Init(const JsonMap& answer);
  void ShowEvent(const JsonMap& data);
  void OnGotoPayment();
  /// Closes without a sound.
  void CallCloseFirstPayment() { closeModule(); }

 private:
  void OnCreate() override;
  void onClickClose();
  void closeModule();

  Ref<Node> transGiftCon;
  Ref<Button> btnClose, btnPayment;
  FIELDS(transGiftCon, btnClose, btnPayment)
};

}  // namespace vorn
