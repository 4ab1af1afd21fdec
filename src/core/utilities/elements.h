#pragma once

#include <string>
#include <string_view>

#include "core/enums.h"

namespace vorn::GameUtilities {

bool CheckCounterBranch(std::string_view branchAttack, std::string_view branchDefend);
/// The element that beats this one; light for an unknown one.
std::string GetCounterBranch(std::string_view branch);
std::string EnumToBranch(Enums::PetBranch branch);
Enums::ItemType BranchStoneToEnumStone(std::string_view type);
std::string GetBranchPetById(int petId);
/// "" when `br` is no element.
std::string GetNameBranchWithColor(std::string_view content, std::string_view br);

std::string GetTypeRarityName(int rarity);
std::string GetNameSpriteEloIcon(int elo);
std::string GetNameSpriteEloIconPVP(int elo);
std::string GetNameSpriteFloorRank(int floor);
std::string GetNameSpriteFloorRankHellGate(int floor, std::string_view prefix);

}  // namespace vorn::GameUtilities
