#pragma once

#include <vector>

#include "core/json.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Image;
class Text;
class UserAvatar;

/// One climber of the tower's ranking. A tap on the avatar opens the climber's profile.
class TopItemTower : public Component {
 public:
  void InitData(const JsonMap& row, const std::vector<Sprite>& sprites, int maxfloor);

 private:
  Ref<Text> txtTop, txtPower, txtName, txtFloor;
  Ref<UserAvatar> userAvatar;
  Ref<Image> topIcon;
  FIELDS(txtTop, txtPower, txtName, txtFloor, userAvatar, topIcon)
};

}  // namespace vorn
