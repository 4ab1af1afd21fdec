/*
 * Both ways of choosing a badge end in show, which takes an index into SpritesStar from 0.
 */
#include "ui/widgets/rarity_image.h"

#include "engine/ui/image.h"
#include "ui/widgets/mark_row.h"

namespace vorn {

REGISTER_COMPONENT(RarityImage)

namespace {

constexpr int kLastPlainRarity = 2;
constexpr int kLastRarityWithBadge = 8;

}  // namespace

void RarityImage::ShowRarity(int rarity) {
  // Rarity 3 gives index 1 and rarity 8 gives 6.
  show(rarity > kLastPlainRarity && rarity <= kLastRarityWithBadge ? rarity - kLastPlainRarity : 0);
}

// An index past the set shows its last badge.
void RarityImage::ShowRarityByIndex(int index) { show(std::min(index, static_cast<int>(SpritesStar.size())) - 1); }

void RarityImage::show(int index) {
  if (!Icon) Icon = GetComponent<Image>();
  Icon->SetSprite(MarkRow::SpriteAt(SpritesStar, index));
  // Fits the image to the new badge, as their sizes may differ.
  Icon->SetNativeSize();
}

}  // namespace vorn
