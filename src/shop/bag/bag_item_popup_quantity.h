#pragma once

#include <string>

#include "app/basic_module.h"
#include "core/json.h"

namespace vorn {

class Button;
class TextInput;

/// A plain quantity popup for selling a bag item. The bag sells through the shared sell popup instead.
class BagItemPopupQuantity : public BasicModule {
 public:
  /// `dataSell` is a sale record with "max_quantity" and "gift_key"; the action gets the key and the count.
  void ShowPopup(const JsonMap& sale, Action<const std::string&, int> confirm);
  void OnClickConfirmButton();
  void OnClickButtonPlus();
  void OnClickButtonMinus();
  void OnChangeInputFieldValue();
  void onClickClose_Editor();

 private:
  void OnCreate() override;
  void onChangeValue(const std::string& text);
  void onClickClose();
  void resetAll();
  void rewrite();

  Ref<TextInput> inputQuantity;
  Ref<Button> btnConfirm, btnMinus, btnPlus, btnClose;
  FIELDS(inputQuantity, btnConfirm, btnMinus, btnPlus, btnClose)
  OPERATIONS(onClickClose_Editor)

  int curValue = 1;
  ClampedInt maxValue{1};
  Action<const std::string&, int> OnConfirmAction;
  JsonMap dataSell;
};

}  // namespace vorn
