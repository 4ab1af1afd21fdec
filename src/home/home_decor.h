#pragma once

#include <vector>

#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "ui/widgets/sprite_button.h"

namespace vorn {

/// The town's seasonal decorations.
class HomeDecorEvent : public Component {
 public:
  void ShowXmas(bool show);

 private:
  void OnCreate() override { ShowXmas(false); }

  std::vector<Ref<Node>> imagesXmas;
  FIELDS(imagesXmas)
};

/// Makes the town's lights glow and fade, each in its own time.
class HomeLightAlphaEffect : public Component {
 private:
  void OnEnable() override;
  void OnDisable() override;
  void loopFade(const Ref<Image>& image);

  std::vector<Ref<Image>> images;
  float maxAlpha = 0.4f;
  FIELDS(images, maxAlpha)

  std::vector<Tween> listTween;
};

/// A building that stands in the world rather than on a canvas.
class HomeModule : public SpriteButton {
 public:
  Ref<Node> Container;
  OPTIONAL_FIELDS(Container)
};

}  // namespace vorn
