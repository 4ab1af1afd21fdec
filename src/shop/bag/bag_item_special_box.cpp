/*
 * Wraps a general item card so that a tap runs a caller's handler with the caller's own data.
 * `InitData` sets up the card and routes its tap here, and `AddEventClickItem` supplies what the
 * tap then runs.
 */
#include "shop/bag/bag_item_special_box.h"

#include "ui/rewards/general_item.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {

REGISTER_COMPONENT(BagItemSpecialBox)

void BagItemSpecialBox::InitData(const std::string& key, const JsonMap& data, int count, float scale, bool isTooltip,
                                 const Shared<ParamTooltip>& options) {
  generalItem->InitData(key, data, count, scale, isTooltip, options);
  // The card's own handler would open the tooltip.
  generalItem->AddEventClickItemObject(Bind(this, &BagItemSpecialBox::onClickItemBag), JsonMap{{"type", key}});
  // A card without the click effect is left as it is.
  if (const Ref<EffectScaleClick> feedback = generalItem->GetNode()->Get<EffectScaleClick>()) feedback->SetOldScale(1);
}

void BagItemSpecialBox::AddEventClickItem(Action<JsonMap> handler, const JsonMap& data) {
  OnClickItemActionObject = std::move(handler);
  dataItem = data;
}

void BagItemSpecialBox::SetNotify(bool on) { transNotify->SetActive(on); }

bool BagItemSpecialBox::HasNotify() const { return transNotify->ActiveSelf(); }

void BagItemSpecialBox::onClickItemBag(const JsonMap&) {
  // The card's own map is ignored, and a tap with no handler set does nothing.
  if (OnClickItemActionObject) OnClickItemActionObject(dataItem);
}

}  // namespace vorn
