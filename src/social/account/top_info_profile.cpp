/*
 * Draws the ranking blocks of a profile and the small card of a guardian. A ranking block reads
 * one value from its record, draws it through the shared digit helper and, except for the win
 * streak, picks its icon by the same value. The helpers in ProfileViews keep no state and take the
 * widget to draw on, so code outside these blocks can use them too.
 */
#include "social/account/top_info_profile.h"

#include <algorithm>

#include "boot/image_pet_helper.h"
#include "boot/sprite_atlas_helper.h"
#include "core/constants/game_constants.h"
#include "core/game_static.h"
#include "core/utilities/elements.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/widgets/number_image.h"

namespace vorn {

REGISTER_COMPONENT(TopInfoProfile)
REGISTER_COMPONENT(TopInfoPVE)
REGISTER_COMPONENT(TopInfoPVP)
REGISTER_COMPONENT(TopInfoTower)
REGISTER_COMPONENT(TopInfoWinStreakPVP)
REGISTER_COMPONENT(GuardianItemProfile)

namespace {

// The digit size for these blocks; other users of ShowRankNumber pass their own.
constexpr float kBlockDigits = 0.4f;

}  // namespace

void ProfileViews::ShowRankNumber(const Ref<NumberImage>& digits, int64_t value, const std::vector<Sprite>& sprites,
                                  float size) {
  constexpr float kSpacing = -5;
  digits->ShowNumber(value, sprites, "eloNumber-point", "", kSpacing, NumberImage::TypeAlign::Center, size);
}

void ProfileViews::ShowRankIcon(const Ref<Image>& icon, const std::string& name) {
  icon->SetSprite(SpriteAtlasHelper::GetSpriteByName(GameStatic::IconRank, name));
}

void TopInfoProfile::showNumber(int64_t value, const std::vector<Sprite>& sprites) {
  ProfileViews::ShowRankNumber(numberImagePoint, value, sprites, kBlockDigits);
}

// The cap comes before both uses, so an elo of 120000 is drawn as 99999 and its icon is also
// chosen for 99999. It also keeps a large value within int for the cast.
void TopInfoPVE::InitData(const JsonMap& record, const std::vector<Sprite>& sprites) {
  const ClampedLong elo = ProfileViews::Capped(record.GetLong("elo"));
  showNumber(elo.Value(), sprites);
  ProfileViews::ShowRankIcon(imageIcon, GameUtilities::GetNameSpriteEloIcon(static_cast<int>(elo)));
}

// Reads the same "elo" member as TopInfoPVE, but looks the icon up with the PVP function. The
// caller must therefore pass the record that belongs to this ranking.
void TopInfoPVP::InitData(const JsonMap& record, const std::vector<Sprite>& sprites) {
  const ClampedLong elo = ProfileViews::Capped(record.GetLong("elo"));
  showNumber(elo.Value(), sprites);
  ProfileViews::ShowRankIcon(imageIcon, GameUtilities::GetNameSpriteEloIconPVP(static_cast<int>(elo)));
}

// The floor goes uncapped to both the digits and the icon lookup.
void TopInfoTower::InitData(const JsonMap& record, const std::vector<Sprite>& sprites) {
  const int floor = record.GetInt("tower_floor").Value();
  showNumber(floor, sprites);
  ProfileViews::ShowRankIcon(imageIcon, GameUtilities::GetNameSpriteFloorRank(floor));
}

void TopInfoWinStreakPVP::InitData(const JsonMap& record, const std::vector<Sprite>& sprites) {
  showNumber(ProfileViews::Capped(record.GetLong("win_streak")).Value(), sprites);
}

void GuardianItemProfile::InitData(const JsonMap& guardian) {
  txtLevel->SetText(std::to_string(guardian.GetInt("level").Value()));
  // Clears the old picture first, so a card that is filled again does not show the previous
  // guardian while the new picture loads.
  rawImage->SetSprite({});
  ImagePetHelper::LoadPetAvatar2(GameConstants::GuardianPetId(guardian.GetInt("guardian_id").Value()), "small",
                                 [image = rawImage](const Sprite& card) {
                                   // The callback holds the image and not this item, and tests it,
                                   // because the picture may arrive after the card is gone.
                                   if (image) image->SetSprite(card);
                                 });
}

}  // namespace vorn
