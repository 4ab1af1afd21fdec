#pragma once

#include "engine/scene/component.h"

namespace vorn {

class Graphic;

/// Greys a skeleton, and gives it its colours back.
struct SpineGraphicExtension {
  static void SpineGrayScale(const Ref<Graphic>& skeleton);
  static void SpineUIDefaultShader(const Ref<Graphic>& skeleton);
};

/// Tints the skeleton on its node for as long as it is there.
class SpineColor : public Component {
 public:
  /// What the picture's white becomes, and what its black.
  Color ColorProperty;
  Color BlackTintProperty = Color::Black();

  void AdjustDrawing(DrawState& state) override;

 private:
  void OnFirstFrame() override;

  FIELDS(ColorProperty, BlackTintProperty)
};

/// Gives the skeleton on its node an opacity to start with.
class SpineAlpha : public Component {
 private:
  void OnCreate() override;

  float alpha = 1;
  FIELDS(alpha)
};

/// Draws the image on its node additively.
class UIAddMaterialHelper : public Component {
 private:
  void OnFirstFrame() override;
};

}  // namespace vorn
