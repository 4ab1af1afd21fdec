/*
 * Plays a chest opening and then reveals the gifts it held, card by card. ShowGift adds the whole
 * gift and fills the slots with invisible cards before it starts openChest, so what the player
 * receives does not depend on the animation. The routine walks the filled slots through indexGift
 * and shows the confirm button last, and that button hides the popup and runs the caller's action.
 */
#include "ui/popups/popup_gift_event_ver2.h"

#include "app/main_game_controller.h"
#include "core/config/data_upgrade_config.h"
#include "core/config/pet_model.h"
#include "core/constants/gift_key.h"
#include "core/number_text.h"
#include "core/player/home_state.h"
#include "core/timer_controller.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/popups/ui_fader.h"
#include "ui/rewards/gift_manager.h"
#include "ui/rewards/gift_reveal.h"

namespace vorn {

REGISTER_COMPONENT(PopupGiftEventVer2Item)
REGISTER_COMPONENT(PopupGiftEventVer2)

namespace {

constexpr float kGlowSeconds = 1;
constexpr float kOpenSeconds = 0.5f;
constexpr float kSecondsPerSlot = 0.2f;
constexpr float kCardScale = 0.8f;
constexpr float kRevealSeconds = 0.3f;
constexpr float kFadeDelay = 0.1f;

}  // namespace

void PopupGiftEventVer2Item::ActiveItem() {
  SetActive(true);
  uiFader->SetAlpha(0);
  uiFader->GetNode()->SetScale(0);
  transEff->SetActive(false);
  // The card of an earlier showing must go before PrepareGift puts the new one under the same
  // node.
  GameUtilities::ClearTransform(uiFader->GetNode());
}

void PopupGiftEventVer2Item::PrepareGift(const JsonMap& entry) {
  currentGift = entry;
  ActiveItem();
  GiftManager::Instance().ShowItemReceived(entry, uiFader->GetNode());
}

void PopupGiftEventVer2Item::AddGift() {
  transEff->SetActive(true);
  Tweens::Scale(uiFader->GetNode(), kCardScale, kRevealSeconds);
  // The fade starts 0.1 s after the scaling and ends at 0.4 s, while the next slot starts after
  // 0.2 s, so neighbouring reveals overlap.
  GameExtension::Wait(this, kFadeDelay, Bind(uiFader, &UIFader::FadeIn, kRevealSeconds));
  // Only stores the action for the home screen's state to hold; nothing is asked while the chest
  // is still open.
  if (GiftReveal::IsSpecialPiece(currentGift))
    HomeState::OnShowRating = [] { MainGameController::Instance().ShowRating(); };
}

void PopupGiftEventVer2::OnCreate() { btnConfirm->OnClick += Bind(this, &PopupGiftEventVer2::HidePopupGiftEvent); }

void PopupGiftEventVer2::ShowGift(const std::string& title, const JsonMap& gifts, const Action<>& onClose, int order,
                                  const std::string& module) {
  canvasMain->SetSortingOrder(order + 1);
  SetActive(true);
  txtTitle->SetText(title);
  callBackFunc = onClose;
  // Hidden until openChest ends, so the button cannot cut the reveal short.
  btnConfirm->SetActive(false);
  skeletonReward->SetActive(true);
  skeletonReward->Play("glow", /*looping=*/true);
  hideAllGiftResetItem();
  onPrepareGiftReset(gifts, module);
  StartRoutine(openChest());
}

void PopupGiftEventVer2::hideAllGiftResetItem() {
  for (const Ref<PopupGiftEventVer2Item>& slot : listItems) slot->SetActive(false);
}

/// The gift is added whole before its cards are revealed one by one.
void PopupGiftEventVer2::onPrepareGiftReset(const JsonMap& gifts, const std::string& module) {
  indexGift = 0;
  filledSlots = 0;
  GiftManager::AddGifts(gifts, module, "");
  for (const JsonMap& entry : GiftManager::ConvertTolistGift(gifts)) {
    // Fills slots from the front and counts them. With 3 entries and 8 slots filledSlots ends at
    // 3, and the other slots stay hidden.
    if (filledSlots < listItems.size()) listItems[filledSlots++]->PrepareGift(entry);
  }
}

Routine PopupGiftEventVer2::openChest() {
  co_await Seconds(kGlowSeconds);
  skeletonReward->Play("open");
  co_await Seconds(kOpenSeconds);
  skeletonReward->SetActive(false);
  // Five cards take 1 s of glow, 0.5 s of opening and 5 times 0.2 s, so the confirm button appears
  // after about 2.5 s.
  while (indexGift < filledSlots) {
    listItems[indexGift++]->AddGift();
    co_await Seconds(kSecondsPerSlot);
  }
  btnConfirm->SetActive(true);
}

void PopupGiftEventVer2::HidePopupGiftEvent() {
  SetActive(false);
  callBackFunc();
}

}  // namespace vorn
