/*
 * Finds a stone's picture name: the text form answers the legend stone itself and passes other
 * kinds, converted, to the enum form's table scan.
 */
#include "core/constants/name_item_resource.h"

#include "core/constants/pet_branch.h"
#include "core/utilities/elements.h"

namespace vorn {

std::string NameItemResource::GetNameStoneByType(std::string_view type) {
  // The table below has no row for legend, so it is answered before the conversion.
  if (type == StoneBranch::Legend) return STONE_LEGEND;
  return GetNameStoneByEnumType(GameUtilities::BranchStoneToEnumStone(type));
}

std::string NameItemResource::GetNameStoneByEnumType(Enums::ItemType type) {
  using enum Enums::ItemType;
  static constexpr std::pair<Enums::ItemType, const char*> kPictures[] = {
      {StoneFire, STONE_FIRE},   {StoneWater, STONE_WATER}, {StoneThunder, STONE_THUNDER}, {StoneEarth, STONE_EARTH},
      {StoneLight, STONE_LIGHT}, {StoneDark, STONE_DARK},   {StoneEvolve, STONE_EVOLVE}};
  for (const auto& [stone, picture] : kPictures) {
    if (stone == type) return picture;
  }
  return "";
}

}  // namespace vorn
