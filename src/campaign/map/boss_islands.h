#pragma once

#include "ui/widgets/sprite_button.h"

namespace vorn {

class Text;

/// The island of one campaign map. Its node is named "Island " and the map's id.
class BossIslands : public SpriteButton {
 public:
  /// Opens, locks or hides it, by the player's progress.
  void InitData();
  void OnHandleClick();
  /// Whether a tap opens its lobby: the islands of maps already passed open nothing.
  bool OpensLobby() const;
  /// Where the ship stands, in the world.
  Vec2 ShipPoint() const { return spriteIconLock->Position(); }

  int IslandsId = 0;

 private:
  void OnCreate() override;

  Ref<Node> spriteIconLock;
  Ref<Text> txtName;
  FIELDS(spriteIconLock, txtName)
};

}  // namespace vorn
