#pragma once

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class Image;
class Text;
class TowerController;
class UserAvatar;

/// One floor of the lobby's strip: its boss, its number, and a chest that shows what the floor gives.
class FloorItemTower : public Component {
 public:
  void InitData(const Ref<TowerController>& lobby, const JsonMap& entry, int index, int currentFloor);

  /// The lobby's popup of a floor's gifts, at a place in the world.
  Action<Vec2, const JsonMap&, const JsonMap&> OnActionShowGift;

 private:
  void OnCreate() override;
  void onChest();

  Ref<UserAvatar> userAvatar;
  Ref<Button> btnChest;
  Ref<Text> txtFloor;
  Ref<Node> transformReward, transformReceived;
  FIELDS(userAvatar, btnChest, txtFloor, transformReward, transformReceived)

  JsonMap dataGift, dataGiftGem, dataGiftSpecial;
};

}  // namespace vorn
