/*
 * Translates elements, rarities, ratings and floors into the names, stones and sprite numbers that
 * belong to them. Element lookups go through one table, searched by letter or by number, so the
 * facts about an element stay together in its row. Ratings and floors are cut into steps, and the
 * step's number goes into the sprite name. Unknown input gets a fallback that differs from
 * function to function.
 */
#include "core/utilities/elements.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "core/config/pet_model.h"
#include "core/constants/pet_branch.h"
#include "core/utilities/records.h"
#include "core/vorn_logger.h"

namespace vorn::GameUtilities {
namespace {

struct Element {
  std::string_view letter;
  // The element that wins against this one, not the one it defeats.
  std::string_view beatenBy;
  Enums::PetBranch number;
  Enums::ItemType stone;
  std::string_view colour;
};

// Four elements form a ring: water beats fire, fire beats earth, earth beats thunder and thunder
// beats water. Light and dark beat each other.
constexpr Element kElements[] = {
    {PetBranch::Fire, PetBranch::Water, Enums::PetBranch::Fire, Enums::ItemType::StoneFire, "FE7552"},
    {PetBranch::Earth, PetBranch::Fire, Enums::PetBranch::Earth, Enums::ItemType::StoneEarth, "3EEE3E"},
    {PetBranch::Thunder, PetBranch::Earth, Enums::PetBranch::Thunder, Enums::ItemType::StoneThunder, "936886"},
    {PetBranch::Water, PetBranch::Thunder, Enums::PetBranch::Water, Enums::ItemType::StoneWater, "7CC3E2"},
    {PetBranch::Light, PetBranch::Dark, Enums::PetBranch::Light, Enums::ItemType::StoneLight, "FEA416"},
    {PetBranch::Dark, PetBranch::Light, Enums::PetBranch::Dark, Enums::ItemType::StoneDark, "7700AF"},
};

constexpr int kFloorsPerRank = 50;
constexpr int kTowerRanks = 13;

// The result points into the static table, so it stays valid; null means that no element has this
// letter.
const Element* findElement(std::string_view letter) {
  for (const Element& element : kElements) {
    if (element.letter == letter) return &element;
  }
  return nullptr;
}

int eloRank(int elo) {
  constexpr std::array kThresholds = {1200, 1400, 1600, 1900, 2200, 2600, 2900, 3200, 3600,
                                      4000, 4400, 5000, 5400, 5800, 6400, 6800, 7200, 8000};
  // Counts the thresholds at or below the rating: 1199 gives 1, 1200 gives 2, and 8000 or more
  // gives 19. The search is binary, so the thresholds must stay in ascending order.
  return 1 + static_cast<int>(std::upper_bound(kThresholds.begin(), kThresholds.end(), elo) - kThresholds.begin());
}

}  // namespace

bool CheckCounterBranch(std::string_view branchAttack, std::string_view branchDefend) {
  const Element* defender = findElement(branchDefend);
  // The defender's row decides, so swapping the arguments asks a different question. An unknown
  // defender is never countered.
  return defender != nullptr && defender->beatenBy == branchAttack;
}

std::string GetCounterBranch(std::string_view branch) {
  const Element* element = findElement(branch);
  return std::string(element != nullptr ? element->beatenBy : PetBranch::Light);
}

std::string EnumToBranch(Enums::PetBranch branch) {
  for (const Element& element : kElements) {
    if (element.number == branch) return std::string(element.letter);
  }
  return PetBranch::NONE;
}

Enums::ItemType BranchStoneToEnumStone(std::string_view type) {
  if (const Element* element = findElement(type)) return element->stone;
  // These two stones belong to no element, so the table has no row for them.
  if (type == StoneBranch::Evolve) return Enums::ItemType::StoneEvolve;
  if (type == StoneBranch::Legend) return Enums::ItemType::StoneLegend;
  return Enums::ItemType::None;
}

std::string GetBranchPetById(int petId) {
  const Shared<PetModel> model = GetPetModelById(petId);
  return model ? model->Branch : PetBranch::NONE;
}

std::string GetNameBranchWithColor(std::string_view content, std::string_view br) {
  const Element* element = findElement(br);
  return element != nullptr ? UtilitiesLog::LogColor(element->colour, content) : "";
}

std::string GetTypeRarityName(int rarity) {
  constexpr std::array kNames = {"N", "N", "N", "R", "SR", "SSR", "SSR+", "SSSR", "Legend", "Legend+"};
  // The position is the rarity: 0 to 2 are all "N", 3 is "R" and 9 is "Legend+". A number outside
  // the list, such as -1 or 10, also reads "N".
  return kNames[rarity >= 0 && rarity < std::ssize(kNames) ? rarity : 0];
}

std::string GetNameSpriteEloIcon(int elo) { return fmt::format("eloIcon-elo_00{:02}", eloRank(elo)); }
std::string GetNameSpriteEloIconPVP(int elo) { return fmt::format("eloIconPVP-elo_00{:02}", eloRank(elo)); }

std::string GetNameSpriteFloorRank(int floor) {
  // Floor 49 is rank 1 and floor 50 already rank 2. From floor 600 on the rank stays at 13.
  return fmt::format("tower-rank_tower_00{:02}", std::min(floor / kFloorsPerRank + 1, kTowerRanks));
}

std::string GetNameSpriteFloorRankHellGate(int floor, std::string_view prefix) {
  // Here a rank ends on the multiple of 50: floor 50 gives 0001 and floor 51 gives 0002, with no
  // highest rank. The wider type keeps the subtraction from overflowing at the lowest int.
  return fmt::format("{}{:04}", prefix, (int64_t{floor} - 1) / kFloorsPerRank + 1);
}

}  // namespace vorn::GameUtilities
