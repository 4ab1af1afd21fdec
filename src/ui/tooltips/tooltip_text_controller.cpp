/*
 * Shows one text in a box until it is hidden; `OnShow` makes `OnHideTooltip` the back action, so
 * going back and hiding take the same path.
 */
#include "ui/tooltips/tooltip_text_controller.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace vorn {

REGISTER_COMPONENT(TooltipTextController)

void TooltipTextController::OnShow(const std::string& content, Vec2 position, bool showPanel) {
  SetActive(true);
  txtContent->SetText(content);
  AddActionBack(Bind(this, &TooltipTextController::OnHideTooltip));
  imgPannel->SetAlpha(showPanel ? 1 : 0);
  if (!showPanel && position != Vec2{}) goBackground->SetLocalPosition(position);
}

void TooltipTextController::OnHideTooltip() {
  SetActive(false);
  RemoveBasicModule();
}

}  // namespace vorn
