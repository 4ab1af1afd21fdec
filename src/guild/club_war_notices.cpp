/*
 * Picks a rank's badge by its tier and draws the rank's number with it.
 */
#include "guild/club_war_notices.h"

#include "boot/sprite_atlas_helper.h"
#include "engine/ui/image.h"
#include "ui/widgets/number_image.h"

namespace vorn {
namespace {

constexpr int kLastRankOfTier[] = {1, 10, 50, 100};

}  // namespace

void ClubWarNotices::ShowImageRank(const Ref<Image>& image, int rank, const Ref<NumberImage>& number,
                                   const std::vector<Sprite>& sprites, const std::string& prefix) {
  // Finds the first tier whose last rank is not below the given one: 10 gives tier 2, 11 gives 3,
  // and 101, past the table, gives 5.
  const auto tier =
      1 + (std::lower_bound(std::begin(kLastRankOfTier), std::end(kLastRankOfTier), rank) - kLastRankOfTier);
  image->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, fmt::format("{}top_000{}", prefix, tier)));
  number->ShowNumber(rank, sprites, "eloNumber-point");
}

}  // namespace vorn
