#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Image;

/// A number drawn with the sprites "<prefix>_<character>". It moves its own node and scales its parent.
class NumberImage : public Component {
 public:
  /// Callers name one, but screens are laid out for centred numbers and always get those.
  enum class TypeAlign { Left, Center, Right };

  /// With no sprites, the characters come straight from the picture tables.
  void ShowNumber(int64_t value, const std::vector<Sprite>& sprites, const std::string& prefix,
                  const std::string& sign = "", float spacing = 0, TypeAlign align = TypeAlign::Center, float size = 1);
  void ShowText(const std::string& text, const std::vector<Sprite>& sprites, const std::string& prefix,
                const std::string& sign = "", float spacing = 0, TypeAlign align = TypeAlign::Center, float size = 1);

  /// One slot for each character.
  std::vector<Ref<Image>> rawImages;

 private:
  float scale = 1;
  bool useEditorScale = false;  // `scale` takes the place of the callers' size
  FIELDS(rawImages, scale, useEditorScale)
};
ENUM_NAMES(NumberImage::TypeAlign, "left center right")

/// A pet's level.
class LevelImage : public NumberImage {
 public:
  void ShowLevel(int level);

 private:
  std::vector<Sprite> SpritesLevel;
  FIELDS(SpritesLevel)
};

/// A player's level.
class UserLevelImage : public NumberImage {
 public:
  void ShowLevel(int level);

 private:
  std::vector<Sprite> SpritesLevel;
  FIELDS(SpritesLevel)
};

}  // namespace vorn
