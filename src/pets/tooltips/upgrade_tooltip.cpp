/*
 * Sets the description, panel height, cost and button state of upgrade tooltips, and keeps no
 * state between calls.
 */
#include "pets/tooltips/upgrade_tooltip.h"

#include "core/utilities/formatting.h"
#include "core/utilities/views.h"
#include "engine/ui/text.h"

namespace vorn {
namespace {

constexpr float kHeightBesideDescription = 250;
constexpr float kNotReadyAlpha = 0.5f;

}  // namespace

void ShowTooltipDescription(const Ref<Text>& text, std::string description, const Ref<Node>& panel) {
  text->SetText(std::move(description));
  // The preferred height depends on the text, so it is read after SetText. A description 120 high
  // gives a panel of 370.
  panel->SetHeight(text->PreferredHeight() + kHeightBesideDescription);
}

void ShowTooltipCost(const Ref<Text>& text, int cost) {
  text->SetText(cost > 0 ? GameUtilities::ShortCutNumber(cost) : "");
  text->GetNode()->Parent()->SetActive(cost > 0);
}

void ShowTooltipButton(const Ref<Node>& button, bool shown, bool ready) {
  button->SetActive(shown);
  GameExtension::SetAlpha(button, ready ? 1 : kNotReadyAlpha);
}

}  // namespace vorn
