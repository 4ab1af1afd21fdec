/*
 * Draws a count in two passes over the same slots: all are emptied first, then the first few are
 * filled.
 */
#include "ui/widgets/evolve_sprite.h"

#include "engine/ui/image.h"
#include "ui/widgets/mark_row.h"

namespace vorn {

REGISTER_COMPONENT(EvolveSprite)

namespace {

constexpr int kMostCentredMarks = 6;

}  // namespace

void EvolveSprite::ShowNumber(int number, const std::vector<Sprite>& sprites, bool secondStyle, int maximum,
                              bool centred) {
  if (!sprites.empty()) sourceSprite = sprites;
  // Must come before the fill, which touches only the first slots and would leave marks of a
  // higher earlier number. For 3 of 5, three are filled and two stay empty.
  hideAllSprite(maximum);
  if (centred) MarkRow::Centre(imgContainer, std::min(maximum, kMostCentredMarks));
  MarkRow::Fill(imgContainer, number, MarkRow::SpriteAt(sourceSprite, secondStyle ? 2 : 1));
}

void EvolveSprite::hideAllSprite(int maximum) {
  MarkRow::Fill(imgContainer, static_cast<int>(imgContainer.size()), MarkRow::SpriteAt(sourceSprite, 0));
  MarkRow::ShowFirst(imgContainer, maximum);
}

}  // namespace vorn
