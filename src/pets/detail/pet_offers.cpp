/*
 * Works out what a pet could wear or raise now, and at what price, from the player's stocks and
 * the configuration. The equipment functions build on each other: getListEquipByType filters the
 * stacks, getTheBestItemByType picks one, and HasBetterEquip compares it with the worn item.
 */
#include "pets/detail/pet_offers.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/config/data_upgrade_config.h"
#include "core/config/equip_model.h"
#include "core/constants/server_key.h"
#include "core/game_config.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/player/user_stocks.h"

namespace vorn {
namespace {

constexpr std::array kRuneKinds = {"hp", "damage", "armor", "armor_penetration", "critical", "resist_branch"};

}  // namespace

std::vector<Shared<UserEquip>> getListEquipByType(int slot) {
  std::vector<Shared<UserEquip>> stacks;
  for (const Shared<UserEquip>& stack : UserInfo::UserEquips) {
    const Shared<EquipModel> model = GameUtilities::GetEquipModelById(stack->Id);
    // A stack whose id has no model is left out.
    if (model && model->Type == slot) stacks.push_back(stack);
  }
  return stacks;
}

int getEquipIdWearing(const UserPet& pet, int slot) { return pet.Equip.GetInt(std::to_string(slot)).Value(); }

// A higher id counts as better, and only stacks with a free copy compete with the worn item. With
// 12 worn, 14 used 1 of 3 and 15 used 2 of 2, the result is 14. It is 0 when there is nothing to
// wear.
int getTheBestItemByType(const UserPet& pet, int slot) {
  const std::vector<Shared<UserEquip>> stacks = getListEquipByType(slot);
  if (stacks.empty()) return 0;
  int best = getEquipIdWearing(pet, slot);
  for (const Shared<UserEquip>& stack : stacks) {
    if (stack->Used < stack->Quantity) best = std::max(best, stack->Id);
  }
  return best;
}

bool HasBetterEquip(const UserPet& pet, int slot) {
  const int best = getTheBestItemByType(pet, slot);
  return best != 0 && best != getEquipIdWearing(pet, slot);
}

// The price is that of the next level: at level 4 of 5 the cost of level 5 must be covered, and at
// 5 the rune is full. Exact amounts are enough.
bool CanRaiseRune(const UserPet& pet, std::string_view kind) {
  if (pet.Stat != 1 || pet.PetMod->Type < kFirstTypeWithRunes) return false;
  if (UserInfo::Level < GameConfig::RequireLevel().GetInt(kRuneModule)) return false;
  const JsonMap rune = DataUpgradeConfig::GetRuneConfigByType(kind);
  const int level = pet.Rune.Get(kind);
  return pet.Star >= rune.GetInt("star_unlock") && level < rune.GetInt("level_max") &&
         UserInfo::GemSoul >= DataUpgradeConfig::getGemSoulRequiredUpgradeRune(ClampedInt(level) + 1, kind) &&
         UserInfo::Gold >= DataUpgradeConfig::getGoldRequiredUpgradeRune(ClampedInt(level) + 1, kind);
}

bool CanRaiseAnyRune(const UserPet& pet) {
  return std::any_of(kRuneKinds.begin(), kRuneKinds.end(), [&](const char* kind) { return CanRaiseRune(pet, kind); });
}

SkillPrice SkillPrice::Of(int slot, int level) {
  const JsonMap record = DataUpgradeConfig::getRequiredUpgradeLevelSKillPet(slot, level);
  if (!record) return {};
  // The material is JSON text inside the record, so it takes a second parse to reach the gold.
  const JsonMap material = GameUtilities::ParseStringToDictionary(record.GetString("material"));
  return {.petLevel = record.GetInt("pet_level").Value(), .gold = material.GetInt(ServerKey::GOLD).Value()};
}

// exists tells a level without a record from one whose prices are 0.
SoulPrice SoulPrice::Of(int level) {
  const JsonMap record = DataUpgradeConfig::GetConfigBranchSoul(level);
  return {.exists = !record.IsNullOrEmpty(),
          .points = record.GetInt("point_soul").Value(),
          .gold = record.GetInt(ServerKey::GOLD).Value(),
          .elixir = record.GetInt("elixir").Value()};
}

// Only the points turn red: 30 of 50 has a red 30, while 50 of 50 stays plain.
std::string SoulPointsText(int points, int needed) {
  if (points < needed) return fmt::format("<color=red>{}</color>/{}", points, needed);
  return fmt::format("{}/{}", points, needed);
}

}  // namespace vorn
