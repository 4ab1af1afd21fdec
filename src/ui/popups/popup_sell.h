#pragma once

#include <string>

#include "ui/popups/quantity_popup.h"

namespace vorn {

struct ParamAlertSell {
  std::string Title;
  /// Gets the chosen quantity.
  Action<int> Callback;
  /// "OK" when empty.
  std::string TitleConfirm;
  // What is sold and what it is paid in, as gift kinds and their data.
  std::string ItemType;
  JsonMap idItem;
  std::string PriceType;
  JsonMap idPriceItem;
  /// Of one unit.
  int Price = 0;
  /// The quantity owned.
  int MaxValue = 0;
  int CurrentValue = 0;
};

/// Sells a quantity of an item in the bag.
class PopupSell : public QuantityPopup {
 public:
  using ParamAlert = ParamAlertSell;

  /// Runs once, when the popup hides.
  static inline Action<> OnActionClose;

  void ShowPopup(const ParamAlert& options, int order);

 private:
  std::string costLine() const override;
  Action<>& closeHook() const override { return OnActionClose; }

  Ref<Text> txtQuantityItem;
  FIELDS(txtQuantityItem)

  int price = 0;
};

}  // namespace vorn
