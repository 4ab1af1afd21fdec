/*
 * Follows the toggle on the same node: each change of its value goes through apply, which switches
 * the effect and the label's colours.
 */
#include "ui/widgets/color_text_toggle.h"

#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace vorn {

REGISTER_COMPONENT(ColorTextToggle)

void ColorTextToggle::OnCreate() { GetComponent<Toggle>()->OnValueChanged += Bind(this, &ColorTextToggle::apply); }

// The event reports only changes, so the state that the toggle starts with is applied here.
void ColorTextToggle::OnFirstFrame() { apply(GetComponent<Toggle>()->IsOn()); }

void ColorTextToggle::apply(bool on) {
  if (effect) effect->SetActive(on);
  if (!txtChange) return;
  txtChange->SetColor(on ? selectColor : normalColor);
  if (isChangeOutline) txtChange->SetOutlineColor(on ? selectColorOutline : normalColorOutline);
}

}  // namespace vorn
