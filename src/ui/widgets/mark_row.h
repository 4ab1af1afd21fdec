#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/render/sprite.h"

namespace vorn {

class Image;

/// What rows of stars and marks share. A count beyond the row's slots stops at the last of them.
namespace MarkRow {

using Slots = std::vector<Ref<Image>>;

/// None, with a warning, for an index that the set does not have.
Sprite SpriteAt(const std::vector<Sprite>& sprites, int index);
/// Gives the first slots that picture.
void Fill(const Slots& slots, int count, const Sprite& sprite);
/// Shows the first slots and hides the others.
void ShowFirst(const Slots& slots, int count);
/// Puts the first slots side by side, around their parent's pivot.
void Centre(const Slots& slots, int count, float spacing = 0);

}  // namespace MarkRow

}  // namespace vorn
