// The badges that tell the player that a pet can be improved with what is already owned.

#include <algorithm>

#include "app/dev_modules.h"
#include "core/config/data_upgrade_config.h"
#include "core/config/pet_model.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "home/home_controller.h"
#include "home/home_support.h"
#include "net/http/service_helper.h"
#include "pets/awaken/awaken_readiness.h"
#include "pets/house/pet_readiness.h"

namespace vorn {
namespace {

// Works out from the player's own pets, pieces and currencies whether an improvement is within
// reach, without asking the server. The pet house badge carries a count, while the awakening badge
// is a plain yes or no. Both look mainly at pets in the line-up, and the results go to the town if
// there is one.
bool isInLineUp(const UserPet& pet) {
  const std::vector<int> lineUp = PetReadiness::getListPetInLineUp();
  return std::find(lineUp.begin(), lineUp.end(), pet.Id) != lineUp.end();
}

// Both parts must be covered, and owning exactly the cost is enough.
bool canPay(const JsonMap& cost, std::string_view stone) {
  return UserInfo::Gold.Value() >= cost.GetLong("gold") &&
         GameUtilities::GetUserStoneByType(stone) >= cost.GetInt("stone");
}

bool countsForPetHouse(const Shared<UserPet>& pet) {
  const PetModel& model = *pet->PetMod;
  // Decided before the line-up is looked at, so a pet with Stat 0 counts as soon as it can be
  // combined.
  if (pet->Stat == 0) return PetReadiness::CanCombine(*pet);
  if (!isInLineUp(*pet)) return false;
  // A pet that can evolve is judged by the evolve cost alone; if that cannot be paid, levelling is
  // not considered.
  if (PetReadiness::CheckCanEvolve(*pet))
    return canPay(DataUpgradeConfig::getRequiredUpgradeEvolve(pet->Evolve.Value()), "evo");
  if (pet->Level >= DataUpgradeConfig::GetLevelMaxByType(model.Type)) return false;
  // Costs are looked up by the level to be reached: a pet at level 9 needs the entry for 10.
  // Without an entry the pet does not count.
  const JsonMap cost = DataUpgradeConfig::getRequiredUpgradeLevel((pet->Level + 1).Value());
  return cost && canPay(cost, model.Branch);
}

bool hasPiecesFor(const JsonMap& request) {
  const Shared<UserPet> pet = GameUtilities::GetUserPetById(request.GetInt("id").Value());
  return pet && pet->Piece() >= request.GetInt("piece");
}

}  // namespace

void MainGameController::CheckNotifyPetHouse() {
  try {
    const int count =
        static_cast<int>(std::count_if(UserInfo::UserPets.begin(), UserInfo::UserPets.end(), countsForPetHouse));
    // Cached before the town is checked, so the count is kept even when there is no town to show
    // it.
    dev2Module->CacheValueNotify(Enums::RedDotNotify::PetHouse, count);
    if (homeController) homeController->CheckPetHouseNotify(count);
  } catch (const std::exception& error) {
    ServiceHelper::Instance().InsertLogError({}, std::string("Exception: [CheckNotifyPetHouse] + ") + error.what());
  }
}

void MainGameController::CheckNotifyAwaken() {
  const bool isReady =
      std::any_of(UserInfo::UserPets.begin(), UserInfo::UserPets.end(), [this](const Shared<UserPet>& pet) {
        // The checks run from left to right, so the awakening items are looked up only for a pet
        // that takes part and is in the line-up.
        return TakesPartInAwakening(*pet) && isInLineUp(*pet) && CheckNotifyPetAwaken(pet->Id);
      });
  if (homeController) homeController->CheckUpgradeNotify(isReady);
}

bool MainGameController::CheckNotifyPetAwaken(int petId) {
  return AwakenReadiness().CheckNotifyPetItem(petId, /*descend=*/false);
}

bool MainGameController::CheckNotifyExchangeSuperPet() {
  if (UserInfo::Elixir < DataUpgradeConfig::GetRequiredElixirExchangeSuperPet()) return false;
  for (const JsonMap& offer : DataUpgradeConfig::GetListConfigExchangeSuperPet().Maps()) {
    const std::vector<JsonMap> requests = offer.GetList("request").Maps();
    // One offer with all its requests met is enough. A request for a pet that the player lacks
    // fails, and an offer without requests counts as met.
    if (std::all_of(requests.begin(), requests.end(), hasPiecesFor)) return true;
  }
  return false;
}

}  // namespace vorn
