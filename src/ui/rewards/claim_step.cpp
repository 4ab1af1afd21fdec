#include "ui/rewards/claim_step.h"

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
  if (const Ref<EffectScaleClick> press = GetNode()->Get<EffectScaleClick>()) {
    press->HandleClick = Bind(this, &ClaimCard::OnClickCard);
  } else if (const Ref<Button> button = GetNode()->Get<Button>()) {
    button->OnClick += Bind(this, &ClaimCard::OnClickCard);
  }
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
  if (Status == Done && greyWhenDone) GameExtension::SetGrayColor(GetNode(), true);
}

void ClaimCard::OnClickCard() {
  if (Status == Claim) OnClickReceive(Day);
}

bool ClaimStep::Claim(const std::function<void(const Answer&)>& send, Action<const JsonMap&> onAccepted,
                      const Ref<ClaimCard>& card, bool markEarly) {
  if (*inFlight) return false;
  *inFlight = true;
  const Enums::StatusReceive before = card ? card->Status : None;
  if (card && markEarly) card->SetStatus(Done);
  // The command that `send` makes owns the overlay.
  ServiceHelper::Instance().Waited();
  send([flag = inFlight, card, before, onAccepted, module = Module, key = BroadcastKey](const std::string& text) {
    *flag = false;
    const JsonMap answer = GameUtilities::ParseStringToDictionary(text);
    if (answer.GetInt("code") != 1) {
      if (card) card->SetStatus(before);
      return;
    }
    const JsonMap data = answer.GetDictionary("data");
    GiftManager::Instance().ShowGiftReceive(data.GetDictionary("gift"), module, key, true);
    if (card) card->SetStatus(Done);
    onAccepted(data);
  });
  return true;
}

}  // namespace vorn
