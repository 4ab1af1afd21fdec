/*
 * Asks how many of an owned item to sell, starting at one, and shows the total price while
 * QuantityPopup handles the stepping, typing and closing.
 */
#include "ui/popups/popup_sell.h"

#include "core/utilities/formatting.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(PopupSell)

void PopupSell::ShowPopup(const ParamAlert& options, int order) {
  open(order, options.Title, options.TitleConfirm, options.Callback);
  showItem(options.ItemType, options.idItem);
  showCostIcon(options.PriceType, options.idPriceItem);
  price = options.Price;
  maxValue = options.MaxValue;
  txtQuantityItem->SetText(GameUtilities::ShortCutNumber(maxValue));
  setQuantity(1);
}

// Widened before multiplying: 50,000 units at 50,000 come to 2.5 billion, which an int cannot
// hold.
std::string PopupSell::costLine() const { return GameUtilities::ShortCutNumber(int64_t{curValue} * price); }

}  // namespace vorn
