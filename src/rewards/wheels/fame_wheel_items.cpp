/*
 * Shows one row of the ten-spin panel: ShowRow empties it and starts the sparkle, whose end fades
 * the icon in, while ShowGift fills one place at a time.
 */
#include "rewards/wheels/fame_wheel_items.h"

#include "app/sound_controller.h"
#include "core/game_utilities.h"
#include "core/utilities/scene.h"
#include "engine/anim/tween.h"
#include "ui/popups/ui_fader.h"
#include "ui/rewards/gift_manager.h"
#include "ui/wheels/wheel_spin.h"
#include "ui/widgets/sprite_sheet_helper.h"

namespace vorn {

REGISTER_COMPONENT(FameWheelItem)
REGISTER_COMPONENT(FameWheelGiftItem)
REGISTER_COMPONENT(FameWheelGroupItem)

namespace {

constexpr float kGrowSeconds = 0.3f;

}  // namespace

void FameWheelGroupItem::ShowRow() {
  SetActive(true);
  for (const Ref<FameWheelGiftItem>& gift : arrGiftItem) gift->SetActive(false);
  uiIcon->SetActive(false);
  sprtSheet->HandleEnd = Bind(this, &FameWheelGroupItem::onSparkleEnd);
  sprtSheet->SetActive(true);
  sprtSheet->StartAnim();
}

void FameWheelGroupItem::ShowGift(int which, const JsonMap& gift) {
  // A place that the row does not have is ignored, without a sound.
  if (which < 0 || which >= static_cast<int>(arrGiftItem.size())) return;
  SoundController::Instance().PlaySoundEffect("Wishing_Item");
  arrGiftItem[which]->AddGift(gift);
}

void FameWheelGroupItem::onSparkleEnd() {
  // Cleared so that a further end of the animation does not repeat the fade; ShowRow sets it
  // again.
  sprtSheet->HandleEnd.Clear();
  uiIcon->SetActive(true);
  uiIcon->FadeIn(kGrowSeconds);
}

}  // namespace vorn
