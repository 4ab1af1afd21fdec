/*
 * Lends the cards of a support bar to a timed panel and gives them back. ShowSupport hides the
 * bar's parent, moves the cards over and starts the countdown. A tapped card goes through onClick
 * and just closes the panel, while the close button or the end of the countdown goes through
 * onClose, which also calls ShowGameCenter. Both ways lead to HideSupport, whose fade ends in
 * returnCards.
 */
#include "battle/screen/fighter/select_pet_support.h"

#include "battle/screen/fighter/pet_support_extra.h"
#include "battle/screen/game_main_basic.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace vorn {

REGISTER_COMPONENT(SelectPetSupport)

namespace {

constexpr int kOrder = 50;
constexpr float kFadeTime = 0.2f;
constexpr float kChoosingTime = 5;
constexpr float kOpenScale = 1.1f;

// The hook is set on the way in and replaced by an empty one on the way back, so a card in its bar
// no longer closes the panel.
void moveCards(const Ref<Node>& from, const Ref<Node>& to, const Action<>& hook) {
  for (const Ref<Node>& node : from->Children()) {
    const float x = node->LocalPosition().x;
    node->SetParent(to);
    node->SetLocalPosition({x, 0});
    node->SetScale(1);
    if (const Ref<PetSupportExtra> card = node->Get<PetSupportExtra>()) card->OnClickSupportInTurn = hook;
  }
}

}  // namespace

void SelectPetSupport::OnCreate() {
  canvasGroup = GetNode()->GetOrAdd<FadeGroup>();
  const Ref<Canvas> canvas = GetNode()->GetOrAdd<Canvas>();
  canvas->SetSortingLayer("Game");
  canvas->SetSortingOrder(kOrder);
  btnClose->OnClick = Bind(this, &SelectPetSupport::onClose);
}

void SelectPetSupport::ShowSupport(const Ref<GameMainBasic>& screen, const Ref<Node>& bar) {
  gameMainBasic = screen;
  mainContainer = bar;
  bar->Parent()->SetActive(false);
  SetActive(true);
  canvasGroup->SetAlpha(0);
  Tweens::Fade(canvasGroup, 1, kFadeTime);

  time->SetFillAmount(1);
  tweener.Kill();
  tweener =
      Tweens::Fill(time, 0, kChoosingTime).SetEase(Ease::Linear).OnComplete(Bind(this, &SelectPetSupport::onClose));

  moveCards(bar, thisContainer, Bind(this, &SelectPetSupport::onClick));
  thisContainer->SetScale(1);
  Tweens::Scale(thisContainer, kOpenScale, kFadeTime);
}

void SelectPetSupport::onClick() { HideSupport(); }

void SelectPetSupport::onClose() {
  HideSupport();
  gameMainBasic->ShowGameCenter();
}

void SelectPetSupport::HideSupport() {
  if (!ActiveSelf() || !mainContainer) return;
  // The countdown shares this tween, so killing it keeps onClose from firing after a card was
  // chosen.
  tweener.Kill();
  tweener = Tweens::Fade(canvasGroup, 0, kFadeTime).OnComplete(Bind(this, &SelectPetSupport::returnCards));
}

void SelectPetSupport::returnCards() {
  SetActive(false);
  mainContainer->Parent()->SetActive(true);
  moveCards(thisContainer, mainContainer, {});
}

}  // namespace vorn
