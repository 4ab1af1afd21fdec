/*
 * Answers yes-or-no questions about pets and guardians by comparing the player's records and
 * holdings in UserInfo with the config tables. Nothing here changes that state, so the checks can
 * be called in any order and as often as needed. For both kinds a due evolve comes before the next
 * level, and the Any functions run the single checks over the whole collection.
 */
#include "pets/house/pet_readiness.h"

#include <algorithm>

#include "core/config/data_upgrade_config.h"
#include "core/constants/pet_branch.h"
#include "core/constants/server_key.h"
#include "core/constants/setting_key.h"
#include "core/game_config.h"
#include "core/player/user_guardian.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"

namespace vorn::PetReadiness {
namespace {

using Tables = DataUpgradeConfig;

constexpr int kPetEvolves = 6;
constexpr int kFirstEvolveLevel = 30;
constexpr int kLevelsBetweenEvolves = 10;
constexpr int kGuardianEvolves = 3;
constexpr int kGuardianLevelsPerEvolve = 30;
constexpr int kGuardianSkills = 4;

bool belowLevelCap(const UserPet& pet) { return pet.PetMod && pet.Level < Tables::GetLevelMaxByType(pet.PetMod->Type); }

bool canPay(const JsonMap& cost, std::string_view stoneKind) {
  return UserInfo::Gold >= cost.GetInt(ServerKey::GOLD).Value() &&
         GameUtilities::GetUserStoneByType(stoneKind) >= cost.GetInt(ServerKey::STONE);
}

// The cost is read for the level to be reached: a passive at level 3 is priced with the entry for
// 4. A passive below level 1 or at the maximum is refused before any table is read.
bool canRaiseSkill(const UserGuardian& guardian, int skill) {
  const int level = getLevelSkillByID(guardian, skill);
  if (level < 1 || level >= Tables::MAX_LEVEL_SKILL) return false;
  return UserInfo::Gold >= Tables::GetRequireGoldUpSkillGuardian(ClampedInt(level) + 1, skill) &&
         UserInfo::FlowerGuardian >= Tables::GetRequireFlowerUpSkillGuardian(ClampedInt(level) + 1, skill);
}

// A guardian that is not owned needs 50 pieces, while an owned one needs a passive or a level that
// can be raised.
bool canImprove(const Shared<UserGuardian>& guardian) {
  if (guardian->Stat != 1) return guardian->Piece >= kGuardianPieces;
  return CanRaiseGuardianSkill(*guardian) || CanLevelGuardian(*guardian);
}

}  // namespace

// Gives 0 for a pet without a model, which any piece count would meet, so CanCombine tests the
// model first.
ClampedInt PieceNeed(const UserPet& pet) {
  return pet.PetMod ? Tables::GetQuantityPieceNeedByType(pet.PetMod->TypeRarity, 0) : ClampedInt{};
}

bool CanCombine(const UserPet& pet) { return pet.Stat != 1 && pet.PetMod && pet.Piece() >= PieceNeed(pet); }

bool CheckCanEvolve(const UserPet& pet) {
  if (!belowLevelCap(pet) || pet.Evolve < 0 || pet.Evolve >= kPetEvolves) return false;
  // The threshold rises by 10 with each evolve: level 30 for the first, 40 for the second, 80 for
  // the sixth and last.
  return pet.Level >= kFirstEvolveLevel + kLevelsBetweenEvolves * pet.Evolve;
}

// Reads the pet's branch without a check, so the pet must have a model. checkNotifyUpgradePet
// ensures this by calling belowLevelCap first.
bool CheckEnoughMarterialUpgrade(const UserPet& pet) {
  return canPay(Tables::getRequiredUpgradeLevel((pet.Level + 1).Value()), pet.PetMod->Branch);
}

bool checkNotifyUpgradePet(const UserPet& pet) {
  if (pet.Stat == 0) return false;
  // A due evolve decides the answer alone: if it cannot be paid, the cost of a level is not tried.
  if (CheckCanEvolve(pet)) return canPay(Tables::getRequiredUpgradeEvolve(pet.Evolve.Value()), StoneBranch::Evolve);
  return belowLevelCap(pet) && CheckEnoughMarterialUpgrade(pet);
}

std::vector<int> getListPetInLineUp() {
  std::vector<int> ids;
  const JsonMap lineUp = UserInfo::Setting.GetDictionary(SettingKey::LINE_UP);
  for (const char* teamKey : {"1", "2", "3"}) {
    for (const auto& [place, value] : lineUp.GetDictionary(teamKey)) {
      const int id = value.ToInt().Value();
      // Skips the guardian's place, ids below 1 and pets already collected. Teams holding 5 and 7,
      // then 7 and 9, give 5, 7 and 9.
      if (place != SettingKey::GUARDIAN && id >= 1 && std::count(ids.begin(), ids.end(), id) == 0) ids.push_back(id);
    }
  }
  return ids;
}

bool AnyPetToCombine() {
  return std::any_of(UserInfo::UserPets.begin(), UserInfo::UserPets.end(),
                     [](const Shared<UserPet>& pet) { return CanCombine(*pet); });
}

bool checkCanEvolveGuardian(const UserGuardian& guardian) {
  if (guardian.Evolve < 0 || guardian.Evolve >= kGuardianEvolves) return false;
  // Evolves fall due at levels 30, 60 and 90, for guardians with 0, 1 and 2 evolves behind them.
  return guardian.Level >= kGuardianLevelsPerEvolve * (guardian.Evolve + 1);
}

int getLevelSkillByID(const UserGuardian& guardian, int skill) {
  const int levels[] = {guardian.LevelPassive1, guardian.LevelPassive2, guardian.LevelPassive3, guardian.LevelPassive4};
  // The number is used as an index without a check, so callers must keep it within 1 to 4.
  return levels[skill - 1];
}

bool CanLevelGuardian(const UserGuardian& guardian) {
  if (checkCanEvolveGuardian(guardian) || guardian.Level >= Tables::LEVEL_MAX_GUARDIAN) return false;
  return UserInfo::Gold >= Tables::GetRequireGoldUpLevelGuardian(guardian.Level + 1) &&
         UserInfo::FruitGuardian >= Tables::GetRequireFruitUpLevelGuardian(guardian.Level + 1);
}

bool CanRaiseGuardianSkill(const UserGuardian& guardian) {
  for (int skill = 1; skill <= kGuardianSkills; ++skill) {
    if (canRaiseSkill(guardian, skill)) return true;
  }
  return false;
}

bool AnyGuardianToImprove() {
  // Below the required player level no guardian is looked at.
  if (UserInfo::Level < GameConfig::RequireLevel().GetInt(ServerKey::GUARDIAN)) return false;
  return std::any_of(UserInfo::UserGuardians.begin(), UserInfo::UserGuardians.end(), canImprove);
}

}  // namespace vorn::PetReadiness
