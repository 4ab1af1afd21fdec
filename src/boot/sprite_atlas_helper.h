#pragma once

#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace vorn {

struct SpriteAtlasHelper {
  /// The first picture of exactly that name, or none.
  static Sprite GetSpriteByName(const std::vector<Sprite>& sprites, std::string_view name);
  static Sprite GetTextureByName(const std::vector<Sprite>& textures, std::string_view name) {
    return GetSpriteByName(textures, name);
  }
};

}  // namespace vorn
