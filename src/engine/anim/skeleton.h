#pragma once

#include "engine/anim/animator.h"
#include "engine/ui/image.h"

namespace vorn {

/// The stand-in for a skeletal model: one picture, fitted into its node, that the animator beside it moves.
class Skeleton : public SpriteRenderer {
 public:
  /// Sets clips and time scale, and holds the listeners.
  Ref<Animator> Animation() const { return GetNode()->GetOrAdd<Animator>(); }

  bool HasSkin(std::string_view name) const;
  const std::string& Skin() const { return skin; }
  /// Shows the picture called "<picture>_<skin>" if there is one, and else the plain picture.
  void SetSkin(std::string name);

  /// Slots are the node's children, by name. False when there is no such slot.
  bool ShowSlot(std::string_view name, bool shown);

 private:
  void OnCreate() override;

  std::vector<std::string> skins;
  std::string skin = "default";
  Sprite plainPicture;
  FIELDS(skins, skin, plainPicture)
};

}  // namespace vorn
