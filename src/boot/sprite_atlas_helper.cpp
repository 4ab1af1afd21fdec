/*
 * Searches a list of sprites in order, skipping empty ones before their name is read.
 */
#include "boot/sprite_atlas_helper.h"

namespace vorn {

Sprite SpriteAtlasHelper::GetSpriteByName(const std::vector<Sprite>& sprites, std::string_view name) {
  for (const Sprite& sprite : sprites) {
    if (sprite && sprite.Name() == name) return sprite;
  }
  return {};
}

}  // namespace vorn
