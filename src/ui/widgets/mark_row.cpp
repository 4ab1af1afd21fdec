/*
 * Plain functions over a row of image slots, keeping no state between calls.
 */
#include "ui/widgets/mark_row.h"

#include "engine/base/log.h"
#include "engine/ui/image.h"

namespace vorn {

Sprite MarkRow::SpriteAt(const std::vector<Sprite>& sprites, int index) {
  if (index >= 0 && index < std::ssize(sprites)) return sprites[index];
  Log::Warning("There is no picture {} in a set of {}", index, sprites.size());
  return {};
}

void MarkRow::Fill(const Slots& slots, int count, const Sprite& sprite) {
  for (int i = 0; i < count && i < std::ssize(slots); ++i) slots[i]->SetSprite(sprite);
}

void MarkRow::ShowFirst(const Slots& slots, int count) {
  for (int i = 0; i < std::ssize(slots); ++i) slots[i]->SetActive(i < count);
}

void MarkRow::Centre(const Slots& slots, int count, float spacing) {
  // With no slots this gives 0, so the loop never asks for the front of an empty row.
  count = std::min(count, static_cast<int>(slots.size()));
  for (int i = 0; i < count; ++i) {
    const float stride = slots.front()->GetNode()->Size().x + spacing;
    // Three slots of width 40 without spacing land at -40, 0 and 40; two land at -20 and 20.
    slots[i]->GetNode()->SetLocalPosition({stride * static_cast<float>(2 * i + 1 - count) / 2, 0});
  }
}

}  // namespace vorn
