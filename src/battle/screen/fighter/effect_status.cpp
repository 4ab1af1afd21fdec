/*
 * Fills the views of a status effect from its id: the framed icon, the list entry with a
 * description, and the banner. The list entry looks up the effect's record and hands it on to its
 * icon, while the banner builds its text keys from the id alone. Both pictures go through one
 * loader, and the banner is hidden again when its animation ends.
 */
#include "battle/screen/fighter/effect_status.h"

#include <fmt/format.h>

#include "boot/asset_url_helper.h"
#include "core/utilities/records.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/widgets/item_floating.h"

namespace vorn {

REGISTER_COMPONENT(EffectView)
REGISTER_COMPONENT(EffectStatus)
REGISTER_COMPONENT(EffectStatusView)

namespace {

constexpr int kBannerOrder = 10;

void showIcon(const Ref<Image>& image, int effectId) {
  // Made clear before the load, so that a reused view does not show the former effect while it
  // waits; an empty sprite leaves it clear.
  image->SetAlpha(0);
  AssetURLHelper::LoadEffectById(effectId, Bind(image, [image](const Sprite& icon) {
                                   image->SetSprite(icon);
                                   image->SetAlpha(icon ? 1 : 0);
                                 }));
}

}  // namespace

void EffectView::ShowEffect(int effectId, const JsonMap& record) {
  const std::string kind = record.GetString("type");
  // A kind other than these three leaves the icon without a frame.
  transformInjury->SetActive(kind == "injury");
  transformBuff->SetActive(kind == "buff");
  transformPassive->SetActive(kind == "passive");
  EffectId = effectId;
  showIcon(rawImageEffect, effectId);
}

void EffectStatus::InitData(int effectId, bool isFlip) {
  const JsonMap record = GameUtilities::GetDataEffectByEffectId(effectId);
  effectView->ShowEffect(effectId, record);
  // Emptied first, since a record without a key would otherwise keep the former effect's words.
  txtDes->SetText("");
  if (const std::string key = record.GetString("key_des"); !key.empty()) txtDes->SetKey(key);
  txtDes->GetNode()->SetScale({isFlip ? -1.0f : 1.0f, 1});
  txtDes->SetAlignment(isFlip ? Alignment::Right : Alignment::Left);
}

void EffectStatusView::OnCreate() {
  handleEvent->HandleEnd = Bind(this, &EffectStatusView::HideEffect);
  // A canvas that the node already has keeps its own layer and order.
  if (GetComponent<Canvas>()) return;
  const Ref<Canvas> canvas = GetNode()->Add<Canvas>();
  canvas->SetSortingLayer("Game");
  canvas->SetSortingOrder(kBannerOrder);
}

void EffectStatusView::ShowEffectStatus(int effectId) {
  SetActive(true);
  textEffect->SetKey(fmt::format("name_effect_{}", effectId));
  textDescription->SetKey(fmt::format("des_effect_{}", effectId));
  showIcon(iconEffect, effectId);
}

}  // namespace vorn
