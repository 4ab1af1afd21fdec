/*
 * Draws claimable cards and carries a claim from the tap to its gift. A tap on a claimable card
 * runs its handler with the card's day; `ClaimStep` sends a request and lends its callback a
 * `PendingClaim`, which holds the in-flight flag up. The answer, or the loss of the callback, ends
 * that claim, lowers the flag and puts an unclaimed card back.
 */
#include "ui/rewards/claim_step.h"

#include <utility>

#include "core/game_utilities.h"
#include "core/utilities/views.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "ui/rewards/gift_manager.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {

REGISTER_COMPONENT(ClaimCard)

using enum Enums::StatusReceive;

void ClaimCard::SetStatus(Enums::StatusReceive status) {
  Status = status;
  SetStatusUI();
}

void ClaimCard::OnCreate() {
  // The press effect is preferred and the button is only the fallback, so one tap never reaches
  // the card twice.
  if (const Ref<EffectScaleClick> press = GetNode()->Get<EffectScaleClick>()) {
    press->HandleClick = Bind(this, &ClaimCard::OnClickCard);
  } else if (const Ref<Button> button = GetNode()->Get<Button>()) {
    button->OnClick += Bind(this, &ClaimCard::OnClickCard);
  }
  // Taken before any status is drawn, while the texts still have their own colours; `restoreLook`
  // goes back to these.
  for (const Ref<Text>& text : GetNode()->GetAllInChildren<Text>(true)) {
    textColours.emplace_back(text, text->GetColor(), text->OutlineColor());
  }
}

void ClaimCard::restoreLook() {
  GameExtension::ToNormal(GetNode());
  for (const auto& [text, colour, outline] : textColours) {
    if (!text) continue;
    text->SetColor(colour);
    text->SetOutlineColor(outline);
  }
}

void ClaimCard::SetStatusUI() {
  restoreLook();
  if (transEffectCanReceive) transEffectCanReceive->SetActive(Status == Claim);
  if (transEffectShiny) transEffectShiny->SetActive(Status == Claim);
  if (transIconChecked) transIconChecked->SetActive(Status == Done);
  if (txtDay) txtDay->SetText(std::to_string(Day));
  // Last, since it greys the look that `restoreLook` has just made normal.
  if (Status == Done && greyWhenDone) GameExtension::SetGrayColor(GetNode(), true);
}

void ClaimCard::OnClickCard() {
  if (Status == Claim) OnClickReceive(Day);
}

namespace {

/// A claim under way, held by its request's callback. The request drops the callback when it ends, answered or not, so
/// a claim whose answer never comes is over then too.
struct PendingClaim {
  PendingClaim(std::shared_ptr<bool> flag, Ref<ClaimCard> card) : flag(std::move(flag)), card(std::move(card)) {
    *this->flag = true;
    if (this->card) before = this->card->Status;
  }
  // A copy's destructor would end the claim a second time, on its own `over`.
  PendingClaim(const PendingClaim&) = delete;
  PendingClaim& operator=(const PendingClaim&) = delete;
  ~PendingClaim() { end(); }

  /// Once: the next claim may go, and a card that has not been claimed is as it was.
  void end() {
    // Both the answer and the destructor come here. Without this guard, the late destructor could
    // lower a flag that the next claim has raised.
    if (std::exchange(over, true)) return;
    *flag = false;
    if (card && !claimed) card->SetStatus(before);
  }

  // Shared with the `ClaimStep`, so it can still be lowered if the step is gone by then.
  std::shared_ptr<bool> flag;
  Ref<ClaimCard> card;
  Enums::StatusReceive before = None;
  bool claimed = false;
  bool over = false;
};

}  // namespace

bool ClaimStep::Claim(const std::function<void(const Answer&)>& send, Action<const JsonMap&> onAccepted,
                      const Ref<ClaimCard>& card, bool markEarly) {
  if (*inFlight) return false;
  // Made before the early mark below, so that `before` keeps the status from before it and not
  // `Done`.
  const auto pending = std::make_shared<PendingClaim>(inFlight, card);
  if (card && markEarly) card->SetStatus(Done);
  // The command that `send` makes owns the overlay.
  ServiceHelper::Instance().Waited();
  send([pending, onAccepted, module = Module, key = BroadcastKey](const std::string& text) {
    const JsonMap answer = GameUtilities::ParseStringToDictionary(text);
    // Must be set before `end`, which puts the card back to its old status unless it is claimed.
    pending->claimed = answer.GetInt("code") == 1;
    // Ended here and not left to the destructor, so that `onAccepted` can already start the next
    // claim.
    pending->end();
    if (!pending->claimed) return;
    const JsonMap data = answer.GetDictionary("data");
    GiftManager::Instance().ShowGiftReceive(data.GetDictionary("gift"), module, key, true);
    if (pending->card) pending->card->SetStatus(Done);
    onAccepted(data);
  });
  return true;
}

}  // namespace vorn
