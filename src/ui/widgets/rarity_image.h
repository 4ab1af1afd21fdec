#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Image;

/// The badge of a pet's rarity.
class RarityImage : public Component {
 public:
  /// Rarities 3 to 8 have a badge of their own; all others show the plain one.
  void ShowRarity(int rarity);
  /// From 1.
  void ShowRarityByIndex(int index);

  Ref<Image> Icon;

 private:
  void show(int index);

  std::vector<Sprite> SpritesStar;
  OPTIONAL_FIELDS(SpritesStar, Icon)
};

}  // namespace vorn
