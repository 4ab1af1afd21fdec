#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Image;
class Text;

/// The badge of a VIP level.
class VipImage : public Component {
 public:
  void ShowVip(int level);

 private:
  std::vector<Sprite> SpritesVip;
  Ref<Image> Icon;
  Ref<Text> txtLevelVip;
  FIELDS(SpritesVip, Icon, txtLevelVip)
};

}  // namespace vorn
