#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace vorn {

/// The colours of the burst of one piece type. A gradient is the colour that a particle fades to.
struct ColorExplosionActive {
  Color ColorCurve, GradientCurve;
  Color ColorWaterDropMin, ColorWaterDropMax;
  Color GradientWater, GradientGlow;
  FIELDS(ColorCurve, GradientCurve, ColorWaterDropMin, ColorWaterDropMax, GradientWater, GradientGlow)
};

/// Settings of the battle screen's template.
class GameMainVariables : public Component {
 public:
  /// Recolours the children "FireCurve", "water drop" and "Glow" of a burst.
  void SetColorExplosion(const Ref<Node>& go, int type) const;

 private:
  std::vector<ColorExplosionActive> ConfigColorExplosionActive;
  FIELDS(ConfigColorExplosionActive)
};

}  // namespace vorn
