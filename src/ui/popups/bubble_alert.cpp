/*
 * Fills a bubble with its message and optional button, then runs one sequence that ends by
 * destroying the node.
 */
#include "ui/popups/bubble_alert.h"

#include "boot/localised.h"
#include "engine/anim/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(BubbleAlert)

namespace {

constexpr float kGrowSeconds = 0.2f;
constexpr float kHoldSeconds = 1.5f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kWidestLine = 820;

}  // namespace

void BubbleAlert::ShowAlert(const std::string& message, const Action<>& action, const std::string& label) {
  messageText->SetText(message);
  // Only a line wider than 820 is wrapped and fixed to that width; a shorter one is left as it is.
  if (messageText->PreferredWidth() > kWidestLine) {
    messageText->SetWrap(true);
    messageText->GetNode()->SetWidth(kWidestLine);
  }
  OnBuyAction = action;
  btnBuy->SetActive(!action.Empty());
  if (action) txtBtnBuy->SetText(label.empty() ? Localised("buy") : label);

  GetNode()->SetScale(0);
  // The steps add up to 0.2 + 1.5 + 0.3 = 2 seconds, unless a press on the button destroys the
  // bubble sooner.
  Tweens::NewSequence(this)
      .Append(Tweens::Scale(GetNode(), 1, kGrowSeconds).SetEase(Ease::OutBack))
      .AppendInterval(kHoldSeconds)
      .Append(Tweens::Fade(graphics, 0, kFadeSeconds))
      .OnComplete(Bind(GetNode(), &Node::Destroy));
}

const std::string& BubbleAlert::Message() const { return messageText->GetText(); }

void BubbleAlert::OnClickButtonBuy() {
  // Runs before the node that holds the action is destroyed.
  OnBuyAction();
  GetNode()->Destroy();
}

}  // namespace vorn
