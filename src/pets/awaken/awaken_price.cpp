/*
 * Works out which currency a star costs and how much, whether the player has it, and how many soul
 * points the star brings.
 */
#include "pets/awaken/awaken_price.h"

#include "core/config/data_upgrade_config.h"
#include "core/constants/pet_branch.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "pets/detail/detail_support.h"
#include "pets/detail/upgrade_pet_manager.h"

namespace vorn {

// inLegendStones is declared first and so is set before amount reads it. A record with gem_soul 0
// and legend_stone 20 costs 20 legend stones.
AwakenPrice::AwakenPrice(const JsonMap& starRecord)
    : inLegendStones(starRecord.GetInt("gem_soul") < 1),
      amount(starRecord.GetInt(inLegendStones ? "legend_stone" : "gem_soul")) {}

bool AwakenPrice::IsAffordable() const {
  return (inLegendStones ? GameUtilities::GetUserStoneByType(StoneBranch::Legend) : UserInfo::GemSoul.Value()) >=
         amount;
}

ClampedInt SoulPointsOfNextStar(const UserPet& pet) {
  const int rarity = pet.PetMod->TypeRarity;
  // The table holds running totals: 10 points at the present star and 25 at the next give 15.
  return DataUpgradeConfig::GetPointSoulByLevel((pet.Star + 1).Value(), rarity) -
         DataUpgradeConfig::GetPointSoulByLevel(pet.Star.Value(), rarity);
}

}  // namespace vorn
