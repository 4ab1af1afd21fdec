/*
 * Shows a gift in a cell in two steps: `Prepare` leaves the cell active but transparent, and
 * `AddGift` fills and animates it. `AddGift` repeats the clearing, so it also works without
 * `Prepare` and replaces an earlier gift.
 */
#include "ui/wheels/wheel_gift_cell.h"

#include "core/game_utilities.h"
#include "core/utilities/scene.h"
#include "engine/anim/tween.h"
#include "ui/popups/ui_fader.h"
#include "ui/rewards/gift_manager.h"

namespace vorn {

REGISTER_COMPONENT(WheelGiftCell)

namespace {

constexpr float kCardScale = 0.8f;
constexpr float kGrowSeconds = 0.3f;
constexpr float kFadeDelay = 0.1f;

}  // namespace

void WheelGiftCell::Prepare() {
  SetActive(true);
  uiFader->SetAlpha(0);
  transEff->SetActive(false);
  GameUtilities::ClearTransform(transGiftContainer);
}

void WheelGiftCell::AddGift(const JsonMap& gift) {
  SetActive(true);
  uiFader->SetAlpha(0);
  transEff->SetActive(true);
  GameUtilities::ClearTransform(transGiftContainer);
  GiftManager::Instance().ShowItemGift(gift, transGiftContainer);
  transGiftContainer->SetScale(0);
  Tweens::Scale(transGiftContainer, kCardScale, kGrowSeconds);
  // The fade starts 0.1 s into the growth, so the card is first seen when it already has some
  // size.
  Tweens::Delay(this, kFadeDelay, Bind(uiFader, &UIFader::FadeIn, kGrowSeconds));
}

}  // namespace vorn
