#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Image;

/// A row of marks for evolutions, equipment stars and guardian stages.
class EvolveSprite : public Component {
 public:
  /// The sprites are the empty mark and the filled marks of both styles; those given stay for later calls.
  void ShowNumber(int number, const std::vector<Sprite>& sprites, bool secondStyle, int maximum, bool centred);
  /// Empties every mark, and hides those beyond the maximum.
  void hideAllSprite(int maximum);

 private:
  std::vector<Ref<Image>> imgContainer;
  std::vector<Sprite> sourceSprite;
  FIELDS(imgContainer, sourceSprite)
};

}  // namespace vorn
