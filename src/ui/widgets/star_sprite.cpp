/*
 * Shows a star grade as a row of images, or as a numbered badge once the grade passes 10. Both
 * ways of showing a number clear the row and the badge first, so nothing of an earlier grade
 * stays. StarImage shares the grade arithmetic but has no badge and hides no star.
 */
#include "ui/widgets/star_sprite.h"

#include "boot/sprite_atlas_helper.h"
#include "core/config/data_upgrade_config.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/widgets/color_helper.h"
#include "ui/widgets/mark_row.h"

namespace vorn {

REGISTER_COMPONENT(StarSprite)
REGISTER_COMPONENT(StarImage)

namespace {

constexpr int kStarsPerTier = 5;
constexpr int kLastRowGrade = 10;
constexpr int kLastVipGrade = 13;

// Grades 1 to 5 are tier 1, 6 to 10 tier 2. Grade 8 gives 7 / 5 + 1 = 2 here and 7 % 5 + 1 = 3
// stars below. Callers keep grades under 1 away from both.
int tierOf(int grade) { return (grade - 1) / kStarsPerTier + 1; }
int starsOf(int grade) { return (grade - 1) % kStarsPerTier + 1; }

}  // namespace

void StarSprite::ShowNumber(int grade, const std::vector<Sprite>& sprites, float spacing, float outline) {
  SetColor(ColorHelper::White);
  clear();
  if (!sprites.empty()) SourceSprite = sprites;
  if (grade < 1) return;
  if (grade > kLastRowGrade) return showBadge(grade);
  MarkRow::ShowFirst(imgContainer, starsOf(grade));
  MarkRow::Fill(imgContainer, starsOf(grade), MarkRow::SpriteAt(SourceSprite, tierOf(grade)));
  MarkRow::Centre(imgContainer, starsOf(grade), spacing);
}

void StarSprite::ShowNumberWithMaxStar(int grade, const std::vector<Sprite>& sprites, int maximum) {
  clear();
  if (!sprites.empty()) SourceSprite = sprites;
  if (grade > kLastRowGrade) return showBadge(grade);
  // Past grade 5 the slots are those of the second tier alone: grade 7 of a maximum of 8 has 8 - 5
  // = 3 slots, 2 of them lit.
  const int slots = std::min(grade > kStarsPerTier ? maximum - kStarsPerTier : maximum, kStarsPerTier);
  const int lit = grade < 1 ? 0 : starsOf(grade);
  // A maximum below the grade still leaves room for the lit stars.
  MarkRow::ShowFirst(imgContainer, std::max(slots, lit));
  MarkRow::Centre(imgContainer, std::max(slots, lit));
  MarkRow::Fill(imgContainer, slots, MarkRow::SpriteAt(SourceSprite, 0));
  // Laid over the empty stars, so it has to come after them.
  if (lit > 0) MarkRow::Fill(imgContainer, lit, MarkRow::SpriteAt(SourceSprite, tierOf(grade)));
}

void StarSprite::clear() {
  goStarVip->SetActive(false);
  MarkRow::ShowFirst(imgContainer, 0);
}

void StarSprite::showBadge(int grade) {
  const bool super = grade > kLastVipGrade;
  goStarVip->SetActive(true);
  imageStarVip->SetSprite(SpriteAtlasHelper::GetSpriteByName(sourceStarVips, super ? "StarSuperVip" : "StarVip"));
  imageStarVip->SetNativeSize();
  // With a maximum of 14 or less, 14 is the one super grade and needs no number. Otherwise each
  // badge counts from 1 again: grade 12 reads 2, and so does grade 15.
  const bool onlyOneOfItsKind = super && DataUpgradeConfig::GetStarMax() <= kLastVipGrade + 1;
  txtNumber->SetText(onlyOneOfItsKind ? "" : std::to_string(grade - (super ? kLastVipGrade : kLastRowGrade)));
}

std::vector<Ref<Graphic>> StarSprite::graphics() const {
  std::vector<Ref<Graphic>> all(imgContainer.begin(), imgContainer.end());
  all.emplace_back(txtNumber);
  all.emplace_back(imageStarVip);
  return all;
}

void StarSprite::GrayColor() {
  for (const Ref<Graphic>& graphic : graphics()) GameExtension::GrayColor(graphic);
}

void StarSprite::NormalColor() {
  for (const Ref<Graphic>& graphic : graphics()) GameExtension::NormalColor(graphic);
}

void StarSprite::SetColor(Color color) {
  for (const Ref<Graphic>& graphic : graphics()) graphic->SetColor(color);
}

void StarImage::ShowStar(int grade) {
  MarkRow::Fill(imageStars, static_cast<int>(imageStars.size()), MarkRow::SpriteAt(SpritesStar, 0));
  if (grade >= 1) MarkRow::Fill(imageStars, starsOf(grade), MarkRow::SpriteAt(SpritesStar, tierOf(grade)));
}

}  // namespace vorn
