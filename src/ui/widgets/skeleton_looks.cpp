#include "ui/widgets/skeleton_looks.h"

#include "engine/anim/skeleton.h"
#include "engine/base/log.h"
#include "engine/scene/draw_list.h"

namespace vorn {

REGISTER_COMPONENT(SpineColor)
REGISTER_COMPONENT(SpineAlpha)
REGISTER_COMPONENT(UIAddMaterialHelper)

void SpineGraphicExtension::SpineGrayScale(const Ref<Graphic>& skeleton) { skeleton->SetGrey(true); }
void SpineGraphicExtension::SpineUIDefaultShader(const Ref<Graphic>& skeleton) { skeleton->SetGrey(false); }

void SpineColor::OnFirstFrame() { Log::Debug("Start "); }

// A tint can only darken, so the colour of the darks is shown as a shift of the hue.
void SpineColor::AdjustDrawing(DrawState& state) {
  const float r = ColorProperty.r + BlackTintProperty.r;
  const float g = ColorProperty.g + BlackTintProperty.g;
  const float b = ColorProperty.b + BlackTintProperty.b;
  const float peak = std::max({r, g, b, 1.0f});
  state.tint = state.tint * Color{r / peak, g / peak, b / peak, ColorProperty.a};
}

void SpineAlpha::OnCreate() { GetComponent<Skeleton>()->SetAlpha(alpha); }

void UIAddMaterialHelper::OnFirstFrame() { GetComponent<Image>()->SetAdditive(true); }

}  // namespace vorn
