#pragma once

#include <climits>
#include <string>

#include "app/basic_module.h"
#include "core/enums.h"
#include "core/json.h"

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

  struct ParamAlert {
    std::string Title;
    std::string TitleConfirm;
    /// Gets the chosen number of lots.
    Action<int> Callback;
    Enums::ItemType ItemType = Enums::ItemType::None;
    /// The chosen pet's id, as text.
    std::string idItem;
    /// Negative for unlimited.
    int QuantityAvailable = -1;
    /// What one lot takes of the stock.
    int Cost = 0;
    /// An overall limit, or 0 for none, and how much of it is used up.
    int MaxValue = 0;
    int CurrentValue = 0;
    // For the caller; the popup reads neither.
    int PackageValue = 0;
    JsonMap Data;
  };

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
  int cost = 0;
  int quantityAvailable = -1;
};

}  // namespace vorn
