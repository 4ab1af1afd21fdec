// The badges that tell the player that a pet can be improved with what is already owned.

#include <algorithm>
#include <set>

#include "app/dev_modules.h"
#include "core/config/data_upgrade_config.h"
#include "core/config/pet_model.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "home/home_controller.h"
#include "home/home_support.h"
#include "net/http/service_helper.h"
#include "pets/house/pet_readiness.h"

namespace vorn {
namespace {

constexpr int kLowestAwakeningType = 3;

bool isInLineUp(const UserPet& pet) {
  const std::vector<int> lineUp = PetReadiness::getListPetInLineUp();
  return std::find(lineUp.begin(), lineUp.end(), pet.Id) != lineUp.end();
}

bool canPay(const JsonMap& cost, std::string_view stone) {
  return UserInfo::Gold.Value() >= cost.GetLong("gold") &&
         GameUtilities::GetUserStoneByType(stone) >= cost.GetInt("stone");
}

bool countsForPetHouse(const Shared<UserPet>& pet) {
  const PetModel& model = *pet->PetMod;
  if (pet->Stat == 0) return PetReadiness::CanCombine(*pet);
  if (!isInLineUp(*pet)) return false;
  if (PetReadiness::CheckCanEvolve(*pet))
    return canPay(DataUpgradeConfig::getRequiredUpgradeEvolve(pet->Evolve), "evo");
  if (pet->Level >= DataUpgradeConfig::GetLevelMaxByType(model.Type)) return false;
  const JsonMap cost = DataUpgradeConfig::getRequiredUpgradeLevel(pet->Level + 1);
  return cost && canPay(cost, model.Branch);
}

bool takesPartInAwakening(const UserPet& pet) {
  return pet.Stat == 1 && pet.PetMod && pet.PetMod->Type >= kLowestAwakeningType;
}

/// What an awakening asks of one material pet.
struct MaterialNeed {
  int star = 0;
  int piece = 0;
  int type = 0;
  int isBranch = 0;

  /// A field that the requirement lacks keeps the value of the one before.
  void Update(const JsonMap& requirement) {
    for (const auto& [key, value] :
         {std::pair{"star", &star}, {"piece", &piece}, {"type", &type}, {"is_branch", &isBranch}}) {
      if (requirement.ContainsKey(key)) *value = requirement.GetInt(key);
    }
  }

  bool IsMetBy(const UserPet& material, const UserPet& awakened) const {
    return takesPartInAwakening(material) && piece > 0 && material.Piece() >= piece && material.Star >= star &&
           (type == 0 || material.PetMod->Type == type) &&
           (isBranch != 1 || material.PetMod->Branch == awakened.PetMod->Branch);
  }
};

bool hasPiecesFor(const JsonMap& request) {
  const Shared<UserPet> pet = GameUtilities::GetUserPetById(request.GetInt("id"));
  return pet && pet->Piece() >= request.GetInt("piece");
}

}  // namespace

void MainGameController::CheckNotifyPetHouse() {
  try {
    const int count =
        static_cast<int>(std::count_if(UserInfo::UserPets.begin(), UserInfo::UserPets.end(), countsForPetHouse));
    dev2Module->CacheValueNotify(Enums::RedDotNotify::PetHouse, count);
    if (homeController) homeController->CheckPetHouseNotify(count);
  } catch (const std::exception& error) {
    ServiceHelper::Instance().InsertLogError({}, std::string("Exception: [CheckNotifyPetHouse] + ") + error.what());
  }
}

void MainGameController::CheckNotifyAwaken() {
  const bool isReady =
      std::any_of(UserInfo::UserPets.begin(), UserInfo::UserPets.end(), [this](const Shared<UserPet>& pet) {
        return takesPartInAwakening(*pet) && isInLineUp(*pet) && CheckNotifyPetAwaken(pet->Id);
      });
  if (homeController) homeController->CheckUpgradeNotify(isReady);
}

bool MainGameController::CheckNotifyPetAwaken(int petId) {
  const Shared<UserPet> pet = GameUtilities::GetUserPetById(petId);
  if (!pet || !pet->PetMod) return false;
  const JsonMap cost = DataUpgradeConfig::getRequiredUpgradeStar(pet->PetMod->TypeRarity, pet->Star + 1);
  if (!cost || pet->Piece() < cost.GetInt("piece")) return false;

  std::set<int> taken{petId};
  MaterialNeed need;
  for (const JsonMap& requirement : cost.GetList("pet").Maps()) {
    need.Update(requirement);
    const auto material = std::find_if(
        UserInfo::UserPets.begin(), UserInfo::UserPets.end(),
        [&](const Shared<UserPet>& other) { return !taken.contains(other->Id) && need.IsMetBy(*other, *pet); });
    if (material == UserInfo::UserPets.end()) return false;
    taken.insert((*material)->Id);
  }
  return true;
}

bool MainGameController::CheckNotifyExchangeSuperPet() {
  if (UserInfo::Elixir < DataUpgradeConfig::GetRequiredElixirExchangeSuperPet()) return false;
  for (const JsonMap& offer : DataUpgradeConfig::GetListConfigExchangeSuperPet().Maps()) {
    const std::vector<JsonMap> requests = offer.GetList("request").Maps();
    if (std::all_of(requests.begin(), requests.end(), hasPiecesFor)) return true;
  }
  return false;
}

}  // namespace vorn
