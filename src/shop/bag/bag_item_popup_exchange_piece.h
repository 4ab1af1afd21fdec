#pragma once

#include <climits>
#include <string>

#include "app/basic_module.h"
#include "core/json.h"
#include "ui/popups/popup_alert_buy.h"

namespace vorn {

class BagSelectGiftItem;
class Button;
class Canvas;
class FadeGroup;
class HoldButtonEvent;
class Text;

/// How many lots of choose pieces become the chosen pet.
class BagItemPopupExchangePiece : public BasicModule {
 public:
  static constexpr int MAX_VALUE = INT_MAX;

  /// The stock is the choose pieces, one lot costs `Cost` of them, and `idItem` holds the chosen pet's "id".
  using ParamAlert = ParamAlertBuy;

  /// Runs when the player taps the chosen pet's card, to choose another.
  Action<> OnChangeSelect;

  void ShowPopup(const ParamAlert& options, int order);
  void OnHidePopupAlert();
  void OnClickConfirmButton();
  void OnClickButtonPlus();
  void OnClickButtonMinus();
  int CurrentValue() const { return curValue; }
  int MaxValue() const { return maxValue; }

 private:
  void OnCreate() override;
  void onChangeValue(const std::string& text);
  void onClickClose();
  void onChangeSelect(int ignoredId);
  void addItemPieceSelected(int petId);
  void resetAll();
  void updateText();
  void changeTextButton(const std::string& label);
  void clearAllOldItem();

  Ref<Canvas> canvas;
  Ref<Node> transTitle, transGiftContainer;
  Ref<Text> txtTitle, txtButton, txtQuantity;
  Ref<Button> btnConfirm, btnClose;
  Ref<FadeGroup> cgBtnConfirm;
  Ref<HoldButtonEvent> holdButtonPlus, holdButtonMinus;
  FIELDS(canvas, transTitle, transGiftContainer, txtTitle, txtButton, txtQuantity, btnConfirm, btnClose, cgBtnConfirm,
         holdButtonPlus, holdButtonMinus)

  Ref<BagSelectGiftItem> bagSelectedItem;
  Action<int> OnConfirmAction;
  int curValue = 1;
  int maxValue = MAX_VALUE;
  ClampedInt cost;
  ClampedLong quantityAvailable{-1};
};

}  // namespace vorn
