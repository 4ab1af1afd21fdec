/*
 * Paints the graphics found under its node at creation with `color` in each frame; graphics added
 * later are left out.
 */
#include "ui/widgets/color_control.h"

#include "engine/scene/graphic.h"

namespace vorn {

REGISTER_COMPONENT(ColorControl)

void ColorControl::OnCreate() {
  group = GetNode()->GetAllInChildren<Graphic>();
  SetDefaultColor();
}

void ColorControl::SetGrayColor(float alpha) {
  color.g = 0;
  color.a = alpha;
}

void ColorControl::Update() {
  for (const Ref<Graphic>& graphic : group) {
    if (graphic) graphic->SetColor(color);
  }
}

}  // namespace vorn
