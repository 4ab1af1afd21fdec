#pragma once

#include <string>

#include "app/basic_module.h"
#include "core/json.h"

namespace vorn {

class Button;
class FadeGroup;
class GeneralItem;
class HoldButtonEvent;
class Text;
class TextInput;

/// What the buy and sell popups share: an item, a quantity to step or type, and a line that says what it comes to.
/// They send nothing themselves; the confirm action gets the quantity.
class QuantityPopup : public BasicModule {
 public:
  /// Hides the popup and runs its class's close hook.
  void OnHidePopupAlert();

 protected:
  void OnCreate() override;
  /// Shows the popup with its title, its confirm button and its back action.
  void open(int order, const std::string& title, const std::string& confirmLabel, const Action<int>& onConfirm);
  // An empty kind shows none.
  void showItem(const std::string& type, const JsonMap& data);
  void showCostIcon(const std::string& type, const JsonMap& data);
  void allowChanges(bool allowed);
  void setQuantity(int quantity);
  void hide();

  int curValue = 1;
  int maxValue = 1;

 private:
  virtual std::string costLine() const = 0;
  virtual Action<>& closeHook() const = 0;

  void onChangeValue(const std::string& text);
  void OnChangeInputFieldValue();
  void OnClickButtonPlus();
  void OnClickButtonMinus();
  void OnClickConfirmButton();
  void onClickClose();

  Ref<Canvas> canvas;
  Ref<Node> transTitle;
  Ref<Text> txtTitle, txtCost;
  Ref<GeneralItem> itemGift, itemCost;
  Ref<TextInput> inputQuantity;
  Ref<HoldButtonEvent> holdButtonPlus, holdButtonMinus;
  Ref<Button> btnConfirm, btnClose;
  Ref<FadeGroup> cgBtnConfirm;
  FIELDS(canvas, transTitle, txtTitle, txtCost, itemGift, itemCost, inputQuantity, holdButtonPlus, holdButtonMinus,
         btnConfirm, btnClose, cgBtnConfirm)
  OPERATIONS(OnChangeInputFieldValue)

  Action<int> OnConfirmAction;
};

}  // namespace vorn
