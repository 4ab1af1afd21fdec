/*
 * Hands a pull's cards to the gift manager and plays their reveal, as one large card or as a set
 * of slots. OnShow points the callbacks shared by all cards at this overlay, deals the cards and
 * prepares the pull-again button, still hidden. Turned cards report back until onShowComplete
 * reveals the button and tells the listeners.
 */
#include "pets/summon/summon_open_card.h"

#include <algorithm>

#include "core/player/tutorial_state.h"
#include "core/timer_controller.h"
#include "engine/base/faults.h"
#include "pets/summon/summon_pet_gift_item.h"
#include "pets/summon/summon_pet_manager.h"
#include "ui/popups/ui_fader.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {

REGISTER_COMPONENT(SummonOpenCard)

namespace {

// In seconds.
constexpr float kSingleDeal = 0.3f, kSingleFlip = 0.75f, kSinglePause = 0.3f;
constexpr float kFirstDeal = 0.25f, kBetweenDeals = 0.125f;
constexpr float kFirstFlip = 1.5f, kBetweenFlips = 0.2f;

}  // namespace

void SummonOpenCard::OnShow(const std::vector<JsonMap>& cards, const ParamPopup& param,
                            const Ref<SummonPetManager>& screen) {
  isRunEffect = true;
  SetActive(true);
  // Done before any animation and for the whole list, so cards beyond the available slots are
  // added too.
  for (const JsonMap& card : cards) GiftManager::AddGifts(card, "summon", "");
  SummonPetGiftItem::OnShowSpecialPiece = Bind(screen, &SummonPetManager::ShowSpecialPiece);
  Guarded("dealing the summoned cards", [&] { dealCards(cards, param.Type); });
  copyButton(param);
  uiFaderBtnContainer->SetActive(false);
  transHint->SetActive(false);
}

void SummonOpenCard::dealCards(const std::vector<JsonMap>& cards, int bannerType) {
  const bool isSingle = cards.size() == 1;
  transOneGift->SetActive(isSingle);
  transTenGift->SetActive(!isSingle);
  if (isSingle) {
    SummonPetGiftItem::OnEffectEnd = Bind(this, &SummonOpenCard::finishSoon);
    sumGiftItem->SetActive(false);
    sumGiftItem->AddGift(cards.front(), kSingleDeal, bannerType);
    sumGiftItem->RunEffect(kSingleFlip);
    return;
  }

  SummonPetGiftItem::OnEffectEnd = Bind(this, &SummonOpenCard::countFlip);
  // Clears what an earlier pull left; AddGift switches on just the slots that are dealt.
  for (const Ref<SummonPetGiftItem>& slot : listSumGiftItems) slot->SetActive(false);
  indexGift = 0;
  // countFlip waits for this number and not for the number of cards: 12 cards in 10 slots end
  // after 10 flips.
  totalGift = static_cast<int>(std::min(cards.size(), listSumGiftItems.size()));
  // With no card to turn, nothing would ever call countFlip, so the end is scheduled here.
  if (totalGift == 0) finishSoon();
  for (int index = 0; index < totalGift; ++index) {
    const auto before = static_cast<float>(index);
    // The tenth card leaves the deck at 0.25 + 0.125 * 9 = 1.375 seconds and turns at 1.5 + 0.2 *
    // 9 = 3.3, well after it has landed.
    listSumGiftItems[index]->AddGift(cards[index], kFirstDeal + kBetweenDeals * before, bannerType);
    listSumGiftItems[index]->RunEffect(kFirstFlip + kBetweenFlips * before);
  }
}

void SummonOpenCard::copyButton(const ParamPopup& param) {
  const Ref<Node> container = uiFaderBtnContainer->GetNode();
  container->DestroyChildren();
  btnContinueSummon = nullptr;
  if (!param.BtnSummon) return;
  const Ref<Node> goButton = param.BtnSummon->Clone(container);
  goButton->SetLocalPosition({});
  goButton->SetActive(true);
  if (const Ref<Node> dot = goButton->Find("notify")) dot->SetActive(false);
  btnContinueSummon = goButton->Get<EffectScaleClick>();
  // Assigned and not added, so a press on the copy runs this action alone.
  btnContinueSummon->HandleClick = param.ActionReOpen;
}

void SummonOpenCard::countFlip() {
  if (++indexGift == totalGift) onShowComplete();
}

void SummonOpenCard::finishSoon() {
  GameExtension::Wait(this, kSinglePause, Bind(this, &SummonOpenCard::onShowComplete));
}

void SummonOpenCard::onShowComplete() {
  uiFaderBtnContainer->SetActive(true);
  transHint->SetActive(TutorialState::STEP_TUTORIAL < 1);
  // Cleared before the listeners run, so one that asks IsRunning already gets false.
  isRunEffect = false;
  OnShowGiftComplete();
}

void SummonOpenCard::OnHide() {
  // Otherwise this pull's listeners would be called again at the end of the next one.
  OnShowGiftComplete.Clear();
  SetActive(false);
}

}  // namespace vorn
