#include "battle/screen/game_main_variables.h"

#include "engine/base/random.h"
#include "engine/scene/graphic.h"

namespace vorn {
namespace {

// Particles have one colour for their whole life, so the start colour and the gradient are multiplied.
void tint(const Ref<Node>& effect, const char* child, Color color) {
  const Ref<Node> part = effect->Find(child);
  if (part) part->Get<Graphic>()->SetColor(color);
}

}  // namespace

REGISTER_COMPONENT(GameMainVariables)

void GameMainVariables::SetColorExplosion(const Ref<Node>& go, int type) const {
  if (!go || type < 0 || type >= std::ssize(ConfigColorExplosionActive)) return;
  const ColorExplosionActive& colors = ConfigColorExplosionActive[type];
  const Color drop = Lerp(colors.ColorWaterDropMin, colors.ColorWaterDropMax, Random::Global().Range(0.f, 1.f));
  tint(go, "FireCurve", colors.ColorCurve * colors.GradientCurve);
  tint(go, "water drop", drop * colors.GradientWater);
  tint(go, "Glow", colors.GradientGlow);
}

}  // namespace vorn
