/*
 * Turns the six worn equipment ids into one badge picture, decided by the weakest piece, and adds
 * wings for the highest grades.
 */
#include "ui/rewards/icon_set_equip.h"

#include <fmt/format.h>
#include "boot/sprite_atlas_helper.h"
#include "core/config/equip_model.h"
#include "core/game_static.h"
#include "core/utilities/records.h"
#include "engine/ui/image.h"

namespace vorn {

REGISTER_COMPONENT(IconSetEquip)

namespace {

constexpr int kSlots = 6;
constexpr int kIdsPerSlot = 100;
constexpr int kLowestQualityShown = 2;
constexpr int kTopQuality = 5;
constexpr int kTopQualityStars = 4;
constexpr int kMostStars = 5;

void show(const Ref<Image>& image, const std::string& name) {
  image->SetSprite(SpriteAtlasHelper::GetSpriteByName(GameStatic::IconSetEquip, name));
  image->SetActive(true);
}

}  // namespace

void IconSetEquip::ShowIcon(const ObscuredIntMap& worn) {
  int lowestGrade = kIdsPerSlot;
  for (int slot = 1; slot <= kSlots; ++slot) {
    // The last two digits are the grade: 112, 209 and 315 give 12, 9 and 15, so 9 counts, and
    // model 109 supplies quality and star. A single remainder of 0 hides the badge.
    lowestGrade = std::min(lowestGrade, worn.Get(std::to_string(slot)) % kIdsPerSlot);
  }
  const Shared<EquipModel> model = GameUtilities::GetEquipModelById(kIdsPerSlot + lowestGrade);
  if (lowestGrade == 0 || !model) return HideIcon();
  ShowIcon(model->Quality.Value(), model->Star.Value(), kSlots);
}

void IconSetEquip::ShowIcon(int quality, int star, int wings) {
  HideIcon();
  if (quality < kLowestQualityShown) return;
  const bool winged = quality >= kTopQuality || (quality == kTopQuality - 1 && star == kMostStars);
  if (!winged) return show(imgSet, fmt::format("item_{}", quality));
  // Quality 4 gets here only with five stars and shows item_4_5. From quality 5 on the star stops
  // at 4, so five stars show item_5_4.
  show(imgSet, fmt::format("item_{}_{}", quality, quality >= kTopQuality ? std::min(star, kTopQualityStars) : star));
  if (wings > 0) show(imgWings, fmt::format("Frame_{}Item", wings));
}

void IconSetEquip::HideIcon() {
  imgSet->SetActive(false);
  imgWings->SetActive(false);
}

}  // namespace vorn
