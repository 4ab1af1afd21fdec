/*
 * Tints a sprite while it is pressed and runs HandleAction on a click; the same two flags gate the
 * reaction to press, release and click.
 */
#include "ui/widgets/sprite_button.h"

#include "engine/base/log.h"
#include "engine/ui/image.h"
#include "ui/widgets/color_helper.h"

namespace vorn {

REGISTER_COMPONENT(SpriteButton)

void SpriteButton::OnCreate() {
  // A sprite renderer has to exist at or below the node, since the result is used unchecked.
  spriteRenderer = GetNode()->GetInChildren<SpriteRenderer>(true);
  spriteRenderer->SetTappable(true);
}

void SpriteButton::OnPointerDown(const PointerEvent& event) {
  Log::Debug("SpriteButton OnMouseDown");
  if (reacts()) spriteRenderer->SetColor(ColorHelper::GreyHighlight);
}

void SpriteButton::OnPointerUp(const PointerEvent& event) {
  Log::Debug("SpriteButton OnMouseUp");
  if (reacts()) spriteRenderer->SetColor(ColorHelper::White);
}

void SpriteButton::OnPointerClick(const PointerEvent& event) {
  if (reacts()) HandleAction();
}

}  // namespace vorn
