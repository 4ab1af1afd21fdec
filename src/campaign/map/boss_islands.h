#pragma once

#include "ui/widgets/sprite_button.h"

namespace vorn {

class Text;

/// The island of one campaign map. Its node is named "Island " and the map's id.
class BossIslands : public SpriteButton, public InertTaps {
 public:
  /// Opens, locks or hides it, by the player's progress.
  void InitData();
  void OnHandleClick();
  /// A locked island is greyed under its lock, and of the open ones only the current map's opens its lobby.
  std::string_view WhyTapInert() const override;
  /// Where the ship stands, in the world.
  Vec2 ShipPoint() const { return spriteIconLock->Position(); }

  int IslandsId = 0;

 private:
  void OnCreate() override;
  /// Whether a tap opens its lobby: the islands of maps already passed open nothing.
  bool opensLobby() const;

  Ref<Node> spriteIconLock;
  Ref<Text> txtName;
  FIELDS(spriteIconLock, txtName)
};

}  // namespace vorn
