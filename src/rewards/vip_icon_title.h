#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class EffectScaleClick;
class Image;
class Text;

/// The small badge with a VIP level, which opens the VIP screen.
class VipIconTitle : public Component {
 public:
  static constexpr int kOwnLevel = -1;

  /// `beforeShowVip` runs at a tap, before the screen opens.
  void InitData(int level, Action<> beforeShowVip);
  void ShowNotify(bool isShow) { transNotify->SetActive(isShow); }
  Ref<Node> TransformNotify() const { return transNotify; }

 private:
  Ref<Text> txtVip;
  Ref<EffectScaleClick> effectScaleClick;
  Ref<Node> transNotify;
  Ref<Image> imageVip;
  std::vector<Sprite> sprites;
  FIELDS(txtVip, effectScaleClick, transNotify, imageVip, sprites)
};

}  // namespace vorn
