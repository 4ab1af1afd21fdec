/*
 * Fills one counter row with its icon, number and click actions; Init replaces earlier actions, so
 * a repeated call does not stack them.
 */
#include "home/info_user_item.h"

#include "core/utilities/formatting.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/rewards/item_view.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {

REGISTER_COMPONENT(InfoUserItem)

void InfoUserItem::Init(const std::string& itemKey, int value, Action<> actionItem, Action<> actionPlus) {
  imgIcon->InitItem(itemKey, {}, 1, false);
  // The action is tested here because the next line moves it away.
  btnPlus->SetActive(!actionPlus.Empty());
  btnPlus->OnClick = std::move(actionPlus);
  btnItem->HandleClick = std::move(actionItem);
  UpdateValue(value);
}

void InfoUserItem::UpdateValue(int value) { txtQuantity->SetText(GameUtilities::ShortCutNumber(value)); }

}  // namespace vorn
